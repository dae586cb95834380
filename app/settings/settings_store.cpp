#include "app/settings/settings_store.h"

#include <string>
#include <variant>

#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "app/settings/main_form_extent.h"
#include "app/settings/profile_keys.h"
#include "app/settings/settings_keys.h"
#include "forms/files.h"
#include "forms/screen.h"
#include "platform/kernel/windows_dir.h"
#include "platform/text/cp932.h"

namespace app {

namespace {

constexpr int WindowsDirBufferSize = 255;

void readKeys(std::span<const SettingsKey> keys) {
  for (const SettingsKey& key : keys) {
    std::visit(
        [&](auto field) {
          using Field = std::remove_reference_t<decltype(AppSettings.*field)>;
          if constexpr (std::is_same_v<Field, std::string>) {
            AppSettings.*field = ReadStringKey(key.name);
          } else {
            AppSettings.*field = ReadIntKey(key.name);
          }
        },
        key.field);
  }
}

void writeKeys(std::span<const SettingsKey> keys) {
  for (const SettingsKey& key : keys) {
    std::visit(
        [&](auto field) {
          using Field = std::remove_reference_t<decltype(AppSettings.*field)>;
          if constexpr (std::is_same_v<Field, std::string>) {
            WriteStringKey(key.name, AppSettings.*field);
          } else {
            WriteIntKey(key.name, AppSettings.*field);
          }
        },
        key.field);
  }
}

void defaultKeys(std::span<const SettingsKey> keys) {
  for (const SettingsKey& key : keys) {
    std::visit(
        [&](auto field) {
          using Field = std::remove_reference_t<decltype(AppSettings.*field)>;
          if constexpr (std::is_same_v<Field, std::string>) {
            AppSettings.*field = std::get<const char*>(key.defaultValue);
          } else {
            AppSettings.*field = std::get<std::int16_t>(key.defaultValue);
          }
        },
        key.field);
  }
}

std::string settingsFilePath(const std::string& windowsDir) {
  return windowsDir.ends_with('\\') && text::charStart(windowsDir, windowsDir.size() - 1) == windowsDir.size() - 1
             ? windowsDir + SettingsFileName
             : windowsDir + "\\" + SettingsFileName;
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

void ReadEnvSettings() { readKeys(EnvSettingsKeys()); }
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

void WriteEnvSettings() { writeKeys(EnvSettingsKeys()); }
void WriteOtherSettings() { writeKeys(OtherSettingsKeys()); }
void WriteAboutAppVersion() { WriteStringKey("AboutAppVersion", AppSettings.AboutAppVersion); }

void DefaultMainPos() {
  MainFormExtent main = DesignedMainFormExtent();
  AppSettings.MainPosX = forms::Screen.Width() / 2 - main.width / 2;
  AppSettings.MainPosY = forms::Screen.Height() / 2 - main.height / 2;
}

void DefaultViewPos() {
  AppSettings.ViewPosX = AppSettings.MainPosX + DesignedMainFormExtent().width;
  AppSettings.ViewPosY = AppSettings.MainPosY;
}

void DefaultMainSettings() {
  AppSettings.MainWindowState = 0;
  AppSettings.MainIndicateType = IndicateTile;
  AppSettings.MnuViewShow = FlagOn;
  AppSettings.MnuToolBer = FlagOn;
}

void DefaultAboutAppVersion() { AppSettings.AboutAppVersion = VersionText; }
void DefaultEnvSettings() { defaultKeys(EnvSettingsKeys()); }
void DefaultOtherSettings() { defaultKeys(OtherSettingsKeys()); }

void WriteDefaultSettings() {
  forms::Screen.SetMousePointer(forms::MousePointerHourglass);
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
  forms::Screen.SetMousePointer(forms::MousePointerDefault);
}

bool IsCurrentSettingsVersion() {
  ReadAboutAppVersion();
  return AppSettings.AboutAppVersion != "Ver 1.03 β版" && AppSettings.AboutAppVersion != "Ver 1.04";
}

bool EnsureSettingsFile() {
  std::string windowsDir(WindowsDirBufferSize, '\0');
  windowsDir.resize(GetWindowsDirectory(windowsDir.data(), WindowsDirBufferSize));
  if (windowsDir.empty()) {
    ErrorText = "ウィンドウズが見つかりません．";
    return false;
  }
  std::string path = settingsFilePath(windowsDir);
  if (forms::FileExists(path)) {
    if (IsCurrentSettingsVersion()) return true;
    forms::TryKill(path);
  }
  WriteDefaultSettings();
  if (!forms::FileExists(path)) {
    ErrorText = "環境ファイルが作成できません．";
    return false;
  }
  return true;
}

}  // namespace app
