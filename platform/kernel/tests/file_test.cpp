/*
 * Runs File and the whole-file functions on temporary drives and compares the errors they return
 * with the bytes and names left on the host. A file opened for writing replaces the old one only
 * when it is closed without error, so the tests close it before they look at the host.
 * Drives::system() and FileFaults::system() are shared by the whole process: a mapping or an
 * injected fault acts on each later call until it is changed.
 */
#include "platform/kernel/file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/kernel/profile.h"
#include "platform/kernel/tests/read_only_mount.h"
#include "platform/kernel/tests/temp_drives.h"

namespace kernel {
namespace {

// Maps the standard drives before each test, so C and D are ready from its first line.
class FileTest : public testing::TempDrives {
 protected:
  void SetUp() override {
    TempDrives::SetUp();
    mapStandardDrives();
  }

  // Names in a host directory, to see that no temporary file stays behind.
  std::vector<std::string> hostNames(const std::string& dir) const {
    std::vector<std::string> out;
    DIR* d = ::opendir(dir.c_str());
    // If the directory could not be opened, d is null and the loop ends at once, giving an empty
    // list.
    while (dirent* e = d ? ::readdir(d) : nullptr) {
      std::string name = e->d_name;
      if (name != "." && name != "..") out.push_back(name);
    }
    if (d) ::closedir(d);
    // readdir promises no order, so the names are sorted to compare with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(FileTest, WritesCrLfLinesAndReadsThemBack) {
  File out;
  ASSERT_EQ(out.open("C:\\WINDOWS\\表.glt", FileMode::Write), DosError::None);
  EXPECT_EQ(out.writeLine("TESSIVOW,0"), DosError::None);
  EXPECT_EQ(out.writeLine("1,c:\\ソフト\\貼.bmp"), DosError::None);
  ASSERT_EQ(out.close(), DosError::None);
  EXPECT_EQ(readHost(host("c/Windows/表.glt")), "TESSIVOW,0\r\n1,c:\\ソフト\\貼.bmp\r\n");

  File in;
  ASSERT_EQ(in.open("c:\\windows\\表.GLT", FileMode::Read), DosError::None);
  std::string line;
  EXPECT_EQ(in.readLine(line), DosError::None);
  EXPECT_EQ(line, "TESSIVOW,0");
  EXPECT_EQ(in.readLine(line), DosError::None);
  EXPECT_EQ(line, "1,c:\\ソフト\\貼.bmp");
  // True as soon as the last line is taken, before any read has failed, so a loop may test it
  // first.
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.readLine(line), DosError::EndOfFile);
}

TEST_F(FileTest, ReadsLfLinesAndAFinalLineWithoutEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A final line end does not begin another, empty line, and an empty file has no lines. A CR is
  // dropped only directly before LF; elsewhere it belongs to the text.
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"\r\n\nx", {"", "", "x"}},
      {"only", {"only"}},
      {"", {}},
      {"cr\rinside\r\n", {"cr\rinside"}},
  };
  for (const Case& c : cases) {
    writeHost(host("c/t.txt"), c.bytes);
    File in;
    ASSERT_EQ(in.open("C:\\T.TXT", FileMode::Read), DosError::None);
    // The loop stops at the first result other than None, so a last line without an end must
    // itself return None, and only the call after it may report the end.
    std::vector<std::string> lines;
    std::string line;
    while (in.readLine(line) == DosError::None) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

TEST_F(FileTest, AppendsAtTheEndAndCreatesWhenMissing) {
  // The first round creates the file, the second finds it and adds to it.
  for (int i = 0; i < 2; ++i) {
    File f;
    ASSERT_EQ(f.open("d:\\log.txt", FileMode::Append), DosError::None);
    EXPECT_EQ(f.writeLine("line"), DosError::None);
    EXPECT_EQ(f.close(), DosError::None);
  }
  EXPECT_EQ(readHost(host("d/log.txt")), "line\r\nline\r\n");
}

TEST_F(FileTest, FailuresCarryTheRunTimeErrorAndItsText) {
  makeDir("c/Windows/Sub");
  struct Case {
    const char* path;
    FileMode mode;
    DosError error;
    int number;
    const char* text;
  };
  // The first two differ in what is missing: the file in an existing folder gives 53, the folder
  // itself 76. The fourth names an existing directory, which cannot be opened for writing.
  const Case cases[] = {
      {"c:\\windows\\none.txt", FileMode::Read, DosError::FileNotFound, 53, "ファイルが見つかりません。"},
      {"c:\\nodir\\x.txt", FileMode::Write, DosError::PathNotFound, 76, "パスが見つかりません。"},
      {"a:\\x.txt", FileMode::Read, DosError::NotReady, 71, "ディスクの準備ができていません。"},
      {"c:\\windows\\sub", FileMode::Write, DosError::CannotMake, 75, "パス名が無効です。"},
      {"c:\\a|b.txt", FileMode::Write, DosError::InvalidName, 52, "ファイル名または番号が不正です。"},
  };
  for (const Case& c : cases) {
    File f;
    EXPECT_EQ(f.open(c.path, c.mode), c.error) << c.path;
    EXPECT_FALSE(f.isOpen());
    RuntimeError rt = runtimeErrorFor(c.error);
    EXPECT_EQ(rt.number, c.number) << c.path;
    EXPECT_EQ(rt.text, c.text) << c.path;
  }
  // These errors do not come up in the table, so their numbers and texts are checked directly.
  EXPECT_EQ(runtimeErrorFor(DosError::DiskFull).text, "ディスクがいっぱいです。");
  EXPECT_EQ(runtimeErrorFor(DosError::AccessDenied).number, 70);
  EXPECT_EQ(runtimeErrorFor(DosError::NotAFile).text, "デバイスが使用できません。");
  EXPECT_EQ(runtimeErrorFor(DosError::TooLarge).text, "メモリが不足しています。");
  EXPECT_EQ(runtimeErrorText(57), "デバイス I/O エラーです。");
  // An unknown number gives an empty text, not a substitute message.
  EXPECT_EQ(runtimeErrorText(9999), "");
}

TEST_F(FileTest, LinesAreReadAsFarAsAskedAndNoLongerThanTheLimit) {
  // 3 GB on paper: two lines, then zeros without a line end.
  writeHost(host("c/huge.glt"), "first\r\nsecond\n");
  // Extends the file without writing the data: what follows the two lines reads as zeros. The size
  // is above 2,147,483,647, so it would not fit a signed 32-bit number.
  ASSERT_EQ(::truncate(host("c/huge.glt").c_str(), 3'000'000'000), 0);
  File f;
  ASSERT_EQ(f.open("c:\\huge.glt", FileMode::Read), DosError::None);
  EXPECT_EQ(f.size(), 3'000'000'000u);
  std::string line;
  ASSERT_EQ(f.readLine(line), DosError::None);
  EXPECT_EQ(line, "first");
  ASSERT_EQ(f.readLine(line), DosError::None);
  EXPECT_EQ(line, "second");
  EXPECT_FALSE(f.atEnd());
  // The read gives up at the limit instead of taking in the rest of the file, and hands back no
  // partial line.
  EXPECT_EQ(f.readLine(line), DosError::TooLarge);
  EXPECT_EQ(line, "");

  // A line of exactly the limit is read; one byte more is refused.
  for (std::size_t length : {File::MaxLineLength, File::MaxLineLength + 1}) {
    // The limit counts the text alone: the CR LF after it is not included.
    writeHost(host("c/long.txt"), std::string(length, 'x') + "\r\nnext");
    // Opens f while it still holds the previous file, which open has to let go.
    ASSERT_EQ(f.open("c:\\long.txt", FileMode::Read), DosError::None);
    EXPECT_EQ(f.readLine(line), length > File::MaxLineLength ? DosError::TooLarge : DosError::None) << length;
    EXPECT_EQ(line.size(), length > File::MaxLineLength ? 0u : length);
  }
  ASSERT_EQ(f.readLine(line), DosError::TooLarge);  // it stays unreadable
  f.close();
  writeHost(host("c/long.txt"), std::string(File::MaxLineLength, 'x') + "\r\nnext");
  ASSERT_EQ(f.open("c:\\long.txt", FileMode::Read), DosError::None);
  ASSERT_EQ(f.readLine(line), DosError::None);
  // After a line of full length the reader must stand just past its CR LF, or this would return an
  // empty line instead of "next".
  ASSERT_EQ(f.readLine(line), DosError::None);
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(f.atEnd());
  EXPECT_EQ(f.readLine(line), DosError::EndOfFile);
}

TEST_F(FileTest, PipesAndDevicesAreRefusedWithoutWaiting) {
  // Opening the pipe would wait for a writer; reading the device would never end.
  ASSERT_EQ(::mkfifo(host("c/Windows/pipe.glt").c_str(), 0666), 0);
  // Makes the host's /dev/zero visible as e:\zero. The kind of file has to be found out before any
  // waiting open, so a mistake here may show as a test that hangs.
  Drives::system().map('E', "/dev");
  for (const char* path : {"c:\\windows\\pipe.glt", "e:\\zero"}) {
    for (FileMode mode : {FileMode::Read, FileMode::Append}) {
      File f;
      EXPECT_EQ(f.open(path, mode), DosError::NotAFile) << path;
      EXPECT_FALSE(f.isOpen());
    }
  }
}

TEST_F(FileTest, AFullDiskWhileReplacingKeepsTheOldFile) {
  writeHost(host("c/Windows/tessivow.ini"), "[Tessivo]\r\nold=1\r\n");
  // Lets five bytes through. "[Tessivo]" with its line end takes 11, so the very first line fails.
  FileFaults::system().failAfterBytes(5);
  File f;
  ASSERT_EQ(f.open("C:\\WINDOWS\\TESSIVOW.INI", FileMode::Write), DosError::None);
  EXPECT_EQ(f.writeLine("[Tessivo]"), DosError::DiskFull);
  // The error sticks: later writes and close report it too, so a caller that checks only close
  // still learns of it.
  EXPECT_EQ(f.writeLine("new=1"), DosError::DiskFull);
  EXPECT_EQ(f.close(), DosError::DiskFull);
  EXPECT_EQ(readHost(host("c/Windows/tessivow.ini")), "[Tessivo]\r\nold=1\r\n");
  // The unfinished replacement must be gone as well.
  EXPECT_EQ(hostNames(host("c/Windows")), (std::vector<std::string>{"tessivow.ini"}));

  EXPECT_EQ(replaceWholeFile("c:\\windows\\tessivow.ini", "[Tessivo]\r\nnew=1\r\n"), DosError::DiskFull);
  EXPECT_EQ(readHost(host("c/Windows/tessivow.ini")), "[Tessivo]\r\nold=1\r\n");
  EXPECT_EQ(hostNames(host("c/Windows")), (std::vector<std::string>{"tessivow.ini"}));

  // The fault stays set until it is reset, and the next replacement would fail too.
  FileFaults::system().reset();
  EXPECT_EQ(replaceWholeFile("c:\\windows\\tessivow.ini", "[Tessivo]\r\nnew=1\r\n"), DosError::None);
  std::string bytes;
  EXPECT_EQ(readWholeFile("c:\\windows\\TESSIVOW.INI", bytes), DosError::None);
  EXPECT_EQ(bytes, "[Tessivo]\r\nnew=1\r\n");
}

TEST_F(FileTest, ReadOnlyFilesAreNeitherReplacedNorAppended) {
  writeHost(host("c/ro.ini"), "old");
  ASSERT_EQ(::chmod(host("c/ro.ini").c_str(), 0444), 0);
  // On the host, replacing or deleting a name needs write permission on the directory, not on the
  // file, so the file's own mode has to be checked for this to be refused.
  EXPECT_EQ(replaceWholeFile("c:\\ro.ini", "new"), DosError::AccessDenied);
  File f;
  EXPECT_EQ(f.open("c:\\ro.ini", FileMode::Append), DosError::AccessDenied);
  EXPECT_EQ(readHost(host("c/ro.ini")), "old");
  EXPECT_EQ(deleteFiles("c:\\ro.ini"), DosError::AccessDenied);
}

TEST_F(FileTest, WritesToAReadOnlyMediumFailAsWriteProtected) {
  makeDir("e");
  // The first function fills the folder while it can still be written, the second runs once it is
  // read-only. The outcome comes back as a number, 0 for success.
  int failed = testing::inReadOnlyMount(
      host("e"), [&] { writeHost(host("e/old.ini"), "old"); },
      [&] {
        Drives::system().map('E', host("e"));
        File append;
        // The initialisers run in order, so all five writes are tried before any result is looked
        // at.
        const DosError results[] = {
            replaceWholeFile("e:\\old.ini", "new"),
            replaceWholeFile("e:\\new.ini", "new"),
            append.open("e:\\old.ini", FileMode::Append),
            deleteFiles("e:\\old.ini"),
            makeDirectory("e:\\dir"),
        };
        for (std::size_t i = 0; i < std::size(results); ++i) {
          // One is added so that a failure of the first entry is not taken for 0, success: the
          // append, at index 2, returns 3.
          if (results[i] != DosError::WriteProtected) return static_cast<int>(i) + 1;
        }
        // The profile call reports only success or failure, so the reason is asked for separately.
        if (WritePrivateProfileString("s", "k", "v", "E:\\OLD.INI") ||
            lastProfileWriteError() != DosError::WriteProtected)
          return 98;
        return readHost(host("e/old.ini")) == "old" ? 0 : 99;
      });
  // Tested first, so that a system without such mounts skips the test and does not fail it.
  if (failed == testing::kNoReadOnlyMount) GTEST_SKIP() << "no user and mount namespaces for a read-only mount";
  EXPECT_EQ(failed, 0) << "the write that did not fail as write-protected";
}

TEST_F(FileTest, ReplacingKeepsTheFilesPermissions) {
  writeHost(host("c/x.txt"), "old");
  // The new contents arrive in a new file, which has to be given the old mode or it would keep the
  // one it was created with.
  ASSERT_EQ(::chmod(host("c/x.txt").c_str(), 0640), 0);
  EXPECT_EQ(replaceWholeFile("c:\\x.txt", "new"), DosError::None);
  struct stat st {};
  ASSERT_EQ(::stat(host("c/x.txt").c_str(), &st), 0);
  // The mask removes the file type, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileTest, DeletesByPatternAndManagesDirectories) {
  writeHost(host("d/a.bmp"), "");
  writeHost(host("d/B.BMP"), "");
  writeHost(host("d/c.txt"), "");
  EXPECT_TRUE(fileExists("d:\\A.BMP"));
  EXPECT_FALSE(fileExists("d:\\"));
  // The pattern ignores case, so B.BMP goes too.
  EXPECT_EQ(deleteFiles("d:\\*.bmp"), DosError::None);
  EXPECT_EQ(hostNames(host("d")), (std::vector<std::string>{"c.txt"}));
  // A pattern that matches nothing is an error, not an empty success.
  EXPECT_EQ(deleteFiles("d:\\*.bmp"), DosError::FileNotFound);

  EXPECT_EQ(makeDirectory("d:\\新規"), DosError::None);
  EXPECT_TRUE(hostExists(host("d/新規")));
  EXPECT_EQ(makeDirectory("d:\\新規"), DosError::CannotMake);
  EXPECT_EQ(renamePath("d:\\c.txt", "d:\\新規\\c2.txt"), DosError::None);
  // Refused because the drives differ, although both folders lie in the same temporary tree on the
  // host.
  EXPECT_EQ(renamePath("d:\\新規\\c2.txt", "c:\\c2.txt"), DosError::NotSameDevice);
  // A directory must be emptied first, and removing it a second time finds no path.
  EXPECT_EQ(removeDirectory("d:\\新規"), DosError::DirectoryNotEmpty);
  EXPECT_EQ(deleteFiles("d:\\新規\\c2.txt"), DosError::None);
  EXPECT_EQ(removeDirectory("d:\\新規"), DosError::None);
  EXPECT_EQ(removeDirectory("d:\\新規"), DosError::PathNotFound);
}

}  // namespace
}  // namespace kernel
