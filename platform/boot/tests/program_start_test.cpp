/*
 * Registers small programs and starts them through runProgram, then looks at what the entry was
 * given and which files lie in the WINDOWS directory afterwards. The program registry and the task
 * list are shared by the whole process, so a test clears what it uses before registering. The file
 * tests run against a scratch drive, which keeps its files while the registry is cleared and
 * filled again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/boot/program_start.h"
#include "platform/boot/programs.h"
#include "platform/kernel/file.h"
#include "platform/kernel/tasks.h"
#include "platform/kernel/tests/scratch_drive.h"

namespace boot {
namespace {

// What one call of the entry received; the command line is copied, so it can be read after the
// program has ended.
struct Entry {
  HINSTANCE instance;
  HINSTANCE previous;
  std::string cmdLine;
};
std::vector<Entry> entries;

// Starts itself once more from inside, as a second start while the first runs.
int selfStarting(HINSTANCE instance, HINSTANCE previous, const char* cmdLine, int) {
  // Recorded before the size is tested: the outer call sees 1 and starts again, the inner one sees
  // 2 and returns. Without this order the program would start itself without end.
  entries.push_back({instance, previous, cmdLine});
  if (entries.size() == 1) {
    // Lower case finds the program registered as DEMO. The inner run has ended with its 7 before
    // the outer one returns.
    EXPECT_EQ(runProgram("demo", "again"), 7);
  }
  return 7;
}

TEST(ProgramStart, RunsTheEntryAsATaskAndASecondStartSeesTheFirst) {
  resetPrograms();
  kernel::Tasks::system().reset();
  entries.clear();
  registerProgram("DEMO", selfStarting);
  EXPECT_EQ(runProgram("Demo", "first"), 7);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[0].instance, 0);
  EXPECT_EQ(entries[0].previous, 0);
  EXPECT_EQ(entries[0].cmdLine, "first");
  // The first instance was still running at the second start, so it is handed over as the previous
  // one; the first itself got 0.
  EXPECT_EQ(entries[1].previous, entries[0].instance);
  EXPECT_EQ(entries[1].cmdLine, "again");
  // Both tasks are gone once their entries have returned.
  EXPECT_EQ(kernel::Tasks::system().count(), 0u);
  EXPECT_FALSE(runProgram("OTHER", ""));
}

int quiet(HINSTANCE, HINSTANCE, const char*, int) { return 0; }

TEST(ProgramStart, PutsTheProgramsMissingFilesBesideItAndKeepsThoseThere) {
  kernel::testing::ScratchDrive drive;
  resetPrograms();
  registerProgram("DEMO", quiet);
  registerProgramFile("DEMO", "DEMO.HLP", "help text");
  registerProgramFile("DEMO", "DEMO.DAT", "data");
  // This file is there before the first start and differs from the registered text, so it counts
  // as the user's.
  drive.write("WINDOWS/DEMO.DAT", "the user's own");
  EXPECT_EQ(runProgram("DEMO", ""), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help text");
  EXPECT_EQ(drive.read("WINDOWS/DEMO.DAT"), "the user's own");
  // A later start brings back a file that has gone.
  kernel::deleteFiles("C:\\WINDOWS\\DEMO.HLP");
  EXPECT_EQ(runProgram("DEMO", ""), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help text");
  resetPrograms();
}

// A newer version replaces the file an older one wrote, unless someone changed it since.
TEST(ProgramStart, ANewerVersionReplacesTheFilesNobodyChanged) {
  kernel::testing::ScratchDrive drive;
  // Plays one version of the program: the registry is emptied and filled with that version's help
  // text, while the drive stays as the start before left it.
  auto startVersion = [](const char* help) {
    resetPrograms();
    registerProgram("DEMO", quiet);
    registerProgramFile("DEMO", "DEMO.HLP", help);
    return runProgram("DEMO", "");
  };
  EXPECT_EQ(startVersion("help 1"), 0);
  EXPECT_EQ(startVersion("help 2"), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help 2");
  // This text is neither what the last start wrote nor what the next version ships, which is how a
  // change is noticed.
  drive.write("WINDOWS/DEMO.HLP", "help 2 with my notes");
  EXPECT_EQ(startVersion("help 3"), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help 2 with my notes");
  // Put back as shipped, it is the launcher's again.
  drive.write("WINDOWS/DEMO.HLP", "help 3");
  // This start finds its own text in place and takes the file over again, which lets the next
  // version replace it.
  EXPECT_EQ(startVersion("help 3"), 0);
  EXPECT_EQ(startVersion("help 4"), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help 4");
  resetPrograms();
}

// Before starts kept a record, an earlier version's file is known by its digest.
TEST(ProgramStart, AnEarlierVersionWrittenBeforeTheRecordIsReplaced) {
  kernel::testing::ScratchDrive drive;
  resetPrograms();
  registerProgram("DEMO", quiet);
  // The digests are those of older shipped texts. "help 1" matches the second one and is replaced;
  // "data 1, changed" does not match the digest of "data 1" and stays.
  registerProgramFile("DEMO", "DEMO.HLP", "help 2", {programFileDigest("help 0"), programFileDigest("help 1")});
  registerProgramFile("DEMO", "DEMO.DAT", "data 2", {programFileDigest("data 1")});
  drive.write("WINDOWS/DEMO.HLP", "help 1");
  drive.write("WINDOWS/DEMO.DAT", "data 1, changed");
  EXPECT_EQ(runProgram("DEMO", ""), 0);
  EXPECT_EQ(drive.read("WINDOWS/DEMO.HLP"), "help 2");
  EXPECT_EQ(drive.read("WINDOWS/DEMO.DAT"), "data 1, changed");
  resetPrograms();
}

}  // namespace
}  // namespace boot
