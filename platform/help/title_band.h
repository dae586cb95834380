// The band above the topic that keeps the topic's title in view while the text scrolls.
#pragma once

#include "platform/base/win16.h"

namespace help {

constexpr const char* kTitleBandClass = "TessivoHelpTitle";

void registerTitleBandClass();
// The band's height for its font.
int titleBandHeight(HWND band);

}  // namespace help
