// The program-wide settings record: one field per key of the settings file.
#pragma once

#include <cstdint>
#include <string>

namespace app {

struct AppSettingsRecord {
  // Window group; positions in twips.
  std::int32_t MainPosX = 0;
  std::int32_t MainPosY = 0;
  std::int32_t ViewPosX = 0;
  std::int32_t ViewPosY = 0;
  std::int16_t MainWindowState = 0;
  std::int16_t MainIndicateType = 0;
  std::int16_t MnuViewShow = 0;
  std::int16_t MnuToolBer = 0;

  // Version group.
  std::string AboutAppVersion;

  // Environment group.
  std::int16_t EnvWinIconStartup = 0;
  std::int16_t EnvWinAlwaysForwardIndicate = 0;
  std::int16_t EnvWinStartGroupList = 0;
  std::string EnvWinGroupListNameField;
  std::int16_t EnvWPChangeStart = 0;
  std::int16_t EnvWPChangeFixedTime = 0;
  std::int16_t EnvWPChangeFixedTimeTimeField = 0;
  std::int16_t EnvCaptionTitleIndicate = 0;
  std::int16_t EnvIconRightClickSetting = 0;
  std::int16_t EnvGroupListWPChange = 0;
  std::int16_t EnvGroupListDelete = 0;
  std::int16_t EnvFileListWPChange = 0;
  std::int16_t EnvFileListLoad = 0;
  // Monitors and order: written only once the file holds them or one is on.
  std::int16_t EnvWPEachMonitor = 0;
  std::int16_t EnvWPMonitorOrientation = 0;
  std::int16_t EnvWPShuffle = 0;

  // Other group.
  std::int16_t OtherSoundStart = 0;
  std::string OtherSoundStartNameField;
  std::int16_t OtherSoundWPChange = 0;
  std::string OtherSoundWPChangeNameField;
  std::int16_t OtherSoundEnd = 0;
  std::string OtherSoundEndNameField;
  std::int16_t OtherMsgWPChange = 0;
  std::int16_t OtherMsgGroupListDelete = 0;
  std::int16_t OtherMsgEnd = 0;
  std::int16_t OtherMsgOther = 0;
  std::string OtherFileEditToolNameField;
};

inline bool isOn(std::int16_t flag) { return flag != 0; }

// The record every part of the program reads and writes.
extern AppSettingsRecord AppSettings;

// The text of a fatal start-up error.
extern std::string ErrorText;

}  // namespace app
