// Message boxes of the program, all titled with its name.
#pragma once

#include <string_view>

#include "platform/kernel/dos_error.h"

namespace app {

// MsgBox with the title AppName; returns the answer.
int AppMsgBox(std::string_view text, int style);

// A hint (selection missing, file missing, list full) with the exclamation
// icon, shown only while OtherMsgOther is on.
void ShowHint(std::string_view text);

// The hint for a picture past the sizes the desktop shows (30,000 pixels a
// side, 200 megapixels).
constexpr const char* PictureTooLargeHint = "壁紙ファイルが大きすぎて表示できません. ";

// After a profile write that failed for `reason`: the system's text for it
// with the stop icon, and true. A read-only file (AccessDenied) is the
// user's choice and is left without a word, as is a write that succeeded.
bool ReportFailedProfileWrite(kernel::DosError reason);

}  // namespace app
