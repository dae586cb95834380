/*
 * Checks how shell::dosPathForDrop gives drive letters to folders that lie outside the mapped
 * drives. The fixture makes two such folders and records each call of the drive-added handler, so
 * a test can compare both the returned DOS paths and the drives announced on the way.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/tests/scratch_drive.h"
#include "platform/shell/shell.h"

namespace {

using kernel::testing::ScratchDrive;

class DroppedFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir((outside + "/one").c_str(), 0755);
    mkdir((outside + "/two").c_str(), 0755);
    for (const char* name : {"one/A.BMP", "one/B.BMP", "two/C.BMP"}) std::fclose(std::fopen(at(name).c_str(), "wb"));
    shell::setDriveAddedHandler([this](char letter, const std::string& dir) { added.emplace_back(letter, dir); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    shell::setDriveAddedHandler({});
  }
  std::string at(const std::string& name) const { return outside + "/" + name; }

  ScratchDrive drive;
  base::testing::TempDir outsideDir;
  // Initialised from outsideDir, so it must stay declared after it.
  std::string outside = outsideDir.path();
  std::vector<std::pair<char, std::string>> added;
};

TEST_F(DroppedFolders, EachOutsideFolderGetsTheNextFreeLetterOnce) {
  drive.write("WINDOWS/ON_C.BMP", "BM");
  // D is taken out of the running, so the first outside folder gets E.
  kernel::Drives::system().setNoDisk('D');

  EXPECT_EQ(shell::dosPathForDrop(drive.host("WINDOWS/ON_C.BMP")), "C:\\WINDOWS\\ON_C.BMP");
  EXPECT_EQ(shell::dosPathForDrop(at("one/A.BMP")), "E:\\A.BMP");
  EXPECT_EQ(shell::dosPathForDrop(at("one/B.BMP")), "E:\\B.BMP");
  // The ".." is resolved before the folder is mapped: the handler reports plain "two" below.
  EXPECT_EQ(shell::dosPathForDrop(outside + "/two/../two/C.BMP"), "F:\\C.BMP");
  EXPECT_EQ(shell::dosPathForDrop(at("one/MISSING.BMP")), std::nullopt);

  std::vector<std::pair<char, std::string>> expected = {{'E', at("one")}, {'F', at("two")}};
  EXPECT_EQ(added, expected);
}

TEST_F(DroppedFolders, NoFreeLetterLeavesTheFileOut) {
  // C belongs to the scratch drive, so marking D to Z uses up the remaining letters.
  for (char letter = 'D'; letter <= 'Z'; ++letter) kernel::Drives::system().setNoDisk(letter);
  EXPECT_EQ(shell::dosPathForDrop(at("one/A.BMP")), std::nullopt);
  EXPECT_TRUE(added.empty());
}

}  // namespace
