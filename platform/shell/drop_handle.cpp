// The drop block: a WORD offset of the file list, the point (two 16-bit
// coordinates), a WORD set when the point lies outside the client area, then
// the paths, each ended by a zero, and one more zero.
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

#include "platform/kernel/global_memory.h"
#include "platform/shell/shell.h"
#include "platform/text/cp932.h"

namespace shell {

namespace {

// Four 16-bit words at offsets 0, 2, 4 and 6; makeDrop puts the first path right behind them.
constexpr std::size_t kHeaderBytes = 8;
constexpr UINT kCountQuery = 0xFFFF;

void putWord(std::uint8_t* at, std::uint16_t v) {
  // Low byte first, whatever the byte order of the host: 0x1234 is stored as 34 12.
  at[0] = static_cast<std::uint8_t>(v & 0xFF);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t getWord(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// The paths of a locked drop block.
std::vector<std::string_view> pathsOf(const std::uint8_t* block, DWORD size) {
  std::vector<std::string_view> paths;
  // The list starts where the block says, not at a fixed offset. Reading the word needs a whole
  // header, so callers check valid() first.
  std::size_t pos = getWord(block);
  const char* chars = reinterpret_cast<const char*>(block);
  // An empty path ends the list. The size is checked as well, so a block without its closing zero
  // is not read past its end.
  while (pos < size && chars[pos] != '\0') {
    std::size_t end = pos;
    while (end < size && chars[end] != '\0') ++end;
    // The views point into the block itself and hold only as long as it stays locked.
    paths.emplace_back(chars + pos, end - pos);
    pos = end + 1;
  }
  return paths;
}

// Locks a drop block for the length of a query.
class LockedDrop {
 public:
  explicit LockedDrop(HDROP drop)
      : drop_(drop), bytes_(static_cast<std::uint8_t*>(GlobalLock(drop))), size_(GlobalSize(drop)) {}
  ~LockedDrop() {
    // Only a lock that was obtained is given back.
    if (bytes_) GlobalUnlock(drop_);
  }
  // A copy would unlock the same block a second time, so copying is ruled out.
  LockedDrop(const LockedDrop&) = delete;
  LockedDrop& operator=(const LockedDrop&) = delete;
  bool valid() const { return bytes_ && size_ >= kHeaderBytes; }
  const std::uint8_t* bytes() const { return bytes_; }
  DWORD size() const { return size_; }

 private:
  HDROP drop_;
  std::uint8_t* bytes_;
  DWORD size_;
};

// What the block holds in place of a file that has no drive yet: no DOS name is "?".
constexpr std::string_view kPendingSlot = "?";

// A dropped file outside every drive, and its DOS path once a program asked for it.
struct PendingFile {
  std::string hostPath;
  std::optional<std::optional<std::string>> dosPath;  // asked for: the path, or none
};

std::map<HDROP, std::map<UINT, PendingFile>>& pendingFiles() {
  static std::map<HDROP, std::map<UINT, PendingFile>> pending;
  return pending;
}

// The DOS path of the index-th file of a drop; a file without a drive gets one now.
std::optional<std::string> pathOf(HDROP drop, UINT index, std::string_view slot) {
  auto byDrop = pendingFiles().find(drop);
  if (byDrop == pendingFiles().end()) return std::string(slot);
  auto file = byDrop->second.find(index);
  if (file == byDrop->second.end()) return std::string(slot);
  if (!file->second.dosPath) file->second.dosPath = dosPathForDrop(file->second.hostPath);
  return *file->second.dosPath;
}

}  // namespace

HDROP makeDrop(POINT clientPoint, bool inNonClient, const std::vector<std::string>& dosPaths) {
  std::vector<DroppedFile> files;
  for (const std::string& path : dosPaths) files.push_back({path, ""});
  return makeDropOf(clientPoint, inNonClient, files);
}

HDROP makeDropOf(POINT clientPoint, bool inNonClient, const std::vector<DroppedFile>& files) {
  std::vector<std::string_view> slots;
  for (const DroppedFile& file : files) slots.push_back(file.hostPath.empty() ? file.dosPath : kPendingSlot);
  std::size_t size = kHeaderBytes + 1;
  for (std::string_view path : slots) size += path.size() + 1;
  HDROP drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<DWORD>(size));
  auto* block = static_cast<std::uint8_t*>(GlobalLock(drop));
  if (!block) {
    GlobalFree(drop);
    return 0;
  }
  putWord(block, kHeaderBytes);
  putWord(block + 2, static_cast<std::uint16_t>(clientPoint.x));
  putWord(block + 4, static_cast<std::uint16_t>(clientPoint.y));
  putWord(block + 6, inNonClient ? 1 : 0);
  std::size_t pos = kHeaderBytes;
  for (std::string_view path : slots) {
    std::memcpy(block + pos, path.data(), path.size());
    pos += path.size() + 1;  // the zero is already there
  }
  GlobalUnlock(drop);
  pendingFiles().erase(drop);  // a handle freed without DragFinish may come back
  for (std::size_t k = 0; k < files.size(); ++k)
    if (!files[k].hostPath.empty()) pendingFiles()[drop][static_cast<UINT>(k)] = {files[k].hostPath, std::nullopt};
  return drop;
}

}  // namespace shell

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  shell::LockedDrop locked(drop);
  if (!locked.valid()) return 0;
  auto paths = shell::pathsOf(locked.bytes(), locked.size());
  if (index == shell::kCountQuery) return static_cast<UINT>(paths.size());
  if (index >= paths.size()) return 0;
  std::optional<std::string> taken = shell::pathOf(drop, index, paths[index]);
  if (!taken) return 0;
  std::string_view path = *taken;
  if (!buffer) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  std::string cut = text::cutToBytes(path, size - 1u);
  std::memcpy(buffer, cut.c_str(), cut.size() + 1);
  return static_cast<UINT>(cut.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  shell::LockedDrop locked(drop);
  if (!locked.valid() || !point) return FALSE;
  point->x = static_cast<std::int16_t>(shell::getWord(locked.bytes() + 2));
  point->y = static_cast<std::int16_t>(shell::getWord(locked.bytes() + 4));
  // The stored flag means outside the client area, so it is turned round for the result. The point
  // is filled in either way.
  return shell::getWord(locked.bytes() + 6) ? FALSE : TRUE;
}

void DragFinish(HDROP drop) {
  shell::pendingFiles().erase(drop);
  GlobalFree(drop);
}
