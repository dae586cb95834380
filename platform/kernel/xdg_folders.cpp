/*
 * Asks the environment on each call and keeps nothing: a variable's absolute value wins, and the
 * data and config folders fall back to a path under HOME.
 */
#include "platform/kernel/xdg_folders.h"

#include <cstdlib>

namespace kernel {

namespace {

std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values all come out as an empty string.
  return value && *value == '/' ? value : "";
}

std::string underHomeUnless(const char* variable, const char* underHome) {
  std::string set = absoluteVariable(variable);
  if (!set.empty()) return set;
  const char* home = std::getenv("HOME");
  return home && *home ? std::string(home) + underHome : "";
}

}  // namespace

std::string xdgDataHome() { return underHomeUnless("XDG_DATA_HOME", "/.local/share"); }

std::string xdgConfigHome() { return underHomeUnless("XDG_CONFIG_HOME", "/.config"); }

std::string xdgRuntimeDir() { return absoluteVariable("XDG_RUNTIME_DIR"); }

}  // namespace kernel
