#include "platform/kernel/host_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/kernel/drives.h"
#include "platform/text/cp932.h"

namespace kernel::host_fs {
namespace {

// Whether the permission bits let this process write a file: its own
// read-only attribute. A read-only medium is not taken into account: it
// makes no file read-only, and a write to it fails as write-protected.
class WritePermission {
 public:
  WritePermission() : euid_(::geteuid()), egid_(::getegid()) {}

  // No write permission bit at all (read-only for a privileged user too), or none for this process.
  bool readOnly(const struct stat& st) const {
    if ((st.st_mode & 0222) == 0) return true;
    if (euid_ == 0) return false;
    if (st.st_uid == euid_) return (st.st_mode & S_IWUSR) == 0;
    if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
  }

 private:
  bool inGroup(gid_t gid) const {
    if (gid == egid_) return true;
    if (!groups_) {
      groups_.emplace();
      int n = ::getgroups(0, nullptr);
      if (n > 0) {
        groups_->resize(static_cast<std::size_t>(n));
        groups_->resize(static_cast<std::size_t>(std::max(0, ::getgroups(n, groups_->data()))));
      }
    }
    return std::find(groups_->begin(), groups_->end(), gid) != groups_->end();
  }

  uid_t euid_;
  gid_t egid_;
  mutable std::optional<std::vector<gid_t>> groups_;  // asked for the first time one is needed
};

void describe(Entry& e, const struct stat& st, bool readOnly) {
  e.isDirectory = S_ISDIR(st.st_mode);
  e.readOnly = readOnly;
  e.hidden = !e.hostName.empty() && e.hostName.front() == '.';
  e.size = e.isDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
}

bool statEntry(const std::string& dir, std::string_view name, Entry& e) {
  struct stat st {};
  std::string path = join(dir, name);
  // The link itself first: only a link needs a second look, at its target.
  if (::lstat(path.c_str(), &st) != 0) return false;
  e.isLink = S_ISLNK(st.st_mode);
  if (e.isLink && ::stat(path.c_str(), &st) != 0) return false;
  e.hostName = std::string(name);
  e.dosName = host_names::dosNameOf(name);
  describe(e, st, WritePermission().readOnly(st));
  return true;
}

// Whether the listing tells the entry's kind: links and unknown types need a stat.
std::optional<bool> directoryByType(unsigned char type) {
  if (type == DT_DIR) return true;
  if (type == DT_UNKNOWN || type == DT_LNK) return std::nullopt;
  return false;
}

// A directory's names, read once and used again while the directory stays as
// it was: the file and directory lists of one folder are filled from one read.
struct Name {
  std::string hostName;
  std::string dosName;
  unsigned char type;  // as the listing tells it
};

struct DirectoryNames {
  std::string hostDir;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  std::vector<Name> names;
};

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A change within the file system's time step after a read would leave the
// directory's times as they were: a read is kept only when the directory's
// last change lies well before it.
constexpr time_t kSettledSeconds = 3;

WallClock wallClock = nullptr;

std::int64_t wallSeconds() {
  if (wallClock) return wallClock();
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

const std::vector<Name>* readNames(const std::string& hostDir, int dirFd, const struct stat& dir) {
  static DirectoryNames kept;
  if (kept.hostDir == hostDir && kept.device == dir.st_dev && kept.inode == dir.st_ino &&
      sameTime(kept.modified, dir.st_mtim) && sameTime(kept.changed, dir.st_ctim))
    return &kept.names;
  kept = DirectoryNames{};
  const std::int64_t now = wallSeconds();
  int fd = ::dup(dirFd);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  std::vector<Name> names;
  while (dirent* entry = ::readdir(d)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back({std::string(name), host_names::dosNameOf(name), entry->d_type});
  }
  ::closedir(d);
  kept.names = std::move(names);
  if (now - dir.st_mtim.tv_sec >= kSettledSeconds && now - dir.st_ctim.tv_sec >= kSettledSeconds) {
    kept.hostDir = hostDir;
    kept.device = dir.st_dev;
    kept.inode = dir.st_ino;
    kept.modified = dir.st_mtim;
    kept.changed = dir.st_ctim;
  }
  return &kept.names;
}

}  // namespace

void setWallClock(WallClock clock) { wallClock = clock; }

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
  return ::stat(hostPath.c_str(), &st) == 0 && WritePermission().readOnly(st);
}

bool list(const std::string& hostDir, std::vector<Entry>& out, const EntryFilter& keep) {
  out.clear();
  int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat dir {};
  const std::vector<Name>* names = ::fstat(fd, &dir) == 0 ? readNames(hostDir, fd, dir) : nullptr;
  if (!names) {
    ::close(fd);
    return false;
  }
  const WritePermission permission;
  struct Keyed {
    std::string key;  // the DOS name in lower case
    Entry entry;
  };
  std::vector<Keyed> kept;
  for (const Name& name : *names) {
    std::optional<bool> isDirectory = directoryByType(name.type);
    if (keep && isDirectory && !keep(name.dosName, *isDirectory)) continue;
    // Each entry is looked at relative to the open directory.
    struct stat st {};
    if (::fstatat(fd, name.hostName.c_str(), &st, 0) != 0) continue;
    Entry e;
    e.hostName = name.hostName;
    e.dosName = name.dosName;
    struct stat link {};
    e.isLink = name.type == DT_LNK ||
               (name.type == DT_UNKNOWN && ::fstatat(fd, name.hostName.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(link.st_mode));
    describe(e, st, permission.readOnly(st));
    if (keep && !isDirectory && !keep(e.dosName, e.isDirectory)) continue;
    std::string key = text::toLower(e.dosName);
    kept.push_back({std::move(key), std::move(e)});
  }
  ::close(fd);
  std::sort(kept.begin(), kept.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : a.entry.hostName < b.entry.hostName;
  });
  out.reserve(kept.size());
  for (Keyed& k : kept) out.push_back(std::move(k.entry));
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
