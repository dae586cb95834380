/*
 * Turns the text of a KEY = VALUE file into trimmed, numbered lines and leaves the meaning of the
 * keys to the caller. A file that cannot be opened reads as empty text, which gives no lines, so
 * callers need no special case for a missing one.
 */
#include "platform/boot/settings_file.h"

#include <fstream>
#include <sstream>

namespace boot {

std::string trimBlanks(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
}

std::vector<SettingLine> settingLines(std::string_view text, const std::string& name) {
  std::vector<SettingLine> lines;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string line = trimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so FILE:LINE matches what an editor
    // shows.
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::size_t equals = line.find('=');
    // Without an "=" `equals` is npos, and the substr then takes the whole line as the key.
    SettingLine setting{line, trimBlanks(std::string_view(line).substr(0, equals)), "", equals != std::string::npos,
                        name + ":" + std::to_string(number)};
    if (setting.hasEquals) setting.value = trimBlanks(std::string_view(line).substr(equals + 1));
    lines.push_back(std::move(setting));
  }
  return lines;
}

std::string readSettingsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace boot
