// The drive setting, drives.ini: any text parsed, then a drive remembered
// with any folder name, as a dropped folder's drive is. The file reads back
// as it was with the one new drive after it, the folder exactly as given;
// or the drive is refused with a reason and the file stays as it was.
#include <stdlib.h>

#include <string>

#include "fuzzing/harness.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/boot/drive_settings.h"

namespace {

using fuzz::printable;

bool sameEntries(const std::vector<boot::DriveEntry>& a, const std::vector<boot::DriveEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].letter != b[i].letter || a[i].hostDir != b[i].hostDir) return false;
  return true;
}

void run(fuzz::Bytes bytes) {
  static base::testing::TempDir dir;
  setenv("HOME", dir.path().c_str(), 1);
  fuzz::Input input(bytes);
  const char letter = static_cast<char>('D' + input.below(23));
  const std::string folder = "/" + input.text(48);
  const std::string text = input.rest();
  const std::string path = dir / "drives.ini";
  base::testing::writeAll(path, text);

  boot::DriveFile before = boot::parseDriveFile(text, path);
  for (const boot::DriveEntry& e : before.entries)
    FUZZ_CHECK(e.letter >= 'A' && e.letter <= 'Z' && (e.hostDir.empty() || e.hostDir[0] == '/'),
               "entry " + printable(std::string(1, e.letter)) + " = " + printable(e.hostDir));

  std::string error = boot::rememberDrive(path, letter, folder);
  boot::DriveFile after = boot::readDriveFile(path);
  if (!error.empty()) {
    FUZZ_CHECK(base::testing::readAll(path) == text, "a refused drive changed the file");
    return;
  }
  FUZZ_CHECK(after.errors.size() == before.errors.size(), "remembering a drive made a line unreadable");
  std::vector<boot::DriveEntry> expected = before.entries;
  expected.push_back({letter, folder, ""});
  FUZZ_CHECK(sameEntries(after.entries, expected),
             "remembered " + printable(std::string(1, letter)) + " = " + printable(folder) + ", read back " +
                 std::to_string(after.entries.size()) + " entries, the last " +
                 printable(after.entries.empty() ? "" : after.entries.back().hostDir));
}

const bool registered = fuzz::registerHarness(
    {"drive_settings", run, 2048, {"\n", "\r\n", " = ", "=", "#", ";", "~", "~/", "C", "c:", "/", " ", "\t", "\r"}});

}  // namespace
