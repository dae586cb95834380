// The host user's folders as the XDG base-directory rules name them.
#pragma once

#include <string>

namespace kernel {

// $XDG_DATA_HOME, else ~/.local/share; empty when neither is set. A relative
// value of a variable does not count, as the rules say.
std::string xdgDataHome();
// $XDG_CONFIG_HOME, else ~/.config; empty when neither is set.
std::string xdgConfigHome();
// $XDG_RUNTIME_DIR; empty when it is not set (it has no fallback).
std::string xdgRuntimeDir();

}  // namespace kernel
