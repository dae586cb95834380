// Finding and reading the help file a program names.
#pragma once

#include <memory>
#include <string>

#include "platform/help/help_file.h"

namespace help {

struct LoadedFile {
  std::shared_ptr<const HelpFile> file;  // null when it could not be read
  std::string path;                      // the DOS path looked at
  std::string message;                   // what the user is told when file is null (CP932)
};

// A name without a directory is looked for in the current directory, then in
// the Windows directory.
LoadedFile loadHelpFile(const std::string& name);

}  // namespace help
