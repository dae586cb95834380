/*
 * Checks the Basic file and directory statements against a real temporary directory mapped as
 * drive C:, with no window system involved. Tests create files through std::filesystem and
 * std::ofstream, run the statement, and then look at the directory itself or at the error number.
 * Drives, tasks and open file numbers are shared by the process, so the fixture sets up the drives
 * before each test and closes files and resets the tasks after it.
 */
#include "forms/statements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "forms/runtime_error.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"

namespace forms {
namespace {

class StatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "WINDOWS");
    kernel::Drives::system().reset();
    kernel::Drives::system().map('C', root.string());
    kernel::Drives::system().setCurrentDirectory("C:\\");
  }
  void TearDown() override {
    // Without a number it closes what a test left open, such as number 3 in the first test, so the
    // next test finds its file numbers free.
    Close();
    kernel::Tasks::system().reset();
  }
  // Gives the number of the RuntimeError a statement raises, or 0 when it raises none. Other
  // exceptions pass through and fail the test.
  static int errorOf(const std::function<void()>& statement) {
    try {
      statement();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
  // Must stay above root, whose initializer reads the path from dir_.
  base::testing::TempDir dir_;
  std::filesystem::path root = dir_.path();
};

TEST_F(StatementsTest, SequentialFilesWriteAndReadLines) {
  int n = FreeFile();
  EXPECT_EQ(n, 1);
  OpenOutput("C:\\LIST.GLT", n);
  EXPECT_EQ(FreeFile(), 2);
  Print(n, "TESSIVOW,0");
  Print(n, "1,c:\\表\\ソ.bmp");
  Close(n);
  // Read in binary mode so that the CR LF written after each line stays visible.
  std::ifstream raw(root / "LIST.GLT", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_EQ(bytes, "TESSIVOW,0\r\n1,c:\\表\\ソ.bmp\r\n");

  OpenInput("c:\\list.glt", 3);
  EXPECT_FALSE(Eof(3));
  EXPECT_EQ(LineInput(3), "TESSIVOW,0");
  EXPECT_EQ(LineInput(3), "1,c:\\表\\ソ.bmp");
  EXPECT_TRUE(Eof(3));
  try {
    LineInput(3);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 62);
    EXPECT_EQ(e.text(), "ファイルの終わりを越えて入力しようとしました。");
  }
  // Number 3 is still open for input: opening it again gives 55, and printing to it gives 54.
  EXPECT_EQ(errorOf([] { OpenInput("C:\\LIST.GLT", 3); }), 55);
  EXPECT_EQ(errorOf([] { Print(3, "x"); }), 54);
  EXPECT_EQ(errorOf([] { LineInput(9); }), 52);
  EXPECT_EQ(errorOf([] { OpenInput("C:\\NONE.GLT", 4); }), 53);
  EXPECT_EQ(errorOf([] { OpenOutput("C:\\NODIR\\X.GLT", 4); }), 76);
}

TEST_F(StatementsTest, DrivesDirectoriesAndSearches) {
  ChDir("c:\\windows");
  EXPECT_EQ(CurDir(), "C:\\WINDOWS");
  EXPECT_EQ(CurDir("c"), "C:\\WINDOWS");
  EXPECT_EQ(errorOf([] { ChDir("C:\\NOPE"); }), 76);
  EXPECT_EQ(errorOf([] { ChDrive("a"); }), 71);
  EXPECT_EQ(errorOf([] { ChDrive("q"); }), 68);
  // The failed ChDir and ChDrive calls above left drive and directory as they were.
  EXPECT_EQ(CurDir(), "C:\\WINDOWS");
  // The file need not exist and its name keeps its case, but the directory has to exist: c:\nope
  // below gives 76.
  EXPECT_EQ(FullPath("cap.glt"), "C:\\WINDOWS\\cap.glt");
  EXPECT_EQ(FullPath("c:\\windows\\..\\WINDOWS\\.\\cap.glt"), "C:\\WINDOWS\\cap.glt");
  EXPECT_EQ(FullPath("..\\cap.glt"), "C:\\cap.glt");
  EXPECT_EQ(errorOf([] { FullPath("c:\\nope\\cap.glt"); }), 76);

  std::ofstream(root / "B.BMP") << "x";
  std::ofstream(root / "A.BMP") << "x";
  std::vector<std::string> names;
  // The first call starts the search, and calls without an argument continue it until an empty
  // name marks the end. The order of the names is not checked.
  for (std::string name = Dir("C:\\*.BMP"); !name.empty(); name = Dir()) names.push_back(name);
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(Dir("C:\\A.BMP"), "A.BMP");
  EXPECT_EQ(Dir("C:\\NONE.BMP"), "");
  // An existing directory without a match gives an empty name; only a bad path or drive is an
  // error.
  EXPECT_EQ(Dir("C:\\WINDOWS\\*.BMP"), "");
  EXPECT_EQ(errorOf([] { Shell("C:\\NOPAINT.EXE c:\\a.bmp"); }), 53);
}

TEST_F(StatementsTest, DirAndKillRaiseTheErrorsOfTheDirectorySearch) {
  std::ofstream(root / "A.BMP") << "x";
  kernel::Drives::system().setNoDisk('A');
  struct Case {
    const char* path;
    int error;
  };
  // Dir and Kill have to agree on each path. An unknown drive such as Q: gives 71 here, while
  // ChDrive reports 68 for it.
  const Case cases[] = {
      {"C:\\NOPE\\*.*", 76}, {"C:\\NOPE\\A.BMP", 76}, {"C:\\A.BMP\\X.BMP", 76},  // a file on the way is no directory
      {"A:\\*.*", 71},       {"Q:\\*.*", 71},         {"C:\\A|B.BMP", 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorOf([&] { Dir(c.path); }), c.error) << c.path;
    EXPECT_EQ(errorOf([&] { Kill(c.path); }), c.error) << c.path;
  }
  EXPECT_EQ(Dir(), "");  // a failed search leaves nothing to continue
  // Guards against Kill taking C:\A.BMP\X.BMP for the file A.BMP itself.
  EXPECT_TRUE(std::filesystem::exists(root / "A.BMP"));
}

TEST_F(StatementsTest, KillDeletesTheMatchingFilesOnly) {
  std::ofstream(root / "A.BMP") << "x";
  std::ofstream(root / "B.BMP") << "x";
  std::ofstream(root / "KEEP.TXT") << "x";
  std::filesystem::create_directories(root / "DIR.BMP");
  Kill("C:\\*.BMP");
  EXPECT_FALSE(std::filesystem::exists(root / "A.BMP"));
  EXPECT_FALSE(std::filesystem::exists(root / "B.BMP"));
  EXPECT_TRUE(std::filesystem::exists(root / "KEEP.TXT"));
  EXPECT_TRUE(std::filesystem::exists(root / "DIR.BMP"));
  // DIR.BMP still matches the pattern, but directories do not count as matches, so this is "not
  // found" and not a success.
  EXPECT_EQ(errorOf([] { Kill("C:\\*.BMP"); }), 53);
  EXPECT_EQ(errorOf([] { Kill("C:\\WINDOWS"); }), 53);

  std::ofstream(root / "LOCKED.TXT") << "x";
  // Leaves the file read-only, which Kill reports as 70 instead of deleting it.
  std::filesystem::permissions(root / "LOCKED.TXT", std::filesystem::perms::owner_read);
  EXPECT_EQ(errorOf([] { Kill("C:\\LOCKED.TXT"); }), 70);
  EXPECT_TRUE(std::filesystem::exists(root / "LOCKED.TXT"));
}

TEST_F(StatementsTest, DrivesAndDirectoriesAreThoseOfTheRunningTask) {
  std::ofstream(root / "ROOT.BMP") << "x";
  std::ofstream(root / "WINDOWS" / "WIN.BMP") << "x";
  kernel::Tasks::system().start("DEMO");  // starts in C:\WINDOWS; task 0 stays in the root
  EXPECT_EQ(CurDir(), "C:\\WINDOWS");
  // A name without a directory is looked up in the running task's current one, so WIN.BMP is found
  // and ROOT.BMP is not.
  EXPECT_EQ(Dir("*.BMP"), "WIN.BMP");
  OpenOutput("NEW.TXT", 1);
  Close(1);
  EXPECT_TRUE(std::filesystem::exists(root / "WINDOWS" / "NEW.TXT"));
  Kill("NEW.TXT");
  EXPECT_FALSE(std::filesystem::exists(root / "WINDOWS" / "NEW.TXT"));
  ChDir("C:\\");
  EXPECT_EQ(Dir("*.BMP"), "ROOT.BMP");
  EXPECT_EQ(kernel::Drives::system().currentDirectory('C', 0).toString(), "C:\\");
  // With both tasks in the root, the check above could not tell them apart. Moving DEMO back to
  // C:\WINDOWS shows that task 0 keeps a directory of its own.
  ChDir("C:\\WINDOWS");
  EXPECT_EQ(kernel::Drives::system().currentDirectory('C', 0).toString(), "C:\\");
}

}  // namespace
}  // namespace forms
