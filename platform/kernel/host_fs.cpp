#include "platform/kernel/host_fs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/kernel/drives.h"
#include "platform/text/cp932.h"

namespace kernel::host_fs {
namespace {

bool statEntry(const std::string& dir, std::string_view name, Entry& e) {
  struct stat st {};
  std::string path = join(dir, name);
  if (::stat(path.c_str(), &st) != 0) return false;
  e.hostName = std::string(name);
  e.dosName = host_names::dosNameOf(name);
  e.isDirectory = S_ISDIR(st.st_mode);
  e.readOnly = isReadOnly(path);
  e.hidden = !name.empty() && name.front() == '.';
  e.size = e.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
  return true;
}

}  // namespace

std::string join(const std::string& dir, std::string_view name) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool isDirectory(const std::string& hostPath) {
  struct stat st {};
  return ::stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isReadOnly(const std::string& hostPath) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::access(hostPath.c_str(), W_OK) != 0;
}

bool list(const std::string& hostDir, std::vector<Entry>& out) {
  out.clear();
  DIR* dir = ::opendir(hostDir.c_str());
  if (!dir) return false;
  while (dirent* d = ::readdir(dir)) {
    std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    Entry e;
    if (statEntry(hostDir, name, e)) out.push_back(std::move(e));
  }
  ::closedir(dir);
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    std::string la = text::toLower(a.dosName), lb = text::toLower(b.dosName);
    return la != lb ? la < lb : a.hostName < b.hostName;
  });
  return true;
}

std::optional<Entry> find(const std::string& hostDir, std::string_view dosName) {
  // Most names are stored as written: try that before reading the directory.
  std::string asWritten = text::toUtf8(dosName);
  Entry direct;
  if (statEntry(hostDir, asWritten, direct) && direct.dosName == dosName) return direct;

  std::vector<Entry> entries;
  if (!list(hostDir, entries)) return std::nullopt;
  for (Entry& e : entries) {
    if (text::equalsIgnoreCase(e.dosName, dosName)) return std::move(e);
  }
  return std::nullopt;
}

DosError fromErrno(int error) {
  switch (error) {
    case 0: return DosError::None;
    case ENOENT: return DosError::FileNotFound;
    case ENOTDIR: return DosError::PathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY: return DosError::AccessDenied;
    case EROFS: return DosError::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosError::DiskFull;
    case EMFILE:
    case ENFILE: return DosError::TooManyOpenFiles;
    case EEXIST: return DosError::FileExists;
    case ENOTEMPTY: return DosError::DirectoryNotEmpty;
    case EISDIR: return DosError::CannotMake;
    case ENAMETOOLONG:
    case EILSEQ: return DosError::InvalidName;
    case EXDEV: return DosError::NotSameDevice;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM: return DosError::NotReady;
    case EBADF: return DosError::InvalidHandle;
    default: return DosError::WriteFault;
  }
}

}  // namespace kernel::host_fs
