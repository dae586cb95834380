// The keys of the environment and other groups, in the order a new file holds them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "app/settings/app_settings.h"

namespace app {

struct SettingsKey {
  const char* name;
  std::variant<std::int16_t AppSettingsRecord::*, std::string AppSettingsRecord::*> field;
  std::variant<std::int16_t, const char*> defaultValue;
};

std::span<const SettingsKey> EnvSettingsKeys();
// The environment keys added later (monitors, shuffled order): after every
// other key of the file, and absent from files that never had one on.
std::span<const SettingsKey> MonitorSettingsKeys();
std::span<const SettingsKey> OtherSettingsKeys();

}  // namespace app
