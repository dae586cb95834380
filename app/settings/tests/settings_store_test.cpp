// The settings file through the real profile calls on a scratch drive.
#include <cmath>
#include <string>

#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "app/settings/profile_keys.h"
#include "app/settings/settings_store.h"
#include "app/settings/tests/program_fixture.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/kernel/windows_dir.h"

namespace app::testing {
namespace {

// The path readFile and writeFile take on the scratch drive; the program reaches the same file
// through its Windows directory.
const char* const IniFile = "WINDOWS/TESSIVOW.INI";

class SettingsStore : public SystemTest {
 protected:
  // The file a first start writes, its positions from the 640 x 480 screen and
  // the designed window, rounded half to even as the run time assigns them.
  std::string freshFile() const {
    int width = frmMain().Width, height = frmMain().Height;
    // The screen is 640 x 480 pixels at 15 twips each, 9600 x 7200. In the default rounding mode
    // lrint takes a half to the even neighbour: a width of 6015 gives 4800 - 3007.5 = 1792.5,
    // stored as 1792.
    long x = std::lrint(9600 / 2.0 - width / 2.0), y = std::lrint(7200 / 2.0 - height / 2.0);
    // Numbers keep a sign column: a blank before 0 and 10, the minus of -1 for a flag that is on.
    // The position pairs go without it. ViewPos begins at the main window's right edge, x + width.
    std::string lines[] = {
        "[Tessivo]",
        "MainPos=" + std::to_string(x) + "," + std::to_string(y),
        "ViewPos=" + std::to_string(x + width) + "," + std::to_string(y),
        "MainWindowState= 0",
        "MainIndicateType= 1",
        "MnuViewShow=-1",
        "MnuToolBer=-1",
        "AboutAppVersion=Ver 1.05",
        "EnvWinIconStartup= 0",
        "EnvWinAlwaysForwardIndicate= 0",
        "EnvWinStartGroupList= 0",
        "EnvWinGroupListNameField=",
        "EnvWPChangeStart= 0",
        "EnvWPChangeFixedTime= 0",
        "EnvWPChangeFixedTimeTimeField= 10",
        "EnvCaptionTitleIndicate= 0",
        "EnvIconRightClickSetting= 1",
        "EnvGroupListWPChange=-1",
        "EnvGroupListDelete= 0",
        "EnvFileListWPChange=-1",
        "EnvFileListLoad=-1",
        "OtherSoundStart= 0",
        "OtherSoundStartNameField=",
        "OtherSoundWPChange= 0",
        "OtherSoundWPChangeNameField=",
        "OtherSoundEnd= 0",
        "OtherSoundEndNameField=",
        "OtherMsgWPChange= 0",
        "OtherMsgGroupListDelete= 0",
        "OtherMsgEnd= 0",
        "OtherMsgOther= 0",
        "OtherFileEditToolNameField=",
    };
    std::string file;
    for (const std::string& line : lines) file += line + "\r\n";
    return file;
  }
};

TEST_F(SettingsStore, FirstStartWritesEveryKeyInOrderWithItsDefault) {
  ASSERT_TRUE(EnsureSettingsFile());
  EXPECT_EQ(readFile(IniFile), freshFile());
  EXPECT_EQ(AppSettings.EnvWPChangeFixedTimeTimeField, 10);
  EXPECT_EQ(AppSettings.MnuViewShow, -1);
}

// The version text has to match whole: 1.04a begins like 1.04 and is still kept, and so is a file
// without the key.
TEST_F(SettingsStore, FilesOfTheTwoEarlierVersionsAreReplacedOthersStay) {
  struct Case {
    const char* version;
    bool replaced;
  } cases[] = {{"AboutAppVersion=Ver 1.04\r\n", true},
               {"AboutAppVersion=Ver 1.03 β版\r\n", true},
               {"AboutAppVersion=Ver 1.05\r\n", false},
               {"AboutAppVersion=Ver 1.04a\r\n", false},
               {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.version));
    // The value 25 differs from the default 10, so a rewrite shows. A kept file has to come back
    // byte for byte, without its missing keys being filled in.
    std::string old = std::string("[Tessivo]\r\n") + c.version + "EnvWPChangeFixedTimeTimeField= 25\r\n";
    writeFile(IniFile, old);
    ASSERT_TRUE(EnsureSettingsFile());
    EXPECT_EQ(readFile(IniFile), c.replaced ? freshFile() : old);
  }
}

// The root already ends in a separator and must not get a second one. 表 is 0x95 0x5C in Shift-JIS:
// a join that looked only at the last byte would take it for a backslash and leave the separator
// out.
TEST_F(SettingsStore, WindowsDirectoryIsJoinedByOneBackslash) {
  makeDir("表");
  struct Case {
    const char* windowsDir;
    const char* file;
  } cases[] = {{"C:\\", "TESSIVOW.INI"}, {"C:\\表", "表/TESSIVOW.INI"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(text::toUtf8(c.windowsDir));
    kernel::WindowsDirectory::system().set(c.windowsDir);
    ASSERT_TRUE(EnsureSettingsFile()) << text::toUtf8(ErrorText);
    EXPECT_EQ(readFile(c.file), freshFile());
  }
}

TEST_F(SettingsStore, FailuresSetTheirErrorText) {
  // No Windows directory at all and one that does not exist are told apart: the second has a path,
  // but no file can be created there.
  kernel::WindowsDirectory::system().set("");
  EXPECT_FALSE(EnsureSettingsFile());
  EXPECT_EQ(ErrorText, "ウィンドウズが見つかりません．");

  kernel::WindowsDirectory::system().set("C:\\GONE");
  EXPECT_FALSE(EnsureSettingsFile());
  EXPECT_EQ(ErrorText, "環境ファイルが作成できません．");
}

TEST_F(SettingsStore, ValuesAreWrittenAsTheFileHoldsThemAndReadBack) {
  ASSERT_TRUE(EnsureSettingsFile());
  AppSettings.MainPosX = 1230;
  AppSettings.MainPosY = 885;
  AppSettings.ViewPosX = -150;
  AppSettings.ViewPosY = 30;
  AppSettings.EnvWPChangeFixedTimeTimeField = 10;
  AppSettings.EnvGroupListWPChange = -1;
  AppSettings.EnvWinGroupListNameField = "  c:\\ソフト\\表.glt  ";
  WriteMainPos();
  WriteViewPos();
  WriteEnvSettings();
  kernel::flushHeldWrites();  // as the system does before it waits for input
  std::string file = readFile(IniFile);
  // The line ends on both sides pin the whole line: a stray blank before 1230 or after .glt would
  // make the search fail.
  for (const char* line :
       {"\r\nMainPos=1230,885\r\n", "\r\nViewPos=-150,30\r\n", "\r\nEnvWPChangeFixedTimeTimeField= 10\r\n",
        "\r\nEnvGroupListWPChange=-1\r\n", "\r\nEnvWinGroupListNameField=c:\\ソフト\\表.glt\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << text::toUtf8(line);

  // Cleared first, so that the values checked below come from the file and not from the
  // assignments above.
  AppSettings = {};
  ReadMainPos();
  ReadViewPos();
  ReadEnvSettings();
  EXPECT_EQ(AppSettings.MainPosX, 1230);
  EXPECT_EQ(AppSettings.MainPosY, 885);
  EXPECT_EQ(AppSettings.ViewPosX, -150);
  EXPECT_EQ(AppSettings.EnvWPChangeFixedTimeTimeField, 10);
  EXPECT_EQ(AppSettings.EnvGroupListWPChange, -1);
  EXPECT_EQ(AppSettings.EnvWinGroupListNameField, "c:\\ソフト\\表.glt");
}

// A fresh file lacks the three monitor keys, and writing while all are off must not add them. Once
// one is on, all three are appended, the off ones included.
TEST_F(SettingsStore, MonitorKeysStayAwayUntilOneIsOnThenFollowEveryOtherKey) {
  ASSERT_TRUE(EnsureSettingsFile());
  ReadEnvSettings();
  WriteEnvSettings();
  kernel::flushHeldWrites();
  EXPECT_EQ(readFile(IniFile), freshFile());

  AppSettings.EnvWPShuffle = FlagOn;
  WriteEnvSettings();
  kernel::flushHeldWrites();
  const std::string withKeys = freshFile() + "EnvWPEachMonitor= 0\r\nEnvWPMonitorOrientation= 0\r\nEnvWPShuffle=-1\r\n";
  EXPECT_EQ(readFile(IniFile), withKeys);
  AppSettings = {};
  ReadEnvSettings();
  EXPECT_EQ(AppSettings.EnvWPShuffle, FlagOn);
  EXPECT_EQ(AppSettings.EnvWPEachMonitor, FlagOff);

  // Once there, they are written off as well.
  AppSettings.EnvWPShuffle = FlagOff;
  AppSettings.EnvWPEachMonitor = FlagOn;
  WriteEnvSettings();
  kernel::flushHeldWrites();
  EXPECT_EQ(readFile(IniFile),
            freshFile() + "EnvWPEachMonitor=-1\r\nEnvWPMonitorOrientation= 0\r\nEnvWPShuffle= 0\r\n");
  // With all three off again the keys must still be written: left alone, the old -1 of
  // EnvWPEachMonitor would be read back as on.
  AppSettings.EnvWPEachMonitor = FlagOff;
  WriteEnvSettings();
  kernel::flushHeldWrites();
  EXPECT_EQ(readFile(IniFile),
            freshFile() + "EnvWPEachMonitor= 0\r\nEnvWPMonitorOrientation= 0\r\nEnvWPShuffle= 0\r\n");
}

TEST_F(SettingsStore, PositionsAndMissingKeysRead) {
  // Each half of the pair is read by itself: an empty, absent or non-numeric one gives 0 and
  // leaves the other intact. 99999999999 does not fit 32 bits and gives 0, with y still 7. 0x83 is
  // a Shift-JIS lead byte without its trail byte; the digits before it still count.
  struct Case {
    const char* line;
    int x, y;
  } cases[] = {{"MainPos=1230,885", 1230, 885}, {"MainPos=,885", 0, 885},      {"MainPos=1230", 1230, 0},
               {"MainPos= 12 , 34 ", 12, 34},   {"MainPos=abc,5", 0, 5},       {"", 0, 0},
               {"MainPos=99999999999,7", 0, 7}, {"MainPos=12,34\x83", 12, 34}, {"MainPos=12\x83", 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    writeFile(IniFile, std::string("[Tessivo]\r\n") + c.line + "\r\n");
    // No case expects 77, so an expected 0 has to be stored by ReadMainPos and cannot be left
    // over.
    AppSettings.MainPosX = AppSettings.MainPosY = 77;
    ReadMainPos();
    EXPECT_EQ(AppSettings.MainPosX, c.x);
    EXPECT_EQ(AppSettings.MainPosY, c.y);
  }
  // The file is still the last case's, which holds only MainPos. A missing number reads as 0, not
  // as the 1 a first start writes for this key.
  AppSettings.EnvIconRightClickSetting = 5;
  AppSettings.OtherSoundEndNameField = "x";
  ReadEnvSettings();
  ReadOtherSettings();
  EXPECT_EQ(AppSettings.EnvIconRightClickSetting, 0);
  EXPECT_EQ(AppSettings.OtherSoundEndNameField, "");
}

TEST_F(SettingsStore, StringsReadBackUpTo255Bytes) {
  writeFile(IniFile, "[Tessivo]\r\nOtherSoundEndNameField=" + std::string(300, 'w') + "\r\n");
  ReadOtherSettings();
  EXPECT_EQ(AppSettings.OtherSoundEndNameField, std::string(255, 'w'));
}

}  // namespace
}  // namespace app::testing
