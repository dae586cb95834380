#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/settings/app_constants.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "app/wallpaper/tests/wallpaper_fixture.h"
#include "platform/base/testing/temp_dir.h"
#include "platform/gdi/tests/picture_files.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/tests/read_only_mount.h"

namespace app::testing {
namespace {

using ApplyWallpaperTest = WallpaperTest;

TEST_F(ApplyWallpaperTest, TheArrangementIsWrittenBeforeTheWallpaperIsSet) {
  struct Case {
    std::int16_t mode;
    const char* tileValue;
    bool tiled;
  } cases[] = {{IndicateTile, "1", true}, {IndicateCenter, "0", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ApplyWallpaper("c:\\windows\\leaves.bmp", c.mode);
    EXPECT_EQ(tileWallpaper(), c.tileValue);
    // The desktop read the arrangement when the wallpaper was set.
    EXPECT_EQ(tiled(), c.tiled);
    EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
  }
  // A value of no mode leaves the arrangement in force.
  ApplyWallpaper("c:\\windows\\a.bmp", 6);
  EXPECT_EQ(tileWallpaper(), "0");
  EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  EXPECT_TRUE(boxes.shown().empty());
}

// The scaling modes write WallpaperStyle beside TileWallpaper, and the
// desktop takes the mode from both; centre and tile write it only where
// WIN.INI has it, so that a WIN.INI without it stays byte for byte as ever.
TEST_F(ApplyWallpaperTest, TheScalingModesWriteWallpaperStyle) {
  const std::string winIni = "WINDOWS/WIN.INI";
  auto bytes = [&] {
    kernel::flushHeldWrites();
    return readFile(winIni);
  };
  writeFile(winIni, "[Desktop]\r\nWallpaper=(なし)\r\nTileWallpaper=1\r\n");
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
  EXPECT_EQ(bytes(), "[Desktop]\r\nWallpaper=c:\\windows\\leaves.bmp\r\nTileWallpaper=0\r\n");
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateTile);
  EXPECT_EQ(bytes(), "[Desktop]\r\nWallpaper=c:\\windows\\leaves.bmp\r\nTileWallpaper=1\r\n");

  struct Case {
    std::int16_t mode;
    const char *tileValue, *style;
    gdi::WallpaperMode shown;
  } cases[] = {
      {IndicateFill, "0", "10", gdi::WallpaperMode::Fill},      {IndicateFit, "0", "6", gdi::WallpaperMode::Fit},
      {IndicateStretch, "0", "2", gdi::WallpaperMode::Stretch}, {IndicateSpan, "0", "22", gdi::WallpaperMode::Span},
      {IndicateTile, "1", "0", gdi::WallpaperMode::Tile},       {IndicateCenter, "0", "0", gdi::WallpaperMode::Centre}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ApplyWallpaper("c:\\windows\\a.bmp", c.mode);
    EXPECT_EQ(bytes(), std::string("[Desktop]\r\nWallpaper=c:\\windows\\a.bmp\r\nTileWallpaper=") + c.tileValue +
                           "\r\nWallpaperStyle=" + c.style + "\r\n");
    EXPECT_EQ(user::wallpaperMode(), c.shown);
  }
}

TEST_F(ApplyWallpaperTest, NamesAreFoundWhateverTheirCaseAndTrailBytes) {
  writeBitmap("WINDOWS/ア.bmp");
  for (const char* path :
       {"C:\\WINDOWS\\LEAVES.BMP", "c:\\ソフト\\表.bmp", " c:\\windows\\a.bmp ", "C:\\WINDOWS\\ア.BMP"}) {
    SCOPED_TRACE(text::toUtf8(path));
    ApplyWallpaper(path, IndicateTile);
    EXPECT_EQ(wallpaper(), text::trim(path));
  }
}

TEST_F(ApplyWallpaperTest, AMissingOrUnusableFileOrAMissingDirectoryIsReportedOnlyWhenHintsAreOn) {
  // "ヂ" (0x83 0x61) is "ア" (0x83 0x41) with its trail byte lower-cased.
  writeBitmap("WINDOWS/ア.bmp");
  writeFile("WINDOWS/notes.bmp", "not a picture\r\n");
  writeFile("WINDOWS/cut.bmp", smallBitmap().substr(0, 20));
  writeFile("WINDOWS/words.jpg", "JFIF? no, words\r\n");
  // A header claiming 40000 pixels a side: past the sizes shown, though the file is there.
  std::string huge = smallBitmap();
  huge[18] = '\x40', huge[19] = '\x9C', huge[22] = '\x40', huge[23] = '\x9C';
  writeFile("WINDOWS/huge.bmp", huge);
  AppSettings.OtherSoundWPChange = FlagOn;
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
  sound::clearCalls();
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"c:\\windows\\gone.bmp", "壁紙ファイルが見つかりません. "},
      {"c:\\ソフト\\表示.bmp", "壁紙ファイルが見つかりません. "},
      {"c:\\windows\\ヂ.bmp", "壁紙ファイルが見つかりません. "},
      {"c:\\windows", "壁紙ファイルが見つかりません. "},
      {"c:\\windows\\notes.bmp", "壁紙ファイルを読むことができません. "},
      {"c:\\windows\\cut.bmp", "壁紙ファイルを読むことができません. "},
      {"c:\\windows\\words.jpg", "壁紙ファイルを読むことができません. "},
      {"c:\\windows\\huge.bmp", "壁紙ファイルが大きすぎて表示できません. "},
      {"c:\\nodir\\a.bmp", "壁紙ファイルのディレクトリが見つかりません. "},
      {"a:\\a.bmp", "壁紙ファイルのディレクトリが見つかりません. "},
  };
  for (const Case& c : cases) {
    for (std::int16_t hints : {FlagOn, FlagOff}) {
      SCOPED_TRACE(std::string(c.path) + (hints ? " hints on" : " hints off"));
      AppSettings.OtherMsgOther = hints;
      boxes.clear();
      if (hints) boxes.answer(OK);
      ApplyWallpaper(c.path, IndicateTile);
      ASSERT_EQ(boxes.shown().size(), hints ? 1u : 0u);
      if (hints) {
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].title, "Tessivo");
        EXPECT_EQ(boxes.shown()[0].buttons, std::vector<std::string>{OK});
        EXPECT_EQ(boxes.shown()[0].icon, MB_ICONEXCLAMATION);
      }
      EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
      EXPECT_EQ(tileWallpaper(), "0");
      EXPECT_TRUE(sound::calls().empty());
    }
  }
}

// The kind of a picture is its content's: a bitmap named .jpg is shown as one.
TEST_F(ApplyWallpaperTest, APictureIsKnownByItsContentNotItsName) {
  writeBitmap("WINDOWS/bitmap.jpg");
  ApplyWallpaper("c:\\windows\\bitmap.jpg", IndicateCenter);
  EXPECT_EQ(wallpaper(), "c:\\windows\\bitmap.jpg");
  EXPECT_TRUE(boxes.shown().empty());
}

// The check reads a picture's first row only (of a progressive one, whose
// first row costs the whole, its header); one cut short further on fails on
// the desktop, and WIN.INI keeps what it held.
TEST_F(ApplyWallpaperTest, APictureDamagedPastItsFirstRowIsReportedAndWinIniKept) {
  base::testing::TempDir dir;
  for (const char* form : {"", "-interlace Plane "}) {
    SCOPED_TRACE(form);
    const std::string made = dir / "photo.jpg";
    ASSERT_TRUE(gdi::testing::run("convert -size 64x400 gradient:red-blue -quality 90 " + std::string(form) + made));
    const std::string whole = base::testing::readAll(made);
    writeFile("WINDOWS/cut.jpg", whole.substr(0, whole.size() * 6 / 10));
    ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
    AppSettings.OtherMsgOther = FlagOn;
    boxes.clear();
    boxes.answer(OK);
    ApplyWallpaper("c:\\windows\\cut.jpg", IndicateTile);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "壁紙ファイルを読むことができません. ");
    EXPECT_EQ(tileWallpaper(), "0");
    char shown[64] = {};
    GetProfileString("Desktop", "Wallpaper", "", shown, sizeof shown);
    EXPECT_STREQ(shown, "c:\\windows\\leaves.bmp");
  }
}

TEST_F(ApplyWallpaperTest, AWinIniThatCannotBeWrittenIsReportedAndChangesNothing) {
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
  const std::string winIni = host("WINDOWS/WIN.INI");
  const std::string saved = winIni + ".saved";
  // WIN.INI a directory, then on a write-protected disk.
  for (kernel::DosError fault : {kernel::DosError::CannotMake, kernel::DosError::WriteProtected}) {
    SCOPED_TRACE(static_cast<int>(fault));
    if (fault == kernel::DosError::CannotMake) {
      ::rename(winIni.c_str(), saved.c_str());
      ::mkdir(winIni.c_str(), 0755);
    } else {
      kernel::FileFaults::system().failAfterBytes(0, fault);
    }
    boxes.clear();
    boxes.answer(OK);
    ApplyWallpaper("c:\\windows\\a.bmp", IndicateTile);
    kernel::FileFaults::system().reset();
    if (fault == kernel::DosError::CannotMake) {
      ::rmdir(winIni.c_str());
      ::rename(saved.c_str(), winIni.c_str());
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kernel::runtimeErrorFor(fault).text);
    EXPECT_EQ(boxes.shown()[0].icon, MB_ICONSTOP);
    EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
    EXPECT_FALSE(tiled());
  }
  // A read-only WIN.INI is the user's choice: nothing is said, and the screen
  // changes, as before (the permission, and the error it gives where the
  // tests run as root, whom permissions do not bind).
  for (bool byPermission : {true, false}) {
    SCOPED_TRACE(byPermission ? "by permission" : "by its error");
    ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
    kernel::flushHeldWrites();
    if (byPermission) ::chmod(winIni.c_str(), 0444);
    else kernel::FileFaults::system().failAfterBytes(0, kernel::DosError::AccessDenied);
    boxes.clear();
    ApplyWallpaper("c:\\windows\\a.bmp", IndicateTile);
    ::chmod(winIni.c_str(), 0644);
    kernel::FileFaults::system().reset();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(wallpaper(), "c:\\windows\\a.bmp");
  }
}

// On a medium that cannot be written (drive C: write-protected, or full) a
// paste in either mode changes nothing: the screen, the host desktop and
// WIN.INI keep the wallpaper in force, and the reason is told once.
TEST_F(ApplyWallpaperTest, AMediumThatCannotBeWrittenKeepsTheWallpaperInEveryModeAndSaysWhyOnce) {
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
  kernel::flushHeldWrites();
  const std::string windows = host("WINDOWS");
  const std::string winIni = readFile("WINDOWS/WIN.INI");
  auto fill = [&] {
    std::ofstream(windows + "/WIN.INI", std::ios::binary) << winIni;
    for (const char* name : {"leaves.bmp", "a.bmp"})
      std::ofstream(windows + "/" + name, std::ios::binary) << smallBitmap();
  };
  auto pasteInEveryMode = [&](kernel::DosError reason) {
    int told = 0;
    user::setWallpaperWatcher([&](const user::WallpaperChange&) { ++told; });
    for (std::int16_t mode = IndicateCenter; mode <= IndicateSpan; ++mode) {
      boxes.clear();
      boxes.answer(OK);
      ApplyWallpaper("c:\\windows\\a.bmp", mode);
      user::tellWallpaperWatcher();
      kernel::flushHeldWrites();
      if (boxes.shown().size() != 1 || boxes.shown()[0].text != kernel::runtimeErrorFor(reason).text) return 10 + mode;
      if (wallpaper() != "c:\\windows\\leaves.bmp" || tiled() || tileWallpaper() != "0") return 20 + mode;
      if (told != 0) return 30 + mode;
      if (readFile("WINDOWS/WIN.INI") != winIni) return 40 + mode;
    }
    return 0;
  };
  int writeProtected = kernel::testing::inReadOnlyMount(
      windows, fill, [&] { return pasteInEveryMode(kernel::DosError::WriteProtected); });
  int full = kernel::testing::inFullMount(windows, fill, [&] { return pasteInEveryMode(kernel::DosError::DiskFull); });
  if (writeProtected == kernel::testing::kNoReadOnlyMount) GTEST_SKIP() << "no user and mount namespaces for a mount";
  const char* codes = "XY: X the failing check (1 the message, 2 the screen, 3 the host, 4 WIN.INI), Y the mode";
  EXPECT_EQ(writeProtected, 0) << "write-protected: " << codes;
  EXPECT_EQ(full, 0) << "full: " << codes;
}

// The arrangement went in, then the disk had no room for the wallpaper's name:
// the arrangement is put back, so that WIN.INI still agrees with the screen.
TEST_F(ApplyWallpaperTest, ADiskFillingBetweenTheTwoKeysPutsTheArrangementBack) {
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateCenter);
  kernel::flushHeldWrites();
  writeBitmap("WINDOWS/leavesxx.bmp");
  const std::string before = readFile("WINDOWS/WIN.INI");
  // Room for WIN.INI with the arrangement changed, not for a longer name besides.
  const std::pair<std::int16_t, std::size_t> cases[] = {{IndicateTile, 0},
                                                        {IndicateFill, sizeof "WallpaperStyle=10\r\n" - 1}};
  for (const auto& [mode, arrangementGrowth] : cases) {
    SCOPED_TRACE(mode);
    kernel::FileFaults::system().failAfterBytes(before.size() + arrangementGrowth, kernel::DosError::DiskFull);
    boxes.clear();
    boxes.answer(OK);
    ApplyWallpaper("c:\\windows\\leavesxx.bmp", mode);
    kernel::FileFaults::system().reset();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kernel::runtimeErrorFor(kernel::DosError::DiskFull).text);
    EXPECT_EQ(tileWallpaper(), "0");
    EXPECT_EQ(wallpaper(), "c:\\windows\\leaves.bmp");
    EXPECT_FALSE(tiled());
    kernel::flushHeldWrites();
    EXPECT_EQ(readFile("WINDOWS/WIN.INI"), before);
  }
}

TEST_F(ApplyWallpaperTest, TheChangeSoundIsAskedForEvenWithoutAName) {
  AppSettings.OtherSoundWPChange = FlagOn;
  for (const char* name : {"", "  c:\\windows\\ding.wav "}) {
    sound::clearCalls();
    AppSettings.OtherSoundWPChangeNameField = name;
    ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateTile);
    ASSERT_EQ(sound::calls().size(), 1u);
    EXPECT_EQ(sound::calls()[0].name, text::trim(name));
    EXPECT_EQ(sound::calls()[0].flags, SND_ASYNC);
  }
  // The name from the last case stays in the settings, so the flag alone must silence the change.
  AppSettings.OtherSoundWPChange = FlagOff;
  sound::clearCalls();
  ApplyWallpaper("c:\\windows\\leaves.bmp", IndicateTile);
  EXPECT_TRUE(sound::calls().empty());
}

}  // namespace
}  // namespace app::testing
