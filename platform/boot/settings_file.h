// The launcher's own settings files (drives.ini, launcher.ini): lines of
// "KEY = VALUE", with "#" and ";" starting comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boot {

struct SettingLine {
  std::string text;   // the whole line, trimmed
  std::string key;    // before the "=", trimmed
  std::string value;  // after it, trimmed; empty without one
  bool hasEquals = false;
  std::string where;  // "FILE:LINE", for messages
};

// Blanks and tabs (and a CR of a CR LF line) off both ends.
std::string trimBlanks(std::string_view s);

// The lines of `text` that are neither empty nor comments, named after `name`.
std::vector<SettingLine> settingLines(std::string_view text, const std::string& name);

// The whole file; empty when it cannot be read.
std::string readSettingsFile(const std::string& path);

}  // namespace boot
