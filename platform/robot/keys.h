// Key names of the robot and of scripts: "enter", "f1", "ctrl+n", "alt+f".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

namespace robot {

// One chord: modifiers held (in order) while the key is pressed.
struct KeyChord {
  std::vector<WORD> modifiers;  // virtual keys of shift, ctrl, alt
  WORD key = 0;                 // virtual key
};

// Parses a name such as "ctrl+shift+tab"; names compare without regard to case.
std::optional<KeyChord> parseKeyChord(std::string_view name);

// The character a keyboard types between the key's down and up, as the display
// backends deliver it: letters (capital with Shift), digits and the space bar,
// none with Ctrl or Alt held.
std::optional<BYTE> typedCharacter(const KeyChord& chord);

}  // namespace robot
