// DOS path syntax: drive letters, "\" separators (DOS also takes "/"), ".", "..".
// Text is CP932 and split by characters, so a trail byte 0x5C is never a separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/dos_error.h"

namespace kernel {

// A path as written: "C:\A\B", "C:foo", "\A", "a\b", "..".
struct ParsedDosPath {
  char drive = 0;                       // upper-case letter, 0 when none is given
  bool rooted = false;                  // starts at the drive's root
  std::vector<std::string> components;  // as written, "." and ".." included
};

// An absolute, normalised path: a drive and the names from its root.
struct DosPath {
  char drive = 'C';
  std::vector<std::string> components;

  // "C:\" for the root, else "C:\A\B".
  std::string toString() const;
  bool isRoot() const { return components.empty(); }
  DosPath parent() const;
  DosPath child(std::string name) const;
  friend bool operator==(const DosPath&, const DosPath&) = default;
};

// Fails with InvalidName for an empty path, a bad drive letter or a
// character a DOS name cannot hold (control characters, <>|", a NUL);
// wildcards are allowed only when `allowWildcards` and only in the last component.
DosError parseDosPath(std::string_view path, ParsedDosPath& out, bool allowWildcards = false);

// Applies `parsed` to `currentDir` (the current directory of its drive, or of
// the drive the path names): "." is dropped, ".." at the root stays at the root.
DosPath normalise(const ParsedDosPath& parsed, const DosPath& currentDir);

// A DOS path "C:\A\B" parsed back (must be absolute).
bool parseAbsolute(std::string_view path, DosPath& out);

// True when `name` holds "*" or "?".
bool hasWildcards(std::string_view name);

}  // namespace kernel
