#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/dir_search.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/program_start.h"
#include "platform/kernel/tests/read_only_mount.h"
#include "platform/kernel/tests/scratch_drive.h"

namespace {

using kernel::testing::ScratchDrive;

std::string getString(const char* section, const char* key, const char* def, int size, const char* file) {
  std::string buffer(static_cast<std::size_t>(size) + 4, '#');
  int n = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
  EXPECT_EQ(buffer[static_cast<std::size_t>(n)], '\0');
  return buffer.substr(0, static_cast<std::size_t>(n));
}

TEST(Profile, ReadsFromTheWindowsDirectoryWithDefaultsAndBufferLimits) {
  ScratchDrive drive;
  drive.write("WINDOWS/TESSIVOW.INI", "[Tessivo]\r\nName=  アイウ  \r\nEmpty=\r\n");
  struct Case {
    const char* key;
    const char* def;
    int size;
    const char* expected;
  } cases[] = {
      {"name", "", 128, "アイウ"},
      {"NAME", "", 6, "アイ"},  // 5 bytes of room: the third character does not fit
      {"Name", "", 4, "ア"},    // 3 bytes: never half of "イ"
      {"Name", "", 1, ""},
      {"Empty", "x", 128, ""},
      {"Missing", "default", 128, "default"},
      {"Missing", "default", 4, "def"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(getString("tessivo", c.key, c.def, c.size, "TESSIVOW.INI"), c.expected) << c.key << " " << c.size;
  }
  EXPECT_EQ(getString("Tessivo", "Name", "none", 128, "OTHER.INI"), "none");  // a missing file
  EXPECT_EQ(getString("Tessivo", "Name", "none", 128, "C:\\NODIR\\X.INI"), "none");
}

TEST(Profile, ReadsLeadingDecimalNumbers) {
  ScratchDrive drive;
  drive.write("WINDOWS/N.INI", "[n]\r\nten= 10\r\nminus=-1\r\nblanks=   -7\r\ntail=12abc\r\nword=abc\r\nempty=\r\n");
  struct Case {
    const char* key;
    int def;
    std::int16_t expected;
  } cases[] = {
      {"TEN", 5, 10}, {"minus", 5, -1}, {"blanks", 5, -7}, {"tail", 5, 12},
      {"word", 5, 0}, {"empty", 5, 5},  {"missing", 5, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::int16_t>(GetPrivateProfileInt("N", c.key, c.def, "n.ini")), c.expected) << c.key;
  }
}

TEST(Profile, WritingCreatesTheFileAndKeepsCommentsAndOrder) {
  ScratchDrive drive;
  EXPECT_TRUE(WritePrivateProfileString("Tessivo", "MainPos", "1230,885", "TESSIVOW.INI"));
  EXPECT_TRUE(WritePrivateProfileString("Tessivo", "MainWindowState", " 0", "TESSIVOW.INI"));
  kernel::flushHeldWrites();
  EXPECT_EQ(drive.read("WINDOWS/TESSIVOW.INI"), "[Tessivo]\r\nMainPos=1230,885\r\nMainWindowState= 0\r\n");

  drive.write("WINDOWS/WIN.INI", "; system\r\n[windows]\r\nload=\r\n\r\n[Desktop]\r\nPattern=(None)\r\n");
  EXPECT_TRUE(WriteProfileString("desktop", "TileWallpaper", "1"));
  EXPECT_TRUE(WriteProfileString("Desktop", "PATTERN", "(なし)"));
  kernel::flushHeldWrites();
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"),
            "; system\r\n[windows]\r\nload=\r\n\r\n[Desktop]\r\nPattern=(なし)\r\nTileWallpaper=1\r\n");
  EXPECT_EQ(GetProfileInt("DESKTOP", "tilewallpaper", 0), 1u);

  // NULL value removes the key, NULL key the section.
  EXPECT_TRUE(WriteProfileString("Desktop", "Pattern", nullptr));
  EXPECT_TRUE(WriteProfileString("windows", nullptr, nullptr));
  kernel::flushHeldWrites();
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), "; system\r\n[Desktop]\r\nTileWallpaper=1\r\n");

  // Removing from a file that is not there creates nothing.
  EXPECT_TRUE(WritePrivateProfileString("a", "b", nullptr, "GONE.INI"));
  kernel::flushHeldWrites();
  EXPECT_FALSE(drive.exists("WINDOWS/GONE.INI"));
}

TEST(Profile, NamesEndingInHalfACharacterAreRefusedByWrites) {
  ScratchDrive drive;
  const std::string before = "[s]\r\nk=1\r\n";
  drive.write("WINDOWS/H.INI", before);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"s\x83", "k", "v"},  // the "]" of its line would be taken for a trail byte
      {"s", "k\x83", "v"},  // and so would the "="
      {"s\x83", "k", nullptr}, {"s\x83", nullptr, nullptr}, {"s", "k\x83", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "H.INI")) << c.section << " " << c.key;
    EXPECT_EQ(getString(c.section, c.key ? c.key : "k", "none", 16, "H.INI"), "none");
  }
  EXPECT_EQ(drive.read("WINDOWS/H.INI"), before);
  // A whole double-byte character at the end is an ordinary name.
  EXPECT_TRUE(WritePrivateProfileString("sソ", "kソ", "v", "H.INI"));
  EXPECT_EQ(getString("sソ", "kソ", "none", 16, "H.INI"), "v");
}

TEST(Profile, FilesWithADirectoryAreTakenAsNamed) {
  ScratchDrive drive;
  mkdir(drive.host("DATA").c_str(), 0755);
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "C:\\DATA\\MY.INI"));
  kernel::flushHeldWrites();
  EXPECT_EQ(drive.read("DATA/MY.INI"), "[s]\r\nk=v\r\n");
  EXPECT_EQ(getString("S", "K", "", 16, "c:\\data\\my.ini"), "v");
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\NODIR\\MY.INI"));
}

// Keys written one after another reach the disk as one rewrite at the next
// flush; until then every reader in the process, through the profile calls or
// the file calls, sees them all.
TEST(Profile, WritesAreHeldUntilAFlushAndReadersSeeThemAtOnce) {
  ScratchDrive drive;
  const std::string before = "[Desktop]\r\nWallpaper=(なし)\r\n";
  drive.write("WINDOWS/WIN.INI", before);
  struct stat original {};
  stat(drive.host("WINDOWS/WIN.INI").c_str(), &original);
  EXPECT_TRUE(WriteProfileString("Desktop", "TileWallpaper", "1"));
  EXPECT_TRUE(WriteProfileString("Desktop", "Wallpaper", "C:\\A.BMP"));
  EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), before);
  EXPECT_EQ(getString("desktop", "wallpaper", "", 64, "WIN.INI"), "C:\\A.BMP");
  EXPECT_EQ(GetProfileInt("Desktop", "TileWallpaper", 0), 1u);

  const std::string after = "[Desktop]\r\nWallpaper=C:\\A.BMP\r\nTileWallpaper=1\r\n";
  std::string read;
  ASSERT_EQ(kernel::readWholeFile("C:\\WINDOWS\\WIN.INI", read), kernel::DosError::None);
  EXPECT_EQ(read, after);
  struct stat replaced {};
  stat(drive.host("WINDOWS/WIN.INI").c_str(), &replaced);
  EXPECT_NE(replaced.st_ino, original.st_ino);  // replaced whole, not written in place

  // A file that does not exist yet is there for readers at once too; all three NULL write it.
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "v", "NEW.INI"));
  EXPECT_FALSE(drive.exists("WINDOWS/NEW.INI"));
  EXPECT_TRUE(kernel::fileExists("C:\\WINDOWS\\NEW.INI"));
  EXPECT_EQ(drive.read("WINDOWS/NEW.INI"), "[s]\r\nk=v\r\n");
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "w", "NEW.INI"));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "NEW.INI"));
  EXPECT_EQ(drive.read("WINDOWS/NEW.INI"), "[s]\r\nk=w\r\n");
}

// SIGTERM in the middle of a change ends the process once the change is on
// disk, also while a thread watches a started program (it never takes one).
TEST(Profile, AnEndingSignalWaitsForTheHeldWrites) {
  for (bool watching : {false, true}) {
    SCOPED_TRACE(watching ? "a program is watched" : "no other thread");
    ScratchDrive drive;
    drive.write("WAIT.EXE", "#!/bin/sh\nsleep 1\n");
    chmod(drive.host("WAIT.EXE").c_str(), 0755);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (watching && WinExec("C:\\WAIT.EXE", 1) <= 31) _exit(2);
      WriteProfileString("Desktop", "TileWallpaper", "1");
      kill(getpid(), SIGTERM);
      WriteProfileString("Desktop", "Wallpaper", "C:\\A.BMP");
      kernel::flushHeldWrites();
      _exit(0);  // not reached: the signal ends the process when the writes are done
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), "[Desktop]\r\nTileWallpaper=1\r\nWallpaper=C:\\A.BMP\r\n");
  }
}

bool endingSignalsBlocked() {
  sigset_t now;
  pthread_sigmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, SIGTERM) == 1 && sigismember(&now, SIGINT) == 1 && sigismember(&now, SIGHUP) == 1;
}

// Held writes keep the ending signals waiting; whatever flush empties them gives the signals back.
TEST(Profile, EveryFlushThatEmptiesTheHeldWritesGivesTheEndingSignalsBack) {
  const std::pair<const char*, std::function<void(ScratchDrive&)>> flushes[] = {
      {"all", [](ScratchDrive&) { kernel::flushHeldWrites(); }},
      {"the file alone", [](ScratchDrive& d) { kernel::flushHeldWrite(d.host("WINDOWS/WIN.INI")); }},
      {"a write of all three NULL", [](ScratchDrive&) { WriteProfileString(nullptr, nullptr, nullptr); }},
      {"a search", [](ScratchDrive&) { kernel::searchDirectory("C:\\*.*", 0, kernel::currentTaskId()); }},
      {"an open of the file", [](ScratchDrive&) {
         kernel::File file;
         file.open("C:\\WINDOWS\\WIN.INI", kernel::FileMode::Read, kernel::currentTaskId());
       }}};
  for (const auto& [kind, flush] : flushes) {
    SCOPED_TRACE(kind);
    ScratchDrive drive;
    ASSERT_FALSE(endingSignalsBlocked());
    WriteProfileString("Desktop", "TileWallpaper", "1");
    EXPECT_TRUE(endingSignalsBlocked());
    flush(drive);
    EXPECT_EQ(drive.read("WINDOWS/WIN.INI"), "[Desktop]\r\nTileWallpaper=1\r\n");
    EXPECT_FALSE(endingSignalsBlocked());
  }
  // Two files held: the first one's flush keeps them waiting for the second.
  ScratchDrive drive;
  WriteProfileString("Desktop", "TileWallpaper", "1");
  WritePrivateProfileString("s", "k", "v", "OTHER.INI");
  kernel::flushHeldWrite(drive.host("WINDOWS/WIN.INI"));
  EXPECT_TRUE(endingSignalsBlocked());
  kernel::flushHeldWrite(drive.host("WINDOWS/OTHER.INI"));
  EXPECT_FALSE(endingSignalsBlocked());
}

// A file that exists only as a held write is there for every reader: an open,
// a directory search and the list box's listing.
TEST(Profile, AHeldNewFileIsSeenByEveryReaderBeforeAnyFlush) {
  const std::pair<const char*, std::function<bool()>> readers[] = {
      {"open",
       [] {
         kernel::File file;
         std::string line;
         return file.open("C:\\WINDOWS\\NEW.INI", kernel::FileMode::Read, kernel::currentTaskId()) ==
                    kernel::DosError::None &&
                file.readLine(line) == kernel::DosError::None && line == "[s]";
       }},
      {"search",
       [] {
         kernel::DirSearch found = kernel::searchDirectory("C:\\WINDOWS\\*.INI", 0, kernel::currentTaskId());
         return found.entries.size() == 1 && found.entries[0].name == "NEW.INI";
       }},
      {"listing", [] {
         kernel::DirListing listing = kernel::listDirectory("C:\\WINDOWS\\*.INI", 0, kernel::currentTaskId());
         return listing.lines == std::vector<std::string>{"new.ini"};
       }}};
  for (const auto& [reader, sees] : readers) {
    SCOPED_TRACE(reader);
    ScratchDrive drive;
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "NEW.INI"));
    ASSERT_FALSE(drive.exists("WINDOWS/NEW.INI"));
    EXPECT_TRUE(sees());
  }
}

// No room for the new file beside the old: the write is refused at once, not lost at the flush.
TEST(Profile, AHeldWriteIsRefusedOnAFullDisk) {
  base::testing::TempDir dir;
  const std::string windows = dir / "WINDOWS";
  mkdir(windows.c_str(), 0755);
  const std::string before = "[s]\r\nk=v\r\n";
  int result = kernel::testing::inFullMount(
      windows, [&] { std::ofstream(windows + "/FULL.INI", std::ios::binary) << before; },
      [&] {
        kernel::Drives::system().reset();
        kernel::Drives::system().map('C', dir.path());
        kernel::WindowsDirectory::system().reset();
        if (WritePrivateProfileString("s", "k", std::string(8192, 'w').c_str(), "FULL.INI")) return 1;
        if (kernel::lastProfileWriteError() != kernel::DosError::DiskFull) return 2;
        if (getString("s", "k", "", 16, "FULL.INI") != "v") return 3;
        kernel::flushHeldWrites();
        std::ifstream in(windows + "/FULL.INI", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}) == before ? 0 : 4;
      });
  if (result == kernel::testing::kNoReadOnlyMount) GTEST_SKIP() << "no user and mount namespaces for a mount";
  EXPECT_EQ(result, 0) << "1 the write succeeded, 2 another error, 3 readers see it, 4 the file changed";
}

TEST(Profile, ReadOnlyFileKeepsItsValuesAndTheWriteFails) {
  ScratchDrive drive;
  const std::string before = "[Tessivo]\r\nMainPos=1,2\r\n";
  drive.write("WINDOWS/TESSIVOW.INI", before);
  chmod(drive.host("WINDOWS/TESSIVOW.INI").c_str(), 0444);
  EXPECT_FALSE(WritePrivateProfileString("Tessivo", "MainPos", "3,4", "TESSIVOW.INI"));
  EXPECT_FALSE(WritePrivateProfileString("Tessivo", "New", "x", "TESSIVOW.INI"));
  EXPECT_EQ(kernel::lastProfileWriteError(), kernel::DosError::AccessDenied);
  EXPECT_EQ(drive.read("WINDOWS/TESSIVOW.INI"), before);
  EXPECT_EQ(getString("Tessivo", "MainPos", "", 16, "TESSIVOW.INI"), "1,2");
}

TEST(Profile, AFileTooLargeForAProfileReadsAsEmptyAndIsNotRewritten) {
  ScratchDrive drive;
  const std::string host = drive.host("WINDOWS/BIG.INI");
  // Sparse, so that even the largest costs nothing on disk.
  for (off_t size : {off_t{kernel::MaxProfileSize} + 1, off_t{3'000'000'000}}) {
    SCOPED_TRACE(size);
    drive.write("WINDOWS/BIG.INI", "[s]\r\nk=v\r\n");
    ASSERT_EQ(::truncate(host.c_str(), size), 0);
    EXPECT_EQ(getString("s", "k", "def", 16, "BIG.INI"), "def");
    EXPECT_EQ(getString(nullptr, nullptr, "", 16, "BIG.INI"), "");
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "BIG.INI"), 7u);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "w", "BIG.INI"));
    EXPECT_EQ(kernel::lastProfileWriteError(), kernel::DosError::TooLarge);
    struct stat st {};
    ASSERT_EQ(::stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, size);
  }
  // Up to the limit it is a profile like any other.
  drive.write("WINDOWS/BIG.INI", "[s]\r\nk=v\r\n");
  ASSERT_EQ(::truncate(host.c_str(), kernel::MaxProfileSize), 0);
  EXPECT_EQ(getString("s", "k", "def", 16, "BIG.INI"), "v");
}

TEST(Profile, AFailedWriteTellsWhy) {
  ScratchDrive drive;
  mkdir(drive.host("WINDOWS/WIN.INI").c_str(), 0755);
  struct Case {
    const char* file;
    kernel::DosError error;
  } cases[] = {
      {"WIN.INI", kernel::DosError::CannotMake},  // a directory of that name
      {"C:\\NODIR\\X.INI", kernel::DosError::PathNotFound},
      {"Q:\\X.INI", kernel::DosError::NotReady},
      {"OK.INI", kernel::DosError::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", c.file), c.error == kernel::DosError::None) << c.file;
    EXPECT_EQ(kernel::lastProfileWriteError(), c.error) << c.file;
  }
}

TEST(Profile, ListsKeyAndSectionNamesDoublyEnded) {
  ScratchDrive drive;
  drive.write("WINDOWS/L.INI", "[one]\r\nalpha=1\r\nbeta=2\r\n[two]\r\n");
  char buffer[32];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileString("ONE", nullptr, "", buffer, sizeof buffer, "L.INI"), 11);
  EXPECT_EQ(std::string(buffer, 12), std::string("alpha\0beta\0\0", 12));
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "L.INI"), 8);
  EXPECT_EQ(std::string(buffer, 9), std::string("one\0two\0\0", 9));
  // Cut short: still doubly ended, and the result says so with size - 2.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileString("one", nullptr, "", buffer, 9, "L.INI"), 7);
  EXPECT_EQ(std::string(buffer, 9), std::string("alpha\0b\0\0", 9));
}

TEST(Profile, NameListsCutShortStayInsideTheBuffer) {
  ScratchDrive drive;
  drive.write("WINDOWS/L.INI", "[abcd]\r\nabcd=1\r\nxyz=2\r\n[xyz]\r\n");
  struct Case {
    const char* section;
    int size;
    std::string expected;  // the whole buffer of `size` bytes
  } cases[] = {
      // The first name fills size - 1 bytes exactly; the next has no room at all.
      {"abcd", 6, std::string("abcd\0\0", 6)},
      {nullptr, 6, std::string("abcd\0\0", 6)},
      // One byte left: the next name is cut to nothing.
      {"abcd", 7, std::string("abcd\0\0\0", 7)},
      {"abcd", 3, std::string("a\0\0", 3)},
      {"abcd", 2, std::string("\0\0", 2)},
  };
  for (const auto& c : cases) {
    std::string buffer(static_cast<std::size_t>(c.size) + 16, '#');
    int n = GetPrivateProfileString(c.section, nullptr, "", buffer.data(), c.size, "L.INI");
    EXPECT_EQ(n, c.size - 2) << c.size;
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(c.size)), c.expected) << c.size;
    EXPECT_EQ(buffer.substr(static_cast<std::size_t>(c.size)), std::string(16, '#')) << c.size;
  }
}

}  // namespace
