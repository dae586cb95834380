/*
 * Fills, loads and saves the global AppSettings record, one group of keys at a time. The
 * environment, monitor and other groups run through key tables and withField; positions, main
 * settings and version name their keys directly. EnsureSettingsFile is the entry at start: it
 * finds the Windows directory, checks the stored version and, if the file is missing or old, has
 * WriteDefaultSettings reset the whole record and write it out. When the file is current, just the
 * version has been read, and the other groups wait for their Read calls.
 */
#include "app/settings/settings_store.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <variant>

#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/file_search.h"
#include "app/settings/path_text.h"
#include "app/settings/profile_keys.h"
#include "app/settings/settings_keys.h"
#include "forms/conversions.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"
#include "platform/kernel/windows_dir.h"

namespace app {

namespace {

constexpr int WindowsDirBufferSize = 255;

// Hands the record's field of `key` to onString or onInt by its type.
template <class OnString, class OnInt>
void withField(const SettingsKey& key, OnString onString, OnInt onInt) {
  // key.field is a variant of member pointers. The if constexpr drops the branch that does not
  // fit, so each callback compiles against its own field type; whatever is not a std::string goes
  // to onInt.
  std::visit(
      [&](auto field) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(AppSettings.*field)>, std::string>) {
          onString(AppSettings.*field);
        } else {
          onInt(AppSettings.*field);
        }
      },
      key.field);
}

void readKeys(std::span<const SettingsKey> keys) {
  for (const SettingsKey& key : keys)
    withField(
        key, [&](std::string& value) { value = ReadStringKey(key.name); },
        [&](std::int16_t& value) { value = ReadIntKey(key.name); });
}

void writeKeys(std::span<const SettingsKey> keys) {
  for (const SettingsKey& key : keys)
    withField(
        key, [&](const std::string& value) { WriteStringKey(key.name, value); },
        [&](std::int16_t value) { WriteIntKey(key.name, value); });
}

void defaultKeys(std::span<const SettingsKey> keys) {
  // A key's default must have the type of its field: std::get throws std::bad_variant_access when
  // a string field has a number as its default, or the reverse.
  for (const SettingsKey& key : keys)
    withField(
        key, [&](std::string& value) { value = std::get<const char*>(key.defaultValue); },
        [&](std::int16_t& value) { value = std::get<std::int16_t>(key.defaultValue); });
}

std::string windowsDirectory() {
  // The zero fill makes a call that writes nothing come out as an empty string, which
  // EnsureSettingsFile takes as no Windows directory.
  std::string buffer(WindowsDirBufferSize, '\0');
  GetWindowsDirectory(buffer.data(), WindowsDirBufferSize);
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

}  // namespace

void ReadMainPos() { ReadPositionKey("MainPos", AppSettings.MainPosX, AppSettings.MainPosY); }
void ReadViewPos() { ReadPositionKey("ViewPos", AppSettings.ViewPosX, AppSettings.ViewPosY); }

void ReadMainSettings() {
  AppSettings.MainWindowState = ReadIntKey("MainWindowState");
  AppSettings.MainIndicateType = ReadIntKey("MainIndicateType");
  AppSettings.MnuViewShow = ReadIntKey("MnuViewShow");
  AppSettings.MnuToolBer = ReadIntKey("MnuToolBer");
}

void ReadEnvSettings() {
  readKeys(EnvSettingsKeys());
  readKeys(MonitorSettingsKeys());
}
void ReadOtherSettings() { readKeys(OtherSettingsKeys()); }
void ReadAboutAppVersion() { AppSettings.AboutAppVersion = ReadStringKey("AboutAppVersion"); }

void WriteMainPos() { WritePositionKey("MainPos", AppSettings.MainPosX, AppSettings.MainPosY); }
void WriteViewPos() { WritePositionKey("ViewPos", AppSettings.ViewPosX, AppSettings.ViewPosY); }

void WriteMainSettings() {
  WriteIntKey("MainWindowState", AppSettings.MainWindowState);
  WriteIntKey("MainIndicateType", AppSettings.MainIndicateType);
  WriteIntKey("MnuViewShow", AppSettings.MnuViewShow);
  WriteIntKey("MnuToolBer", AppSettings.MnuToolBer);
}

// A file that never had a monitor key on stays as it was; once one is written,
// all three are, so that they follow the other keys in their own order.
void WriteEnvSettings() {
  writeKeys(EnvSettingsKeys());
  bool wanted = false;
  // A zero still counts when the file has the key. With 1 stored and 0 in the record, skipping the
  // write would bring the old 1 back at the next read.
  for (const SettingsKey& key : MonitorSettingsKeys())
    withField(
        key, [](const std::string&) {}, [&](std::int16_t value) { wanted = wanted || value != 0 || HasKey(key.name); });
  if (wanted) writeKeys(MonitorSettingsKeys());
}
void WriteOtherSettings() { writeKeys(OtherSettingsKeys()); }
void WriteAboutAppVersion() { WriteStringKey("AboutAppVersion", AppSettings.AboutAppVersion); }

void WriteReportingFailure(const std::function<void()>& writes) {
  // Drops a failure left by earlier writes, so that the report below covers this group alone.
  TakeFailedKeyWrite();
  writes();
  ReportFailedProfileWrite(TakeFailedKeyWrite());
}

// The main window is not shown yet: its size is the one it was designed with.
void DefaultMainPos() {
  FrmMain& main = frmMain();
  // Centres the window: a screen 9600 wide and a window 4800 wide give 4800 - 2400 = 2400.
  AppSettings.MainPosX = forms::CLng(forms::Screen().Width() / 2.0 - main.Width / 2.0);
  AppSettings.MainPosY = forms::CLng(forms::Screen().Height() / 2.0 - main.Height / 2.0);
}

void DefaultViewPos() {
  // Starts at the main window's right edge, so DefaultMainPos must have run: 2400 + 4800 = 7200.
  AppSettings.ViewPosX = AppSettings.MainPosX + frmMain().Width;
  AppSettings.ViewPosY = AppSettings.MainPosY;
}

void DefaultMainSettings() {
  AppSettings.MainWindowState = 0;
  AppSettings.MainIndicateType = IndicateTile;
  AppSettings.MnuViewShow = FlagOn;
  AppSettings.MnuToolBer = FlagOn;
}

void DefaultAboutAppVersion() { AppSettings.AboutAppVersion = VersionText; }
void DefaultEnvSettings() {
  defaultKeys(EnvSettingsKeys());
  defaultKeys(MonitorSettingsKeys());
}
void DefaultOtherSettings() { defaultKeys(OtherSettingsKeys()); }

void WriteDefaultSettings() {
  forms::Screen().MousePointer = forms::vbHourglass;
  DefaultMainPos();
  DefaultViewPos();
  DefaultMainSettings();
  DefaultAboutAppVersion();
  DefaultEnvSettings();
  DefaultOtherSettings();
  WriteMainPos();
  WriteViewPos();
  WriteMainSettings();
  WriteAboutAppVersion();
  WriteEnvSettings();
  WriteOtherSettings();
  forms::Screen().MousePointer = forms::vbDefault;
}

// Reads the file's version into the record as a side effect. Two texts count as old; any other, an
// empty one included, passes as current.
bool IsCurrentSettingsVersion() {
  ReadAboutAppVersion();
  return AppSettings.AboutAppVersion != "Ver 1.03 β版" && AppSettings.AboutAppVersion != "Ver 1.04";
}

bool EnsureSettingsFile() {
  std::string windowsDir = windowsDirectory();
  if (windowsDir.empty()) {
    ErrorText = "ウィンドウズが見つかりません．";
    return false;
  }
  std::string path = JoinPath(windowsDir, SettingsFileName);
  if (FileFound(path)) {
    if (IsCurrentSettingsVersion()) return true;
    // A failed delete does not stop the start; the defaults are set and written all the same.
    forms::resumeNext([&] { forms::Kill(path); });
  }
  WriteDefaultSettings();
  // The write functions return nothing, so the file's presence decides.
  if (!FileFound(path)) {
    ErrorText = "環境ファイルが作成できません．";
    return false;
  }
  return true;
}

}  // namespace app
