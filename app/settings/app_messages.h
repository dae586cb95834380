// Message boxes of the program, all titled with its name.
#pragma once

#include <string_view>

namespace app {

// MsgBox with the title AppName; returns the answer.
int AppMsgBox(std::string_view text, int style);

// A hint (selection missing, file missing, list full) with the exclamation
// icon, shown only while OtherMsgOther is on.
void ShowHint(std::string_view text);

}  // namespace app
