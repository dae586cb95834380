/*
 * Turns chord names into virtual keys and tells which character a chord types. parseKeyChord
 * lowers the name, splits it at each plus sign and has keyOf look up each part: letters, digits
 * and function keys by rule, the others in a table. typedCharacter needs only the parsed chord,
 * and no state is kept between calls.
 */
#include "platform/robot/keys.h"

#include <string>

#include "platform/text/cp932.h"

namespace robot {

namespace {

// Virtual-key codes of the system's keyboard.
struct NamedKey {
  std::string_view name;
  WORD vk;
};
constexpr NamedKey kNamedKeys[] = {
    {"backspace", 0x08}, {"tab", 0x09},    {"enter", 0x0D}, {"return", 0x0D},   {"esc", 0x1B},  {"escape", 0x1B},
    {"space", 0x20},     {"pageup", 0x21}, {"pgup", 0x21},  {"pagedown", 0x22}, {"pgdn", 0x22}, {"end", 0x23},
    {"home", 0x24},      {"left", 0x25},   {"up", 0x26},    {"right", 0x27},    {"down", 0x28}, {"insert", 0x2D},
    {"ins", 0x2D},       {"delete", 0x2E}, {"del", 0x2E},   {"shift", 0x10},    {"ctrl", 0x11}, {"alt", 0x12},
};
constexpr WORD kShift = 0x10, kCtrl = 0x11, kAlt = 0x12, kF1 = 0x70;

std::optional<WORD> keyOf(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // A letter's virtual key is the code of its capital: "c" gives 0x43.
    if (c >= 'a' && c <= 'z') return static_cast<WORD>(c - 'a' + 'A');
    if (c >= '0' && c <= '9') return static_cast<WORD>(c);
  }
  // A lone "f" was taken as a letter above. "f10" gives n = 10 and so 0x70 + 9 = 0x79; "f0" and
  // "f13" are refused.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<WORD>(kF1 + n - 1);
    return std::nullopt;
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.vk;
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> parseKeyChord(std::string_view name) {
  std::string lower = text::toLower(name);
  std::string_view rest = lower;
  KeyChord chord;
  while (true) {
    auto plus = rest.find('+');
    std::string_view part = rest.substr(0, plus);
    auto vk = keyOf(part);
    if (!vk) return std::nullopt;
    if (plus == std::string_view::npos) {
      chord.key = *vk;
      return chord;
    }
    // Parts before the last must be modifiers, so "a+b" fails. The last may be one too: "ctrl"
    // alone is a chord whose key is Ctrl. "ctrl+" fails on its empty last part.
    if (*vk != kShift && *vk != kCtrl && *vk != kAlt) return std::nullopt;
    chord.modifiers.push_back(*vk);
    rest = rest.substr(plus + 1);
  }
}

std::optional<BYTE> typedCharacter(const KeyChord& chord) {
  bool shift = false;
  for (WORD m : chord.modifiers) {
    if (m == kCtrl || m == kAlt) return std::nullopt;
    shift = shift || m == kShift;
  }
  WORD vk = chord.key;
  if (vk >= 'A' && vk <= 'Z') return static_cast<BYTE>(shift ? vk : vk - 'A' + 'a');
  // With Shift a digit key types a sign that depends on the keyboard layout, so no character is
  // given.
  if (vk >= '0' && vk <= '9' && !shift) return static_cast<BYTE>(vk);
  if (vk == 0x20) return static_cast<BYTE>(' ');
  return std::nullopt;
}

}  // namespace robot
