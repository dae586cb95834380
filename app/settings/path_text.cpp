/*
 * Joins and splits paths at whole backslash characters.
 */
#include "app/settings/path_text.h"

#include "platform/text/cp932.h"

namespace app {

namespace {

bool endsWithBackslash(std::string_view path) {
  // The last byte counts only if a character starts there: "ソ" is 0x83 0x5C and starts one byte
  // earlier, so JoinPath still adds a separator after it.
  return !path.empty() && path.back() == '\\' && text::charStart(path, path.size() - 1) == path.size() - 1;
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!endsWithBackslash(directory)) path += '\\';
  path += name;
  return path;
}

std::string FileNamePart(std::string_view path) {
  std::size_t slash = text::rfindChar(path, '\\');
  return std::string(slash == text::npos ? path : path.substr(slash + 1));
}

}  // namespace app
