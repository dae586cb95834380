// Texts as dumps and message-box checks show them on one line.
#pragma once

#include <string>
#include <string_view>

namespace robot {

// CP932 in, CP932 out: a line break (CR LF, LF or CR) becomes "\n", a tab "\t".
std::string shownText(std::string_view cp932);

}  // namespace robot
