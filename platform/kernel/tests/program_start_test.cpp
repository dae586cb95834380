/*
 * Runs WinExec for real against small shell scripts placed on a scratch drive C:. A recorder
 * script writes what it was given to ARGS.TXT, and each test of a successful start compares that
 * file with the arguments and working directory expected. The failure test needs no output and
 * checks only the returned codes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/kernel/profile.h"
#include "platform/kernel/program_start.h"
#include "platform/kernel/tests/scratch_drive.h"

namespace {

using kernel::testing::ScratchDrive;

// A host program on the drive that writes its arguments and working
// directory, one a line, to ARGS.TXT at the drive's root.
void installRecorder(const ScratchDrive& drive, const std::string& relative) {
  // "$@" in quotes keeps each argument whole, even an empty one, and the braces send the arguments
  // and the final pwd into one file.
  drive.write(relative, "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > '" +
                            drive.host("ARGS.TXT") + "'\n");
  chmod(drive.host(relative).c_str(), 0755);
}

// Each test gets a new drive holding a recorder as Tools/paint and one existing bitmap. The run
// method waits for the started program to finish before reading ARGS.TXT, as the file could
// otherwise be missing or half written.
class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir(drive.host("Tools").c_str(), 0755);
    installRecorder(drive, "Tools/paint");
    drive.write("WINDOWS/LEAVES.BMP", "BM");
  }
  std::string run(const char* cmdLine) {
    // WinExec reports success by a value above 31; lower values are error codes.
    EXPECT_GT(WinExec(cmdLine, 1), 31u) << cmdLine;
    kernel::waitForStartedPrograms();
    return drive.read("ARGS.TXT");
  }
  ScratchDrive drive;
};

TEST_F(ProgramStart, DosPathArgumentsReachTheProgramAsHostPaths) {
  // LEAVES.BMP takes the spelling it has on the host, NEW.BMP is translated though no such file
  // exists, and the two blanks between them make no empty argument.
  EXPECT_EQ(run("c:\\tools\\PAINT c:\\windows\\leaves.bmp  C:\\WINDOWS\\NEW.BMP plain"),
            drive.host("WINDOWS/LEAVES.BMP") + "\n" + drive.host("WINDOWS/NEW.BMP") + "\nplain\n" +
                drive.host("WINDOWS") + "\n");
}

TEST_F(ProgramStart, AQuotedStretchHoldsItsBlanksAndLosesItsQuotes) {
  mkdir(drive.host("Tools/sub dir").c_str(), 0755);
  // Quotes may open within a word, so a" "b is the one argument "a b". An empty pair gives an
  // empty argument, and a quote left open runs to the end of the line.
  EXPECT_EQ(run("\"c:\\tools\\paint\" \"c:\\tools\\sub dir\\y.bmp\" a\" \"b \"\" \"open end"),
            drive.host("Tools/sub dir/y.bmp") + "\na b\n\nopen end\n" + drive.host("WINDOWS") + "\n");
}

// The program started reads what this one has written to its profiles.
TEST_F(ProgramStart, HeldProfileWritesReachTheDiskBeforeTheProgramStarts) {
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "C:\\SHARED.INI"));
  drive.write("Tools/reader", "#!/bin/sh\ncat '" + drive.host("SHARED.INI") + "' > '" + drive.host("ARGS.TXT") + "'\n");
  chmod(drive.host("Tools/reader").c_str(), 0755);
  EXPECT_EQ(run("C:\\TOOLS\\READER"), "[s]\r\nk=v\r\n");
}

TEST_F(ProgramStart, NothingInTheLineReachesAShell) {
  mkdir(drive.host("victim").c_str(), 0755);
  EXPECT_EQ(run("C:\\TOOLS\\PAINT x; rm -rf victim $(touch pwned) `touch pwned` | &&"),
            "x;\nrm\n-rf\nvictim\n$(touch\npwned)\n`touch\npwned`\n|\n&&\n" + drive.host("WINDOWS") + "\n");
  EXPECT_TRUE(drive.exists("victim"));
  // The programs start in the Windows directory, so a touch that had been carried out would have
  // left its file there.
  EXPECT_FALSE(drive.exists("WINDOWS/pwned"));
}

TEST_F(ProgramStart, ProgramsWithoutADirectoryAreFoundInTheWindowsDirectory) {
  // The name has neither the extension nor the case of the file: "view" still finds VIEW.EXE.
  installRecorder(drive, "WINDOWS/VIEW.EXE");
  EXPECT_EQ(run("view one"), "one\n" + drive.host("WINDOWS") + "\n");
}

TEST_F(ProgramStart, FailuresGiveTheOriginalResults) {
  drive.write("Tools/readme.txt", "text");
  // 2 stands for a missing file, 3 for a missing directory or drive, and 11 for a file that is
  // there but is no program. A directory named as the program counts as a missing file.
  struct Case {
    const char* cmdLine;
    UINT expected;
  } cases[] = {
      {"", 2},
      {"   ", 2},
      {"C:\\TOOLS\\NONE arg", 2},
      {"nowhere", 2},
      {"C:\\NODIR\\PAINT", 3},
      {"A:\\PAINT", 3},  // a drive without a disk
      {"Q:\\PAINT", 3},  // an unmapped drive
      {"C:\\TOOLS", 2},
      {"C:\\TOOLS\\README.TXT", 11},
  };
  for (const auto& c : cases) EXPECT_EQ(WinExec(c.cmdLine, 1), c.expected) << c.cmdLine;
  EXPECT_EQ(WinExec(nullptr, 1), 2u);
}

}  // namespace
