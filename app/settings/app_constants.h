// Program-wide constants of TESSIVOW.
#pragma once

#include <cstdint>

namespace app {

inline constexpr const char* AppName = "Tessivo";
inline constexpr const char* SettingsFileName = "TESSIVOW.INI";
inline constexpr const char* HelpFileName = "TESSIVOW.HLP";
inline constexpr const char* VersionText = "Ver 1.05";
inline constexpr int GroupListMax = 100;
// The longest text, in bytes, that a string setting keeps: the settings
// dialogs' text fields take as much and the settings file gives it back whole.
inline constexpr int SettingTextMax = 255;

// Display modes of an entry, as the .glt digit and MainIndicateType hold them
// (display_modes.h: their marks and WIN.INI values).
inline constexpr std::int16_t IndicateCenter = 0;
inline constexpr std::int16_t IndicateTile = 1;
inline constexpr std::int16_t IndicateFill = 2;
inline constexpr std::int16_t IndicateFit = 3;
inline constexpr std::int16_t IndicateStretch = 4;
inline constexpr std::int16_t IndicateSpan = 5;

// Flags are held as the dialogs' check boxes report them.
inline constexpr std::int16_t FlagOn = -1;
inline constexpr std::int16_t FlagOff = 0;

}  // namespace app
