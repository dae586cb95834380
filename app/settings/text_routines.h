// Small text routines shared by the windows.
#pragma once

#include <string>
#include <string_view>

namespace app {

// A path longer than `maxLength` characters shortened to its first directory,
// "... " and its file name: c:\windows\system\leaves.bmp -> c:\... \leaves.bmp.
std::string AbbreviatePath(std::string_view path, int maxLength);

// ASCII blanks, digits, letters and signs as their full-width Shift-JIS forms;
// every other character unchanged.
std::string ToFullWidth(std::string_view text);

}  // namespace app
