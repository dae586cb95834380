/*
 * Looks for the installed documentation relative to the running executable, and picks the help
 * text and command name by whether it is there; each call looks at the disk again.
 */
#include "platform/boot/documentation.h"

#include <filesystem>
#include <system_error>

namespace boot {

std::string installedDocumentation() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path launcher = fs::canonical("/proc/self/exe", ec);
  if (ec) return {};
  fs::path docs = fs::weakly_canonical(launcher.parent_path() / TESSIVO_DOCS_FROM_LAUNCHER, ec);
  // weakly_canonical accepts a path that does not exist, so a real page must be found.
  if (ec || !fs::is_regular_file(docs / "docs" / "scripts.md", ec)) return {};
  return docs.string();
}

std::string documentationNote() {
  std::string docs = installedDocumentation();
  if (docs.empty()) return "Scripts: docs/scripts.md in the source tree.\n";
  return "Documentation: man tessivo, " + docs + "/README.md;\nscripts: " + docs + "/docs/scripts.md.\n";
}

std::string commandName() { return installedDocumentation().empty() ? "./tessivo" : "tessivo"; }

}  // namespace boot
