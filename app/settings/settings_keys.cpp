/*
 * Ties each settings key to the record member that holds it and to its default, in three tables
 * handed out as read-only spans. Code that walks a span can treat the keys alike, picking number
 * or text by the type the variant holds. The order of the rows is the order of the keys, so moving
 * a row changes the layout of a new file.
 */
#include "app/settings/settings_keys.h"

#include <array>

#include "app/settings/app_constants.h"

namespace app {

namespace {

using R = AppSettingsRecord;

// A row's member and default must be of the same kind, number with number or text with text: the
// two variants are chosen separately, and the compiler does not compare them. Numbers are written
// as std::int16_t{10} because the variant refuses a plain int, which would narrow.
const std::array<SettingsKey, 13> envKeys{{
    {"EnvWinIconStartup", &R::EnvWinIconStartup, FlagOff},
    {"EnvWinAlwaysForwardIndicate", &R::EnvWinAlwaysForwardIndicate, FlagOff},
    {"EnvWinStartGroupList", &R::EnvWinStartGroupList, FlagOff},
    {"EnvWinGroupListNameField", &R::EnvWinGroupListNameField, ""},
    {"EnvWPChangeStart", &R::EnvWPChangeStart, FlagOff},
    {"EnvWPChangeFixedTime", &R::EnvWPChangeFixedTime, FlagOff},
    {"EnvWPChangeFixedTimeTimeField", &R::EnvWPChangeFixedTimeTimeField, std::int16_t{10}},
    {"EnvCaptionTitleIndicate", &R::EnvCaptionTitleIndicate, std::int16_t{0}},
    {"EnvIconRightClickSetting", &R::EnvIconRightClickSetting, std::int16_t{1}},
    {"EnvGroupListWPChange", &R::EnvGroupListWPChange, FlagOn},
    {"EnvGroupListDelete", &R::EnvGroupListDelete, FlagOff},
    {"EnvFileListWPChange", &R::EnvFileListWPChange, FlagOn},
    {"EnvFileListLoad", &R::EnvFileListLoad, FlagOn},
}};

// Kept apart from envKeys so that these keys can be left out of a file or written after the
// others.
const std::array<SettingsKey, 3> monitorKeys{{
    {"EnvWPEachMonitor", &R::EnvWPEachMonitor, FlagOff},
    {"EnvWPMonitorOrientation", &R::EnvWPMonitorOrientation, FlagOff},
    {"EnvWPShuffle", &R::EnvWPShuffle, FlagOff},
}};

// The array size must follow the number of rows: a size too large leaves a last row with a null
// name.
const std::array<SettingsKey, 11> otherKeys{{
    {"OtherSoundStart", &R::OtherSoundStart, FlagOff},
    {"OtherSoundStartNameField", &R::OtherSoundStartNameField, ""},
    {"OtherSoundWPChange", &R::OtherSoundWPChange, FlagOff},
    {"OtherSoundWPChangeNameField", &R::OtherSoundWPChangeNameField, ""},
    {"OtherSoundEnd", &R::OtherSoundEnd, FlagOff},
    {"OtherSoundEndNameField", &R::OtherSoundEndNameField, ""},
    {"OtherMsgWPChange", &R::OtherMsgWPChange, FlagOff},
    {"OtherMsgGroupListDelete", &R::OtherMsgGroupListDelete, FlagOff},
    {"OtherMsgEnd", &R::OtherMsgEnd, FlagOff},
    {"OtherMsgOther", &R::OtherMsgOther, FlagOff},
    {"OtherFileEditToolNameField", &R::OtherFileEditToolNameField, ""},
}};

}  // namespace

// The spans point into the tables above, which last as long as the program, so callers may keep
// them.
std::span<const SettingsKey> EnvSettingsKeys() { return envKeys; }
std::span<const SettingsKey> MonitorSettingsKeys() { return monitorKeys; }
std::span<const SettingsKey> OtherSettingsKeys() { return otherKeys; }

}  // namespace app
