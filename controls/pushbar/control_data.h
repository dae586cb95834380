// The instance data of a push bar or option bar, as the host keeps it, and the
// property indexes the control procedure switches on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "controls/host/control_interface.h"

#ifndef PUSHBAR_OPTION_BAR
#error "PUSHBAR_OPTION_BAR selects the library: 1 option bar, 0 push bar"
#endif

namespace pushbar {

constexpr bool kOptionBar = PUSHBAR_OPTION_BAR != 0;

#pragma pack(push, 2)
struct ControlData {
  HPIC pictureUp;
  HPIC pictureDown;
  HPIC pictureEnabled;
  HFONT font;  // the last WM_SETFONT
  WORD stretch;
  WORD enabledPic;
  WORD drawFocus;
#if PUSHBAR_OPTION_BAR
  WORD value;
  WORD delayFast;
  WORD delay;
  WORD parActive;
  std::int16_t popX;
  std::int16_t popY;
#else
  WORD delayFast;
  WORD delay;
  WORD parActive;
  std::int16_t popX;
  std::int16_t popY;
  WORD value;
#endif
};
#pragma pack(pop)
static_assert(sizeof(ControlData) == 26);
static_assert(offsetof(ControlData, stretch) == 8 && offsetof(ControlData, drawFocus) == 12);
static_assert(offsetof(ControlData, value) == (kOptionBar ? 14 : 24));
static_assert(offsetof(ControlData, popY) == (kOptionBar ? 24 : 22));

inline ControlData& dataOf(HCTL hctl) { return *static_cast<ControlData*>(VBDerefControl(hctl)); }

// Positions in the property list.
namespace prop {
constexpr WORD BackColor = 3;
constexpr WORD Caption = 11;
constexpr WORD PictureUp = 23;
constexpr WORD PictureDown = 24;
constexpr WORD PictureEnabled = 27;
constexpr WORD Stretch = 28;
constexpr WORD EnabledPic = 29;
constexpr WORD DrawFocus = 30;
constexpr WORD Value = kOptionBar ? 31 : 36;
constexpr WORD DelayFast = kOptionBar ? 32 : 31;
constexpr WORD Delay = kOptionBar ? 33 : 32;
constexpr WORD ParActive = kOptionBar ? 34 : 33;
constexpr WORD PopX = kOptionBar ? 35 : 34;
constexpr WORD PopY = kOptionBar ? 36 : 35;
}  // namespace prop

constexpr WORD kClickEvent = 0;
constexpr int kCaptionMax = 255;    // bytes of the caption text
constexpr int kClickTextMax = 199;  // bytes of the text Click and the pop-up caption get

}  // namespace pushbar
