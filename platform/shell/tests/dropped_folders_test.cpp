/*
 * Checks how dosPathForDrop picks letters for folders outside every drive, and when it refuses.
 * The fixture records what the two handlers are told, so each test can compare the returned path
 * with the drives announced and the notices given. One test runs in a forked child, to lose root
 * rights without affecting the rest.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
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
    // The handlers are process-wide and hold a pointer to this fixture, so TearDown must clear
    // them before the fixture is destroyed.
    shell::setDriveAddedHandler([this](char letter, const std::string& dir) { added.emplace_back(letter, dir); });
    shell::setDropNoticeHandler([this](const std::string& line) { notices.push_back(line); });
  }
  void TearDown() override {
    shell::setDriveAddedHandler({});
    shell::setDropNoticeHandler({});
  }
  std::string at(const std::string& name) const { return outside + "/" + name; }

  ScratchDrive drive;
  base::testing::TempDir outsideDir;
  // Initialized from outsideDir, so it has to stay declared after it.
  std::string outside = outsideDir.path();
  std::vector<std::pair<char, std::string>> added;
  std::vector<std::string> notices;
};

TEST_F(DroppedFolders, EachOutsideFolderGetsTheNextFreeLetterOnce) {
  drive.write("WINDOWS/ON_C.BMP", "BM");
  // Takes D: without a folder behind it, so the first free letter is E:.
  kernel::Drives::system().setNoDisk('D');

  EXPECT_EQ(shell::dosPathForDrop(drive.host("WINDOWS/ON_C.BMP")), "C:\\WINDOWS\\ON_C.BMP");
  EXPECT_EQ(shell::dosPathForDrop(at("one/A.BMP")), "E:\\A.BMP");
  // The folder of A.BMP is on E: by now, so this finds a path without a new drive or a second call
  // to the handler.
  EXPECT_EQ(shell::dosPathForDrop(at("one/B.BMP")), "E:\\B.BMP");
  // Links and ".." are resolved before the folder is cut off, so F: is announced as the plain
  // folder "two".
  EXPECT_EQ(shell::dosPathForDrop(outside + "/two/../two/C.BMP"), "F:\\C.BMP");
  // A missing file stops before any letter is looked for, so it adds no drive.
  EXPECT_EQ(shell::dosPathForDrop(at("one/MISSING.BMP")), std::nullopt);

  std::vector<std::pair<char, std::string>> expected = {{'E', at("one")}, {'F', at("two")}};
  EXPECT_EQ(added, expected);
}

TEST_F(DroppedFolders, NoFreeLetterLeavesTheFileOutAndSaysSo) {
  for (char letter = 'D'; letter <= 'Z'; ++letter) kernel::Drives::system().setNoDisk(letter);
  EXPECT_EQ(shell::dosPathForDrop(at("one/A.BMP")), std::nullopt);
  EXPECT_TRUE(added.empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "no drive letter is free for " + at("one") + ", so " + at("one/A.BMP") + " is not passed on");
}

// The host's root would be a drive showing everything: refused, with a line.
TEST_F(DroppedFolders, TheRootIsNeverADrive) {
  EXPECT_EQ(shell::dosPathForDrop("/"), std::nullopt);
  // Resolves to "/" as well, so the check must be made on the real path and not on the text passed
  // in.
  EXPECT_EQ(shell::dosPathForDrop("/tmp/.."), std::nullopt);
  EXPECT_FALSE(kernel::Drives::system().isPresent('D'));
  EXPECT_TRUE(added.empty());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].rfind("/ is not made a drive", 0), 0u) << notices[0];
}

// A file the program cannot read is not taken: its folder is a drive for this
// session (the program says it cannot read it) and is not kept. Run as a user
// that permissions bind, since root reads every file.
TEST_F(DroppedFolders, AnUnreadableFilesFolderIsNotKept) {
  // The child may run as another user, who must be able to pass through this folder to reach the
  // file.
  chmod(outside.c_str(), 0755);
  chmod(at("one/A.BMP").c_str(), 0);
  // The child has its own copy of the drive table and of `added`, so the D: it maps does not exist
  // in the parent, which gets D: again below.
  pid_t child = fork();
  if (child == 0) {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 2 tells this failure from a wrong result, which is 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    bool ok = shell::dosPathForDrop(at("one/A.BMP")) == "D:\\A.BMP" && added.empty();
    // _exit leaves without the fixture's destructors, so the child does not clean up the folders
    // the parent still uses.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Readable, the same file's folder is kept.
  chmod(at("one/A.BMP").c_str(), 0644);
  EXPECT_EQ(shell::dosPathForDrop(at("one/A.BMP")), "D:\\A.BMP");
  EXPECT_EQ(added.size(), 1u);
}

}  // namespace
