/*
 * Splits DOS paths into components and puts them together again. parseDosPath checks the text and
 * keeps it as written, normalise then applies it to a current directory to get an absolute
 * DosPath, and toString turns that back into text. Scans go forward by whole CP932 characters,
 * because a byte's role depends on the one before it.
 */
#include "platform/kernel/dos_path.h"

#include "platform/text/cp932.h"

namespace kernel {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Separators are not tested, as parseDosPath has already split at them. The parameter is unsigned
// so that bytes from 0x80 up do not count as control characters.
bool isForbiddenByte(unsigned char c) { return c < 0x20 || c == '<' || c == '>' || c == '|' || c == '"' || c == ':'; }

// A name DOS can hold: no forbidden single-byte character, not only dots
// beyond "." and "..", wildcards only where allowed, and no lead byte left
// alone at its end, which a separator after it would complete.
bool validComponent(std::string_view name, bool wildcardsAllowed) {
  if (name.empty()) return false;
  bool onlyDots = true;
  for (std::size_t i = 0; i < name.size(); i += text::charLength(name, i)) {
    // Both bytes are skipped together, since a trail byte can have the value of a forbidden
    // character such as "|".
    if (text::charLength(name, i) == 2) {
      onlyDots = false;
      continue;
    }
    auto c = static_cast<unsigned char>(name[i]);
    if (isForbiddenByte(c) || text::isLeadByte(c)) return false;
    if ((c == '*' || c == '?') && !wildcardsAllowed) return false;
    if (c != '.') onlyDots = false;
  }
  return !onlyDots || name == "." || name == "..";
}

// DOS drops the blanks and dots at the end of a name ("NAME." is "NAME"),
// all of them, so that the name printed parses as itself; a "." or " " that
// is the trail byte of a character stays.
std::string withoutTrailingBlanksAndDots(std::string_view name) {
  // `keep` is the end of the last character worth keeping: "A. B. ." gives 4 and so "A. B". A name
  // of only blanks and dots becomes empty.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < name.size(); i += text::charLength(name, i)) {
    if (text::charLength(name, i) == 2 || (name[i] != ' ' && name[i] != '.')) keep = i + text::charLength(name, i);
  }
  return std::string(name.substr(0, keep));
}

}  // namespace

std::string DosPath::toString() const {
  std::string s{drive, ':', '\\'};
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) s += '\\';
    s += components[i];
  }
  return s;
}

DosPath DosPath::parent() const {
  DosPath p = *this;
  if (!p.components.empty()) p.components.pop_back();
  return p;
}

DosPath DosPath::child(std::string name) const {
  DosPath p = *this;
  p.components.push_back(std::move(name));
  return p;
}

bool hasWildcards(std::string_view name) {
  return text::findChar(name, '*') != text::npos || text::findChar(name, '?') != text::npos;
}

// On failure `out` may already hold the drive and the components before the bad one, so it is
// usable only after DosError::None.
DosError parseDosPath(std::string_view path, ParsedDosPath& out, bool allowWildcards) {
  out = {};
  while (!path.empty() && path.front() == ' ') path.remove_prefix(1);
  if (path.empty()) return DosError::InvalidName;
  if (path.size() >= 2 && path[1] == ':') {
    if (!isAsciiLetter(path[0])) return DosError::InvalidName;
    out.drive = upper(path[0]);
    path.remove_prefix(2);
  }
  if (!path.empty() && isSeparator(path.front())) out.rooted = true;

  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); i += text::charLength(path, i)) {
    if (i == path.size() || (text::charLength(path, i) == 1 && isSeparator(path[i]))) {
      // Empty parts are left out, so leading, doubled and trailing separators add no component:
      // "C:\A\\B\" gives "A" and "B".
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
      if (i == path.size()) break;
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string name = text::trimRight(parts[i]);
    // "." and ".." must be recognised before the trailing dots go, or they would become empty and
    // fail. "..." does become empty and is an InvalidName.
    if (name != "." && name != "..") name = withoutTrailingBlanksAndDots(parts[i]);
    if (!validComponent(name, allowWildcards && i + 1 == parts.size())) return DosError::InvalidName;
    out.components.push_back(std::move(name));
  }
  return DosError::None;
}

// The components of `currentDir` are used whatever its drive, so the caller must pass the
// directory of the drive that `parsed` names. "..\X" applied to C:\WINDOWS gives C:\X.
DosPath normalise(const ParsedDosPath& parsed, const DosPath& currentDir) {
  DosPath result;
  result.drive = parsed.drive ? parsed.drive : currentDir.drive;
  if (!parsed.rooted) result.components = currentDir.components;
  for (const std::string& name : parsed.components) {
    if (name == ".") continue;
    if (name == "..") {
      if (!result.components.empty()) result.components.pop_back();
      continue;
    }
    result.components.push_back(name);
  }
  return result;
}

// "C:foo" and "\A" are refused, as each depends on a current drive or directory. `out` is
// untouched on failure.
bool parseAbsolute(std::string_view path, DosPath& out) {
  ParsedDosPath parsed;
  if (parseDosPath(path, parsed) != DosError::None || !parsed.drive || !parsed.rooted) return false;
  out = normalise(parsed, DosPath{parsed.drive, {}});
  return true;
}

}  // namespace kernel
