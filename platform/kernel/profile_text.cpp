/*
 * Holds a profile as a plain list of lines and finds sections and keys by scanning it on every
 * call, with no index to keep in step. Edits touch only the lines concerned, so comments, blank
 * lines and unrecognized text survive a parse and serialize. Lookups first find a section's range
 * and then a key within it, and the first match wins when names repeat.
 */
#include "platform/kernel/profile_text.h"

#include "platform/text/cp932.h"

namespace kernel {

namespace {

// Spaces and tabs; neither can be the trail byte of a double-byte character,
// so stripping them at the ends never cuts one.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trimBlanks(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isBlank(s[begin])) ++begin;
  while (end > begin && isBlank(s[end - 1])) --end;
  return std::string(s.substr(begin, end - begin));
}

// The name of a "[section]" line.
std::optional<std::string> sectionOf(std::string_view line) {
  // Text after the bracket is ignored, so " [ Fonts ] x" names "Fonts". "[]" is still a header,
  // with an empty name, while "[Fonts" without a closing bracket is not one.
  std::string trimmed = trimBlanks(line);
  if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
  std::size_t close = text::findChar(trimmed, ']', 1);
  if (close == text::npos) return std::nullopt;
  return trimBlanks(std::string_view(trimmed).substr(1, close - 1));
}

bool isComment(std::string_view line) {
  std::string trimmed = trimBlanks(line);
  return !trimmed.empty() && trimmed[0] == ';';
}

// Key and raw value of a "key=value" line.
std::optional<std::pair<std::string, std::string_view>> entryOf(std::string_view line) {
  // Headers are ruled out first because a name may contain '=': "[a=b]" is a section, not a key.
  // The returned value is a view into `line` and must not outlive it.
  if (isComment(line) || sectionOf(line)) return std::nullopt;
  std::size_t eq = text::findChar(line, '=');
  if (eq == text::npos) return std::nullopt;
  return std::pair{trimBlanks(line.substr(0, eq)), line.substr(eq + 1)};
}

std::string cleanValue(std::string_view raw) {
  std::string value = trimBlanks(raw);
  // The length check keeps a lone quote from counting as both ends. Only one pair is removed, and
  // blanks inside it stay.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

bool isEmptyLine(std::string_view line) { return trimBlanks(line).empty(); }

}  // namespace

ProfileText ProfileText::parse(std::string_view bytes) {
  ProfileText profile;
  // The end-of-file mark and everything after it are set aside, so later lookups never see them
  // and serialize puts them back after the last line.
  std::size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) {
    profile.afterEnd_ = bytes.substr(eof);
    bytes = bytes.substr(0, eof);
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t nl = bytes.find('\n', pos);
    std::string_view line = bytes.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    profile.lines_.emplace_back(line);
    // A final newline adds no empty line, so "a=1" with or without one gives the same single line,
    // and serialize ends it with CR LF.
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return profile;
}

std::string ProfileText::serialize() const {
  std::string out;
  for (const auto& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out + afterEnd_;
}

std::optional<ProfileText::Range> ProfileText::findSection(std::string_view section) const {
  std::string wanted = trimBlanks(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = sectionOf(lines_[i]);
    if (!name || !text::equalsIgnoreCase(*name, wanted)) continue;
    // The range runs from the header up to, but not including, the next header. For "[a]", "x=1",
    // "" and "[b]", section a is {0, 3}, blank line included.
    std::size_t end = i + 1;
    while (end < lines_.size() && !sectionOf(lines_[end])) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileText::findKey(const Range& range, std::string_view key) const {
  std::string wanted = trimBlanks(key);
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    auto entry = entryOf(lines_[i]);
    if (entry && text::equalsIgnoreCase(entry->first, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const {
  auto range = findSection(section);
  if (!range) return std::nullopt;
  auto line = findKey(*range, key);
  if (!line) return std::nullopt;
  return cleanValue(entryOf(lines_[*line])->second);
}

std::vector<std::string> ProfileText::keys(std::string_view section) const {
  std::vector<std::string> result;
  auto range = findSection(section);
  if (!range) return result;
  for (std::size_t i = range->header + 1; i < range->end; ++i) {
    if (auto entry = entryOf(lines_[i])) result.push_back(entry->first);
  }
  return result;
}

std::vector<std::string> ProfileText::sections() const {
  std::vector<std::string> result;
  for (const auto& line : lines_) {
    if (auto name = sectionOf(line)) result.push_back(*name);
  }
  return result;
}

// A trailing lead byte could pair with the ']' or '=' that set() writes after the name, and the
// line would no longer parse.
bool ProfileText::canHoldName(std::string_view name) { return !text::endsInLeadByte(trimBlanks(name)); }

void ProfileText::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = trimBlanks(key) + "=" + std::string(value);
  auto range = findSection(section);
  if (!range) {
    // Puts one blank line before a new section, unless the file is empty or already ends in one.
    if (!lines_.empty() && !isEmptyLine(lines_.back())) lines_.emplace_back();
    lines_.push_back("[" + trimBlanks(section) + "]");
    lines_.push_back(std::move(line));
    return;
  }
  if (auto existing = findKey(*range, key)) {
    // Keeps the file's own spelling of the key but not the blanks around it: setting "size" to 2
    // turns "Size = 1" into "Size=2".
    lines_[*existing] = entryOf(lines_[*existing])->first + "=" + std::string(value);
    return;
  }
  // After the section's last line that is not empty, so that the blank lines
  // separating it from the next section stay after it.
  std::size_t at = range->end;
  while (at > range->header + 1 && isEmptyLine(lines_[at - 1])) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool ProfileText::removeKey(std::string_view section, std::string_view key) {
  auto range = findSection(section);
  if (!range) return false;
  auto line = findKey(*range, key);
  if (!line) return false;
  // Only the first match goes; a later duplicate of the key then becomes the one that value()
  // finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

bool ProfileText::removeSection(std::string_view section) {
  auto range = findSection(section);
  if (!range) return false;
  // Takes the section's comments and trailing blank lines with it, up to the next header.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

}  // namespace kernel
