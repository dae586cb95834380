// Directory search as DOS has it (a path or a "*"/"?" pattern, attribute
// filters) and the listing the list box's LB_DIR shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"
#include "platform/kernel/dos_error.h"
#include "platform/kernel/drives.h"

namespace kernel {

// DOS file attributes.
constexpr BYTE ATTR_NORMAL = 0x00;
constexpr BYTE ATTR_READONLY = 0x01;
constexpr BYTE ATTR_HIDDEN = 0x02;
constexpr BYTE ATTR_SYSTEM = 0x04;
constexpr BYTE ATTR_VOLUME = 0x08;
constexpr BYTE ATTR_DIRECTORY = 0x10;
constexpr BYTE ATTR_ARCHIVE = 0x20;

struct DirEntry {
  std::string name;  // CP932, as on disk (or its alias)
  BYTE attributes = 0;
  std::uint32_t size = 0;  // bytes, 0 for directories
};

struct DirSearch {
  DosError error = DosError::None;  // NoMoreFiles when nothing matches
  DosPath directory;                // the directory searched
  std::vector<DirEntry> entries;    // in listing order
};

// DOS wildcard match of one name against one pattern, ASCII case ignored:
// the pattern and the name are split at their last "." into name and
// extension; "*" matches any run of characters and "?" one character (or
// none at the end of a part); "*.*" matches every name, "*" only names
// without an extension.
bool matchesPattern(std::string_view name, std::string_view pattern);
// A list of patterns separated by ";" ("*.bmp;*.jpg"), as file list boxes
// take it: true when any matches.
bool matchesPatternList(std::string_view name, std::string_view patterns);

// Entries of the directory that `dosPattern` names whose name matches its last
// component. Normal and read-only files are always included; hidden, system
// files and directories only when `attributes` asks for them. "." and ".."
// are included with ATTR_DIRECTORY below a root, as DOS lists them.
// Errors: NotReady, PathNotFound (the directory is missing), InvalidName,
// NoMoreFiles (no match; `entries` empty).
DirSearch searchDirectory(std::string_view dosPattern, BYTE attributes, TaskId task = 0);

// The name of the first entry, as the run time's Dir returns it; empty when
// the search fails, with the error in `error` when given.
std::string findFirstName(std::string_view dosPattern, BYTE attributes, TaskId task = 0, DosError* error = nullptr);

// LB_DIR / DlgDirList flags.
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_ARCHIVE = 0x0020;
constexpr UINT DDL_POSTMSGS = 0x2000;
constexpr UINT DDL_DRIVES = 0x4000;
constexpr UINT DDL_EXCLUSIVE = 0x8000;

struct DirListing {
  DosError error = DosError::None;
  std::vector<std::string> lines;
};

// Lines of an LB_DIR listing, in lower case: files matching the pattern, or
// any of a list of them (matchesPatternList) (unless
// DDL_EXCLUSIVE without file attributes), then "[..]" below a root and
// "[name]" for each subdirectory (DDL_DIRECTORY), then "[-x-]" for each
// present drive (DDL_DRIVES). Files and directories each sorted by name.
// The pattern's directory part is resolved against the task's current
// directory; a failure leaves `lines` empty.
DirListing listDirectory(std::string_view dosPattern, UINT ddlFlags, TaskId task = 0);

}  // namespace kernel
