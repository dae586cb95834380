#include "app/settings/file_search.h"

#include "app/settings/path_text.h"
#include "forms/runtime_error.h"
#include "platform/kernel/dir_search.h"
#include "platform/kernel/tasks.h"
#include "platform/text/cp932.h"

namespace app {

std::string DirFileName(std::string_view path) {
  kernel::DosError error = kernel::DosError::None;
  std::string name = kernel::findFirstName(path, kernel::ATTR_NORMAL, kernel::currentTaskId(), &error);
  if (error != kernel::DosError::NoMoreFiles && error != kernel::DosError::FileNotFound) forms::raiseIfFailed(error);
  return name;
}

bool FileFound(std::string_view path) {
  std::string found;
  if (!forms::resumeNext([&] { found = DirFileName(path); })) return false;
  return !found.empty() && text::equalsIgnoreCase(found, FileNamePart(path));
}

}  // namespace app
