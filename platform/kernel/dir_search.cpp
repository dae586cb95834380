/*
 * Turns a DOS path or pattern into names from a host directory. Both searches first write out the
 * held files, split the pattern into a directory and a last part, resolve that directory on its
 * drive, list it through a filter, drop links that leave the drives and then apply the attribute
 * rules. searchDirectory returns entries with attributes and sizes and reports an empty result as
 * an error; listDirectory returns finished lines for a list box, and there an empty result is a
 * success.
 */
#include "platform/kernel/dir_search.h"

#include <limits>

#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/host_fs.h"
#include "platform/text/cp932.h"

namespace kernel {
namespace {

// Case is ignored for single-byte characters only. The trail byte of a double-byte character can
// have the value of an ASCII letter, and folding it would make two different characters equal.
bool sameChar(std::string_view a, std::string_view b) {
  return a.size() == 1 && b.size() == 1 ? text::equalsIgnoreCase(a, b) : a == b;
}

std::string_view charAt(std::string_view s, std::size_t pos) { return s.substr(pos, text::charLength(s, pos)); }

// One part (name or extension) against its pattern, from byte offsets `n`
// and `p` that start characters.
bool matchPart(std::string_view name, std::size_t n, std::string_view pattern, std::size_t p) {
  while (p < pattern.size()) {
    std::string_view wanted = charAt(pattern, p);
    if (wanted == "*") {
      // Tries each end for the run that "*" takes, the empty run first. "ABC" against "A*C": after
      // "A" the remaining pattern "C" fails on "BC" and then matches on "C". `k` must reach the
      // end of the name before giving up, or a "*" at the end of a longer pattern would not match.
      for (std::size_t k = n;; k += text::charLength(name, k)) {
        if (matchPart(name, k, pattern, p + 1)) return true;
        if (k == name.size()) return false;
      }
    }
    if (n == name.size()) {
      // "?" also matches nothing at the end of a part.
      if (wanted != "?") return false;
      p += wanted.size();
      continue;
    }
    std::string_view found = charAt(name, n);
    if (wanted != "?" && !sameChar(wanted, found)) return false;
    p += wanted.size();
    n += found.size();
  }
  return n == name.size();
}

// Both results are views into `s`. "A.TAR.GZ" gives "A.TAR" and "GZ"; a name without a dot and one
// ending in a dot both give an empty extension.
void splitExtension(std::string_view s, std::string_view& base, std::string_view& ext) {
  // "." is below the trail-byte range, so the last one is found bytewise.
  std::size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    base = s;
    ext = {};
  } else {
    base = s.substr(0, dot);
    ext = s.substr(dot + 1);
  }
}

struct SplitPattern {
  DosError error = DosError::None;
  DosPath directory;
  std::string pattern;
};

// The last byte counts only when it starts a character, as a trail byte can equal "\". The ":"
// makes "C:" mean everything in the current directory of that drive.
bool endsWithSeparator(std::string_view path) {
  if (path.empty()) return false;
  const std::size_t last = path.size() - 1;
  if (text::charStart(path, last) != last) return false;
  return path[last] == '\\' || path[last] == '/' || path[last] == ':';
}

// The directory a pattern searches and the pattern of its last part; a path
// naming only a directory ("C:\", "C:\A\") searches everything in it.
SplitPattern splitPattern(std::string_view dosPattern, TaskId task) {
  SplitPattern split;
  ParsedDosPath parsed;
  if ((split.error = parseDosPath(dosPattern, parsed, true)) != DosError::None) return split;
  const Drives& drives = Drives::system();
  // A last "." or ".." stays among the components for normalise to apply, so ".." searches the
  // parent directory for "*.*". Any other last part is taken off and becomes the pattern.
  if (endsWithSeparator(dosPattern) || parsed.components.empty() || parsed.components.back() == "." ||
      parsed.components.back() == "..") {
    split.pattern = "*.*";
  } else {
    split.pattern = parsed.components.back();
    parsed.components.pop_back();
  }
  char drive = parsed.drive ? parsed.drive : drives.currentDrive(task);
  // Each drive has its own current directory, so "A:*.TXT" starts from the task's directory on A:
  // even while C: is current.
  split.directory = normalise(parsed, drives.currentDirectory(drive, task));
  return split;
}

// The host directory of a search, or the error that stops it; `dir` takes
// the names as they are on disk.
DosError openDirectory(DosPath& dir, std::string& hostDir) {
  ResolvedPath r = Drives::system().resolve(dir);
  if (r.error != DosError::None) return r.error;
  // A link leading outside the drives resolves with `exists` false, so it ends here too.
  if (!r.exists || !r.isDirectory) return DosError::PathNotFound;
  hostDir = r.hostPath;
  dir = r.dosPath;
  return DosError::None;
}

BYTE attributesOf(const host_fs::Entry& e) {
  BYTE a = e.isDirectory ? ATTR_DIRECTORY : ATTR_ARCHIVE;
  if (e.readOnly) a |= ATTR_READONLY;
  if (e.hidden) a |= ATTR_HIDDEN;
  return a;
}

UINT fileFlagsOf(UINT flags) { return flags & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE); }

// DDL_EXCLUSIVE without a file attribute lists no file at all.
bool listsFiles(UINT flags) { return !(flags & DDL_EXCLUSIVE) || fileFlagsOf(flags) != 0; }

// The DDL_ file bits have the same values as the ATTR_ bits, so they can be masked directly. With
// DDL_EXCLUSIVE and DDL_READONLY a read-only file passes (0x21 & 0x01) and a plain one does not
// (0x20 & 0x01). The hidden test comes first, so an exclusive listing still needs DDL_HIDDEN to
// show a hidden file.
bool listedFile(BYTE attributes, UINT flags) {
  const UINT fileFlags = fileFlagsOf(flags);
  if ((attributes & ATTR_HIDDEN) && !(flags & DDL_HIDDEN)) return false;
  if ((attributes & ATTR_SYSTEM) && !(flags & DDL_SYSTEM)) return false;
  if (flags & DDL_EXCLUSIVE) return (attributes & fileFlags) != 0;
  return !(attributes & ATTR_READONLY) || (flags & DDL_READONLY);
}

// Links that lead outside every drive are not part of it.
void dropLinksLeadingOutside(const std::string& hostDir, std::vector<host_fs::Entry>& entries) {
  const Drives& drives = Drives::system();
  // A link whose target is missing has no real path, so it is dropped as well.
  std::erase_if(entries, [&](const host_fs::Entry& e) {
    return e.isLink && !drives.holdsHostPath(host_fs::join(hostDir, e.hostName));
  });
}

}  // namespace

bool matchesPatternList(std::string_view name, std::string_view patterns) {
  for (std::size_t start = 0;;) {
    const std::size_t end = patterns.find(';', start);
    const std::string_view one = patterns.substr(start, end == std::string_view::npos ? end : end - start);
    // Empty items, as in "*.bmp;;*.jpg", are skipped; an empty list therefore matches nothing.
    if (!one.empty() && matchesPattern(name, one)) return true;
    if (end == std::string_view::npos) return false;
    start = end + 1;
  }
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
  // These two names consist of dots only, so splitting them at the last dot would give meaningless
  // parts; they are compared whole.
  if (name == "." || name == "..") return pattern == "*.*" || pattern == "*" || pattern == name;
  std::string_view nameBase, nameExt, patternBase, patternExt;
  splitExtension(name, nameBase, nameExt);
  splitExtension(pattern, patternBase, patternExt);
  // A lone "*" takes any part: "*.bmp" only looks at the extension.
  auto matches = [](std::string_view part, std::string_view wanted) {
    return wanted == "*" || matchPart(part, 0, wanted, 0);
  };
  return matches(nameBase, patternBase) && matches(nameExt, patternExt);
}

DirSearch searchDirectory(std::string_view dosPattern, BYTE attributes, TaskId task) {
  // Without this a file still held in memory would be missing from the result or appear with its
  // old size.
  flushHeldWrites();
  DirSearch result;
  SplitPattern split = splitPattern(dosPattern, task);
  std::string hostDir;
  if ((result.error = split.error) != DosError::None ||
      (result.error = openDirectory(split.directory, hostDir)) != DosError::None) {
    return result;
  }
  result.directory = split.directory;
  std::vector<host_fs::Entry> entries;
  auto wanted = [&](std::string_view name, bool isDirectory) {
    return (!isDirectory || (attributes & ATTR_DIRECTORY)) && matchesPattern(name, split.pattern);
  };
  if (!host_fs::list(hostDir, entries, wanted)) {
    result.error = DosError::PathNotFound;
    return result;
  }
  dropLinksLeadingOutside(hostDir, entries);
  // The dot entries are added here, ahead of the others and only if the pattern takes them; a root
  // has no parent to show.
  if ((attributes & ATTR_DIRECTORY) && !split.directory.isRoot()) {
    for (const char* dots : {".", ".."}) {
      if (matchesPattern(dots, split.pattern)) result.entries.push_back({dots, ATTR_DIRECTORY, 0});
    }
  }
  for (const host_fs::Entry& e : entries) {
    BYTE a = attributesOf(e);
    if ((a & ATTR_HIDDEN) && !(attributes & ATTR_HIDDEN)) continue;
    // Sizes are 32 bits wide here. A file of 5,000,000,000 bytes is reported as 4,294,967,295
    // instead of wrapping to 705,032,704.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    result.entries.push_back({e.dosName, a, static_cast<std::uint32_t>(e.size > kMax ? kMax : e.size)});
  }
  if (result.entries.empty()) result.error = DosError::NoMoreFiles;
  return result;
}

// `error` is written on success too. With ATTR_DIRECTORY and "*.*" below a root the first name is
// ".".
std::string findFirstName(std::string_view dosPattern, BYTE attributes, TaskId task, DosError* error) {
  DirSearch search = searchDirectory(dosPattern, attributes, task);
  if (error) *error = search.error;
  return search.entries.empty() ? std::string() : search.entries.front().name;
}

DirListing listDirectory(std::string_view dosPattern, UINT ddlFlags, TaskId task) {
  flushHeldWrites();
  DirListing listing;
  SplitPattern split = splitPattern(dosPattern, task);
  std::string hostDir;
  std::vector<host_fs::Entry> entries;
  if ((listing.error = split.error) != DosError::None ||
      (listing.error = openDirectory(split.directory, hostDir)) != DosError::None) {
    return listing;
  }
  // The pattern applies to files only; with DDL_DIRECTORY every subdirectory passes, whatever its
  // name.
  auto wanted = [&](std::string_view name, bool isDirectory) {
    return isDirectory ? (ddlFlags & DDL_DIRECTORY) != 0
                       : listsFiles(ddlFlags) && matchesPatternList(name, split.pattern);
  };
  if (!host_fs::list(hostDir, entries, wanted)) {
    listing.error = DosError::PathNotFound;
    return listing;
  }
  dropLinksLeadingOutside(hostDir, entries);
  for (const host_fs::Entry& e : entries) {
    if (!e.isDirectory && listedFile(attributesOf(e), ddlFlags)) {
      listing.lines.push_back(text::toLower(e.dosName));
    }
  }
  if (ddlFlags & DDL_DIRECTORY) {
    if (!split.directory.isRoot()) listing.lines.push_back("[..]");
    for (const host_fs::Entry& e : entries) {
      if (e.isDirectory && (!e.hidden || (ddlFlags & DDL_HIDDEN))) {
        listing.lines.push_back("[" + text::toLower(e.dosName) + "]");
      }
    }
  }
  if (ddlFlags & DDL_DRIVES) {
    for (char letter : Drives::system().presentDrives()) {
      // Drive letters are stored in upper case, so adding 32 gives the lower-case one: "C" becomes
      // "[-c-]".
      listing.lines.push_back(std::string("[-") + static_cast<char>(letter + 32) + "-]");
    }
  }
  return listing;
}

}  // namespace kernel
