#include "platform/kernel/windows_dir.h"

#include <cstring>

#include "platform/kernel/drives.h"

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
  if (parseAbsolute(dosPath_, dir)) return dir.child(std::string(name)).toString();
  return dosPath_ + "\\" + std::string(name);
}

UINT copyDirectoryResult(const std::string& value, char* buffer, UINT size) {
  if (value.empty()) return 0;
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
  if (windows.dosPath().empty()) return 0;
  return kernel::copyDirectoryResult(windows.file("SYSTEM"), buffer, size);
}
