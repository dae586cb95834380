/*
 * Tells whether a file exists by searching for its path and comparing the name found.
 */
#include "app/settings/file_search.h"

#include "app/settings/path_text.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"
#include "platform/text/cp932.h"

namespace app {

std::string DirFileName(std::string_view path) { return forms::Dir(path); }

bool FileFound(std::string_view path) {
  std::string found;
  if (!forms::resumeNext([&] { found = DirFileName(path); })) return false;
  // A pattern such as "*.BMP" may match a file, but the name found differs from the pattern, so it
  // counts as not found.
  return !found.empty() && text::equalsIgnoreCase(found, FileNamePart(path));
}

}  // namespace app
