// The directory search by which the program tells that a file exists.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The name the search for `path` returns among ordinary files (not hidden,
// not system files, not directories); "" when nothing matches. A missing
// directory or a drive that is not ready raises the run-time error.
std::string DirFileName(std::string_view path);

// True when the search for `path` returns the path's own file name, case
// ignored. A failing search counts as no file.
bool FileFound(std::string_view path);

}  // namespace app
