// A push bar's window text as its pop-up caption and its Click event pass it on.
#pragma once

#include <string>

#include "platform/base/win16.h"

namespace pushbar {

// The window's text, at most `maxBytes` bytes and never ending in half a character.
std::string windowText(HWND hwnd, int maxBytes);

}  // namespace pushbar
