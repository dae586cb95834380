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

// A settings file as read: its text (empty when it is missing), or why it was
// not read, in a line that names it.
struct SettingsText {
  std::string text;
  std::string refusal;
};
// A file that is no regular file (a FIFO, a device, a link to one) or is
// larger than the profiles' limit is not read: reading it could wait for ever
// or fill the memory.
SettingsText readSettingsFile(const std::string& path);

// Why the file at `path` is not read as settings; empty when it may be, or is missing.
std::string settingsRefusal(const std::string& path);

}  // namespace boot
