// Where --help sends the reader.
#pragma once

#include <string>

namespace boot {

// The installed documentation's folder (README.md, docs/scripts.md, ...),
// found from the launcher's own folder; empty when the launcher runs from
// its build tree.
std::string installedDocumentation();

// The line --help ends with: the installed pages and the manual page, or
// the source tree's page of scripts.
std::string documentationNote();

// The command to type for this launcher: "tessivo" where it is installed,
// "./tessivo" in the source tree.
std::string commandName();

}  // namespace boot
