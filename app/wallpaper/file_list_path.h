// The path of the file selected in the main window's file list.
#pragma once

#include <string>

namespace app {

// The directory shown in pnlDirLabel and the selected name of lstFileList,
// each trimmed, joined by one "\".
std::string FileListPath();

}  // namespace app
