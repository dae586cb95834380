// Files dropped from the host: a drop handle holding any list of DOS paths,
// read through every buffer size; then host files of any name dropped from
// folders outside every drive, beside one. The handle gives back the paths
// and the point, cut only at a character; a dropped file's DOS path leads
// back to that file; a folder that only begins like a drive's folder is a
// drive of its own; the drive a drop adds reads back from drives.ini.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzing/harness.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/boot/drive_settings.h"
#include "platform/kernel/drives.h"
#include "platform/shell/shell.h"
#include "platform/text/cp932.h"

namespace {

using fuzz::printable;

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

void checkHandle(fuzz::Input& input) {
  std::vector<std::string> paths;
  for (int i = 0, n = static_cast<int>(input.below(6)); i < n; ++i) {
    std::string path = input.text(40);
    if (!path.empty() && path.find('\0') == std::string::npos) paths.push_back(path);
  }
  POINT at{static_cast<std::int16_t>(input.number(2)), static_cast<std::int16_t>(input.number(2))};
  const bool nonClient = input.byte() & 1;
  HDROP drop = shell::makeDrop(at, nonClient, paths);
  FUZZ_CHECK(drop, "no drop handle");
  FUZZ_CHECK(DragQueryFile(drop, 0xFFFF, nullptr, 0) == paths.size(), "wrong count");
  for (UINT i = 0; i < paths.size(); ++i) {
    FUZZ_CHECK(DragQueryFile(drop, i, nullptr, 0) == paths[i].size(), "wrong length of path " + std::to_string(i));
    const UINT size = input.below(48);
    std::vector<char> buffer(size);  // exactly `size`: a write past it is caught
    UINT n = DragQueryFile(drop, i, size ? buffer.data() : nullptr, size);
    if (size == 0) continue;
    FUZZ_CHECK(n < size && buffer[n] == '\0', "not ended within its buffer");
    FUZZ_CHECK(std::string(buffer.data(), n) == text::cutToBytes(paths[i], size - 1),
               printable(std::string(buffer.data(), n)) + " of " + printable(paths[i]));
  }
  FUZZ_CHECK(DragQueryFile(drop, static_cast<UINT>(paths.size()), nullptr, 0) == 0, "a path past the end");
  POINT got{};
  FUZZ_CHECK(DragQueryPoint(drop, &got) == (nonClient ? FALSE : TRUE) && got.x == at.x && got.y == at.y, "wrong point");
  DragFinish(drop);
}

void run(fuzz::Bytes bytes) {
  static base::testing::TempDir dir;
  fuzz::Input input(bytes);
  checkHandle(input);

  // Drive C: at <dir>/c; dropped files come from a folder that only begins like it, or any other.
  const std::string driveC = dir / "c", settings = dir / "drives.ini";
  std::filesystem::remove_all(dir.path());
  std::filesystem::create_directories(driveC);
  kernel::Drives& drives = kernel::Drives::system();
  drives.reset();
  drives.map('C', driveC);
  std::vector<std::pair<char, std::string>> added;  // the drives remembered
  shell::setDriveAddedHandler([&](char letter, const std::string& hostDir) {
    if (boot::rememberDrive(settings, letter, hostDir).empty()) added.emplace_back(letter, hostDir);
  });
  for (int i = 0, n = 1 + static_cast<int>(input.below(3)); i < n; ++i) {
    std::string folderName = input.below(2) ? "c" + input.text(12) : input.text(24);
    std::string fileName = input.text(24);
    if (folderName.empty() || folderName == "." || folderName == ".." || folderName == "c" ||
        folderName.find_first_of(std::string("/\0", 2)) != std::string::npos || fileName.empty() || fileName == "." ||
        fileName == ".." || fileName.find_first_of(std::string("/\0", 2)) != std::string::npos)
      continue;
    const std::string folder = dir / folderName, file = folder + "/" + fileName;
    std::filesystem::create_directories(folder);
    if (std::FILE* f = std::fopen(file.c_str(), "w")) std::fclose(f);
    else continue;

    const std::size_t drivesBefore = added.size();
    std::optional<std::string> dosPath = shell::dosPathForDrop(file);
    if (!dosPath) {
      FUZZ_CHECK(drives.presentDrives().size() == 25,
                 "no DOS path for " + printable(file) + " though letters are free");
      continue;
    }
    FUZZ_CHECK(dosPath->size() >= 3 && (*dosPath)[0] != 'C', printable(file) + " outside C: is " + printable(*dosPath));
    kernel::ResolvedPath r = drives.resolve(*dosPath);
    FUZZ_CHECK(r.exists && realPath(r.hostPath) == realPath(file),
               printable(*dosPath) + " leads to " + printable(r.hostPath) + ", not " + printable(file));
    if (added.size() > drivesBefore) {
      const auto& [letter, hostDir] = added.back();
      bool found = false;
      for (const boot::DriveEntry& e : boot::readDriveFile(settings).entries)
        found = found || (e.letter == letter && e.hostDir == hostDir);
      FUZZ_CHECK(found, "drive " + std::string(1, letter) + ": = " + printable(hostDir) + " does not read back");
    }
  }
  shell::setDriveAddedHandler({});
  drives.reset();
}

const bool registered = fuzz::registerHarness(
    {"dropped_files",
     run,
     2048,
     {"C:\\", "\\", "\x81\x5C", "\n", " ", "\r", "=", "~", "#", "c2", "\xE3\x81\x82", ".bmp"}});

}  // namespace
