/*
 * Reads "KEY = VALUE" settings files and splits them into trimmed lines that remember where they
 * stood. readSettingsFile fetches the text, or a refusal for a file of the wrong kind or size, and
 * settingLines then cuts such text up. What a key or value means is left to the callers.
 */
#include "platform/boot/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/profile.h"

namespace boot {

std::string trimBlanks(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  // With "  a b \r", b is 2 and the last kept character is at 4, so 3 characters stay.
  return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
}

std::vector<SettingLine> settingLines(std::string_view text, const std::string& name) {
  std::vector<SettingLine> lines;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string line = trimBlanks(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::size_t equals = line.find('=');
    // The first "=" splits, so "A = b=c" has the value "b=c"; without one, substr takes the whole
    // line as the key.
    SettingLine setting{line, trimBlanks(std::string_view(line).substr(0, equals)), "", equals != std::string::npos,
                        name + ":" + std::to_string(number)};
    if (setting.hasEquals) setting.value = trimBlanks(std::string_view(line).substr(equals + 1));
    lines.push_back(std::move(setting));
  }
  return lines;
}

std::string settingsRefusal(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) return path + " is not a regular file (a FIFO, a device, or a link to one); it is not read";
  if (static_cast<unsigned long long>(st.st_size) > kernel::MaxProfileSize)
    return path + " is larger than " + std::to_string(kernel::MaxProfileSize) + " bytes; it is not read";
  return {};
}

SettingsText readSettingsFile(const std::string& path) {
  // Not blocking: a FIFO put in its place since the look opens at once.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {{}, settingsRefusal(path)};
  SettingsText read;
  struct stat st {};
  // Asked of the open descriptor, so the file checked is the one that is read, even if the path
  // has changed meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > kernel::MaxProfileSize) {
    close(fd);
    read.refusal = settingsRefusal(path);
    if (read.refusal.empty()) read.refusal = path + " cannot be read";
    return read;
  }
  char chunk[65536];
  // The size is checked again while reading because the file may grow; the text can pass the limit
  // by at most one chunk.
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0 && read.text.size() <= kernel::MaxProfileSize;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    read.text.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return read;
}

}  // namespace boot
