/*
 * Checks how drive settings are parsed, merged, mapped and written back. The fixture points HOME
 * at a temporary folder and clears the XDG variables, so the default paths lead into that folder
 * and the tests can write a drives.ini of their own. Process-wide state is touched in two places,
 * the environment and kernel::Drives::system(); TearDown puts the first back and resets the
 * second. The tests go from parsing text, over the order of precedence, to a round trip through
 * rememberDrive and readDriveFile.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include "platform/boot/drive_settings.h"
#include "platform/boot/system_setup.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/kernel/drives.h"

namespace boot {
namespace {

using base::testing::readAll;
using base::testing::TempDir;
using base::testing::writeAll;

// HOME and the XDG folders inside a temporary directory.
class DriveSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      // The value is copied into a string because the setenv and unsetenv calls below may
      // overwrite what getenv pointed to; nullopt records that the variable was not set, which
      // differs from empty.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
    // The drive table is shared by the whole process, so mappings made by mapDrives would
    // otherwise reach the next test.
    kernel::Drives::system().reset();
  }
  static std::string lettersOf(const std::vector<DriveEntry>& drives) {
    std::string letters;
    for (const DriveEntry& d : drives) letters += d.letter;
    return letters;
  }

  TempDir home;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(DriveSettings, FileLinesAndTheirMistakes) {
  DriveFile file = parseDriveFile(
      "# comment\n"
      "; another\n"
      "\n"
      "p = ~/Bilder\r\n"
      "Q: = /mnt/photos/\n"
      "R =\n"
      "S = relative/dir\n"
      "no letter here\n"
      "TT = /x\n",
      "drives.ini");
  ASSERT_EQ(file.entries.size(), 3u);
  EXPECT_EQ(file.entries[0].letter, 'P');
  EXPECT_EQ(file.entries[0].hostDir, home.path() + "/Bilder");
  EXPECT_EQ(file.entries[0].origin, "drives.ini:4");
  EXPECT_EQ(file.entries[1].hostDir, "/mnt/photos/");
  // An empty folder is an entry, not a mistake: it is how a file takes a default drive away, as "P
  // =" does further down.
  EXPECT_EQ(file.entries[2].hostDir, "");
  ASSERT_EQ(file.errors.size(), 3u);
  EXPECT_EQ(file.errors[0], "drives.ini:7: drive S: wants a full folder path, not \"relative/dir\"");
  EXPECT_EQ(file.errors[1], "drives.ini:8: wants LETTER = FOLDER, not \"no letter here\"");
  EXPECT_EQ(file.errors[2].substr(0, 13), "drives.ini:9:");
}

TEST_F(DriveSettings, QuotedFoldersTakeTheirEscapesAndNothingAfterTheQuote) {
  // The refused lines have text after the closing quote, a second closing quote, one hex digit
  // where two are wanted, an unknown escape, or a quote left open.
  struct Case {
    const char* line;
    std::optional<std::string> folder;  // none: the line is refused
  } cases[] = {
      {"D = \"/media/card \"", "/media/card "}, {"D = \"/x\\x41\\x6a\\x6B\"", "/xAjk"},  // hex digits in either case
      {"D = \"/tab\\there\"", "/tab\there"},    {"D = \"/x\" trailing", std::nullopt},  {"D = \"/x\"\"", std::nullopt},
      {"D = \"/x\\x4\"", std::nullopt},         {"D = \"/x\\q\"", std::nullopt},        {"D = \"/x", std::nullopt},
  };
  for (const Case& c : cases) {
    DriveFile file = parseDriveFile(c.line, "drives.ini");
    if (c.folder) {
      ASSERT_EQ(file.entries.size(), 1u) << c.line;
      EXPECT_EQ(file.entries[0].hostDir, *c.folder) << c.line;
      EXPECT_TRUE(file.errors.empty()) << c.line;
    } else {
      EXPECT_TRUE(file.entries.empty()) << c.line;
      EXPECT_EQ(file.errors.size(), 1u) << c.line;
    }
  }
}

TEST_F(DriveSettings, DefaultsThenFileThenCommandLine) {
  // Without a pictures folder only C: is a default.
  EXPECT_EQ(lettersOf(defaultDrives()), "C");
  ASSERT_EQ(mkdir((home / "Pictures").c_str(), 0755), 0);
  std::vector<DriveEntry> defaults = defaultDrives();
  ASSERT_EQ(lettersOf(defaults), "CP");
  EXPECT_EQ(defaults[0].hostDir, home.path() + "/.local/share/tessivo/drive_c");
  EXPECT_EQ(defaults[1].hostDir, home.path() + "/Pictures");

  // user-dirs.dirs names the pictures folder where the desktop keeps it.
  ASSERT_EQ(mkdir((home / ".config").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((home / "Bilder").c_str(), 0755), 0);
  writeAll(home / ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // The Pictures folder still exists here, so this shows that the entry in user-dirs.dirs goes
  // before it.
  EXPECT_EQ(picturesDirectory(), home.path() + "/Bilder");

  ASSERT_EQ(mkdir((home / ".config/tessivo").c_str(), 0755), 0);
  // "P =" removes the default P:, D: is named only here, and E: is there to be overridden by the
  // options below.
  writeAll(driveSettingsPath(), "P =\nD = /srv/pictures\nE = /media/old\n");
  EXPECT_EQ(driveSettingsPath(), home.path() + "/.config/tessivo/drives.ini");
  Options options;
  options.drives = {{'E', "/tmp"}, {'C', home.path()}};
  std::vector<std::string> warnings;
  std::vector<DriveEntry> drives = chosenDrives(options, warnings);
  EXPECT_TRUE(warnings.empty());
  ASSERT_EQ(lettersOf(drives), "CDE");
  EXPECT_EQ(drives[0].hostDir, home.path());
  EXPECT_EQ(drives[1].origin, driveSettingsPath() + ":2");
  EXPECT_EQ(drives[2].hostDir, "/tmp");
  EXPECT_EQ(drives[2].origin, "--drive");
}

TEST_F(DriveSettings, AMissingFolderIsReportedAndItsDriveIsNotReady) {
  // Neither folder exists yet. C: gets no warning because mapDrives prepares its folder, while P:
  // is only reported.
  std::vector<DriveEntry> drives = {{'C', home / "c", "default"}, {'P', home / "gone", "drives.ini:2"}};
  std::vector<std::string> warnings;
  ASSERT_EQ(mapDrives(drives, warnings), "");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "drive P: shows " + home / "gone" + " (drives.ini:2), which is no folder: the drive is not ready");
  EXPECT_EQ(kernel::Drives::system().checkReady('P'), kernel::DosError::NotReady);
  EXPECT_EQ(kernel::Drives::system().checkReady('C'), kernel::DosError::None);
  EXPECT_NE(mapDrives({drives[1]}, warnings).find("no folder for drive C:"), std::string::npos);
}

TEST_F(DriveSettings, RememberedDrivesComeBackAtTheNextStart) {
  std::string path = driveSettingsPath();
  ASSERT_EQ(rememberDrive(path, 'D', "/media/card"), "");
  std::string written = readAll(path);
  EXPECT_EQ(written.front(), '#');
  // The user's own lines stay as they are; a missing last line break is mended.
  writeAll(path, written + "P = ~/Photos");
  ASSERT_EQ(rememberDrive(path, 'E', "/home/me/Downloads"), "");
  // The line break before E was missing from the file; without it the two settings would run
  // together on one line.
  EXPECT_EQ(readAll(path), written + "P = ~/Photos\nE = /home/me/Downloads\n");
  DriveFile file = readDriveFile(path);
  EXPECT_TRUE(file.errors.empty());
  EXPECT_EQ(lettersOf(file.entries), "DPE");

  // A plain file stands where a folder is needed, so the path cannot be made and an error text
  // must come back.
  writeAll(home / "file", "x");
  EXPECT_NE(rememberDrive(home / "file/tessivo/drives.ini", 'D', "/x"), "");
}

TEST_F(DriveSettings, EveryRememberedFolderReadsBackAsTheSameFolder) {
  // In these cases a folder is quoted when it would not survive as bare text. Inside the quotes,
  // control characters, quotes and backslashes are escaped, while the last case keeps its quotes
  // and backslash as they are.
  struct Case {
    std::string folder;
    std::string line;  // as written
  } cases[] = {
      {"/pics\nC = /", "F = \"/pics\\nC = /\""},  // would add a line of its own
      {"/trail ", "F = \"/trail \""},             // would lose its blank
      {"/tab\t", "F = \"/tab\\t\""},
      {"/cr\r", "F = \"/cr\\r\""},
      {"/bell\x07 \"q\" \\", "F = \"/bell\\x07 \\\"q\\\" \\\\\""},
      {"/plain \"q\" \\ #=", "F = /plain \"q\" \\ #="},  // needs no quotes: written as it is
  };
  std::string path = driveSettingsPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::remove(path.c_str());
    ASSERT_EQ(rememberDrive(path, 'F', c.folder), "");
    std::string written = readAll(path);
    // The line breaks on both sides make sure the whole line matches, not part of a longer one.
    EXPECT_NE(written.find("\n" + c.line + "\n"), std::string::npos) << written;
    DriveFile file = readDriveFile(path);
    EXPECT_TRUE(file.errors.empty());
    ASSERT_EQ(file.entries.size(), 1u);
    EXPECT_EQ(file.entries[0].letter, 'F');
    EXPECT_EQ(file.entries[0].hostDir, c.folder);
  }
  // Quotes a person may get wrong are reported, not guessed at.
  DriveFile bad = parseDriveFile("G = \"/open\nH = \"/x\\q\"\n", "drives.ini");
  EXPECT_TRUE(bad.entries.empty());
  ASSERT_EQ(bad.errors.size(), 2u);
  EXPECT_EQ(bad.errors[0].substr(0, 13), "drives.ini:1:");
  EXPECT_EQ(bad.errors[1].substr(0, 13), "drives.ini:2:");
}

}  // namespace
}  // namespace boot
