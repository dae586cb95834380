/*
 * Keeps the DOS path of the Windows directory in one shared object and builds on it the file
 * search and the two public directory calls. Paths stay in DOS form until Drives resolves them to
 * host paths, which happens anew on each call, so a changed drive mapping takes effect at once. An
 * empty path means there is no Windows directory, and the code that uses the path tests for that
 * first or falls back to a plain join.
 */
#include "platform/kernel/windows_dir.h"

#include <cstring>
#include <vector>

#include "platform/kernel/drives.h"
#include "platform/text/cp932.h"

namespace kernel {

WindowsDirectory& WindowsDirectory::system() {
  static WindowsDirectory directory;
  return directory;
}

void WindowsDirectory::reset() { dosPath_ = "C:\\WINDOWS"; }

void WindowsDirectory::set(std::string dosPath) { dosPath_ = std::move(dosPath); }

std::optional<std::string> WindowsDirectory::hostPath() const {
  if (dosPath_.empty()) return std::nullopt;
  ResolvedPath resolved = Drives::system().resolve(dosPath_);
  if (resolved.error != DosError::None || !resolved.exists || !resolved.isDirectory) return std::nullopt;
  return resolved.hostPath;
}

std::string WindowsDirectory::file(std::string_view name) const {
  DosPath dir;
  // A parsed path adds its own separator, so "C:\" gives "C:\X" and not "C:\\X". A path that does
  // not parse as absolute is joined as text.
  if (parseAbsolute(dosPath_, dir)) return dir.child(std::string(name)).toString();
  return dosPath_ + "\\" + std::string(name);
}

bool hasDirectoryPart(std::string_view path) {
  // The second byte of a CP932 character such as ソ equals "\", so the search goes through the text
  // helpers and not byte by byte.
  return text::findChar(path, '\\') != text::npos || text::findChar(path, '/') != text::npos ||
         text::findChar(path, ':') != text::npos;
}

// A dot counts only behind the last "\": in "C:\A.B\PAINT" the dot is at 4 and the slash at 6, so
// the name has no extension.
static bool hasExtension(std::string_view path) {
  std::size_t dot = text::rfindChar(path, '.');
  if (dot == text::npos) return false;
  std::size_t slash = text::rfindChar(path, '\\');
  return slash == text::npos || dot > slash;
}

// Tries the name as it stands, then with the extension if it has none. When both fail, the error
// of the last try is the one reported.
static FoundFile findAt(const std::string& dosPath, std::string_view extension, int task) {
  FoundFile found;
  std::vector<std::string> candidates{dosPath};
  if (!hasExtension(dosPath)) candidates.push_back(dosPath + std::string(extension));
  for (const auto& candidate : candidates) {
    ResolvedPath resolved = Drives::system().resolve(candidate, task);
    if (resolved.error == DosError::None && resolved.exists && !resolved.isDirectory) {
      found.hostPath = resolved.hostPath;
      return found;
    }
    // A directory resolves without an error yet is no file to run or play, so it is reported as
    // FileNotFound.
    found.error = resolved.error == DosError::None ? DosError::FileNotFound : resolved.error;
  }
  return found;
}

FoundFile findSystemFile(std::string_view name, std::string_view extension, int task) {
  std::string path(name);
  if (path.empty()) return FoundFile{};
  if (hasDirectoryPart(path)) return findAt(path, extension, task);
  const auto& windows = WindowsDirectory::system();
  std::vector<std::string> places{path};
  if (!windows.dosPath().empty()) {
    places.push_back(windows.file(path));
    places.push_back(windows.file("SYSTEM\\" + path));
  }
  for (const auto& place : places) {
    FoundFile found = findAt(place, extension, task);
    if (found.hostPath) return found;
  }
  // Errors from the single places are dropped: a bare name that is nowhere gives the default
  // FileNotFound.
  return FoundFile{};
}

UINT copyDirectoryResult(const std::string& value, char* buffer, UINT size) {
  if (value.empty()) return 0;
  // With a buffer given, a non-zero result below `size` means the text was copied; a null buffer
  // just asks for the size needed.
  if (!buffer || value.size() + 1 > size) return static_cast<UINT>(value.size() + 1);
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return static_cast<UINT>(value.size());
}

}  // namespace kernel

UINT GetWindowsDirectory(char* buffer, UINT size) {
  return kernel::copyDirectoryResult(kernel::WindowsDirectory::system().dosPath(), buffer, size);
}

UINT GetSystemDirectory(char* buffer, UINT size) {
  const auto& windows = kernel::WindowsDirectory::system();
  // Must come before the join, which would turn even an empty path into a non-empty one.
  if (windows.dosPath().empty()) return 0;
  return kernel::copyDirectoryResult(windows.file("SYSTEM"), buffer, size);
}
