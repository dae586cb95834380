// The text of TESSIVOW.HLP (CP932), made by the build from tessivow_help.txt beside this header.
#pragma once

#include <string_view>

namespace app {

std::string_view HelpFileText();

}  // namespace app
