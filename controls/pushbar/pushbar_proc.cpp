/*
 * Handles the messages of a bar: it sets the starting values, checks and stores properties, turns
 * button notifications and mnemonics into Click, and hands mouse moves, ticks and drawing to the
 * caption and painting code. Messages not finished here go on to VBDefControlProc. The values of
 * one control are in its ControlData, while the caption's state is shared by the whole library. In
 * the option bar a Value set to true also clears the other option bars before Click is fired.
 */
#include "controls/pushbar/pushbar_proc.h"

#include <cstring>
#include <string>

#include "controls/pushbar/caption_window.h"
#include "controls/pushbar/control_data.h"
#include "controls/pushbar/paint_item.h"
#include "controls/pushbar/window_text.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/button.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"
#include "platform/user/windows/window.h"

namespace pushbar {
namespace {

constexpr COLORREF kPaleYellow = 0x00C0FFFF;
constexpr char kOptionBarClass[] = "ThunderUVEKOptionBar";

// For booleans: True comes as -1 and is kept as 255, so these fields are to be tested against 0,
// not compared with -1.
WORD lowByte(LPARAM lp) { return static_cast<WORD>(lp & 0xFF); }
WORD lowWord(LPARAM lp) { return static_cast<WORD>(lp & 0xFFFF); }
void repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

void startValues(ControlData& d) {
  d.stretch = 0;
  d.enabledPic = 0;
  d.drawFocus = 1;
  d.delayFast = 0;
  d.delay = 0;
  d.parActive = 0;
  d.popX = 0;
  d.popY = 0;
  if constexpr (!kOptionBar) d.value = 0;
}

bool isPicture(WPARAM index) {
  return index == prop::PictureUp || index == prop::PictureDown || index == prop::PictureEnabled;
}

// A proposed picture: none, a bitmap or an icon; a metafile is refused.
LONG checkPicture(HWND hwnd, LPARAM lp) {
  PIC pic;
  VBGetPic(lowWord(lp), &pic);
  if (pic.picType != PICTYPE_NONE && pic.picType != PICTYPE_BITMAP && pic.picType != PICTYPE_ICON)
    return ERR_InvalidPropertyValue;
  // This only marks the window for painting. The host stores the new handle after the 0 returned
  // here, before the paint message is handled.
  repaint(hwnd);
  return 0;
}

// Option bar Value: stored, repainted, and when true the group follows.
void optionValue(HCTL hctl, HWND hwnd, LPARAM lp) {
  WORD value = lowByte(lp);
  dataOf(hctl).value = value;
  repaint(hwnd);
  if (value != 0) {
    hideCaption(hwnd);
    // Each option bar cleared gets back to this function with 0 and stops at the test above, so it
    // neither clears the group in turn nor fires Click.
    clearGroup(hctl);
    raiseClick(hctl, hwnd);
  }
}

// VBM_SETPROPERTY; false leaves the message to the default procedure.
bool setProperty(HCTL hctl, HWND hwnd, WPARAM index, LPARAM lp) {
  ControlData& d = dataOf(hctl);
  switch (index) {
    case prop::Caption: {
      auto* text = reinterpret_cast<char*>(lp);
      if (text && std::strlen(text) > kCaptionMax) {
        // The text is shortened in place because the same lp goes on to the default procedure: 300
        // bytes become at most 255.
        std::string cut = text::cutToBytes(text, kCaptionMax);
        text[cut.size()] = '\0';
      }
      return false;
    }
    case prop::Stretch:
      d.stretch = lowByte(lp);
      repaint(hwnd);
      return true;
    case prop::EnabledPic:
      d.enabledPic = lowByte(lp);
      repaint(hwnd);
      return true;
    case prop::DrawFocus: d.drawFocus = lowByte(lp); return true;
    case prop::DelayFast: d.delayFast = lowWord(lp); return true;
    case prop::Delay: d.delay = lowWord(lp); return true;
    case prop::ParActive: d.parActive = lowByte(lp); return true;
    case prop::PopX: d.popX = static_cast<std::int16_t>(lowWord(lp)); return true;
    case prop::PopY: d.popY = static_cast<std::int16_t>(lowWord(lp)); return true;
    case prop::Value:
      if constexpr (kOptionBar) {
        optionValue(hctl, hwnd, lp);
        // Already stored, but the default procedure is to see the message too.
        return false;
      } else {
        // In the push bar Value is a trigger: any value set, 0 included, fires Click, and nothing
        // is stored.
        raiseClick(hctl, hwnd);
        return true;
      }
    default: return false;
  }
}

void click(HCTL hctl, HWND hwnd) {
  // Before the event, since the program's handler runs inside VBFireEvent and the box would stay
  // up meanwhile.
  hideCaption(hwnd);
  if constexpr (kOptionBar) {
    VBSetControlProperty(hctl, prop::Value, -1);
    clearGroup(hctl);
  }
  raiseClick(hctl, hwnd);
}

}  // namespace

void raiseClick(HCTL hctl, HWND hwnd) {
  std::string text = windowText(hwnd, kClickTextMax);
  HLSTR caption = VBCreateHlstr(text.data(), static_cast<WORD>(text.size()));
  EVENTSLOT params[1] = {static_cast<EVENTSLOT>(caption)};
  VBFireEvent(hctl, kClickEvent, params);
  // Made here, so destroyed here, once the handler has returned.
  VBDestroyHlstr(caption);
}

void clearGroup(HCTL hctl) {
  for (HCTL other = VBGetControl(hctl, GC_FIRSTSAMEFORM); other; other = VBGetControl(other, GC_NEXTSAMEFORM)) {
    if (other == hctl) continue;
    // Starts empty, so a control whose class name cannot be read matches nothing and is passed
    // over.
    char className[199] = {};
    GetClassName(VBGetControlHwnd(other), className, 199);
    if (std::strcmp(className, kOptionBarClass) == 0) VBSetControlProperty(other, prop::Value, 0);
  }
}

}  // namespace pushbar

using namespace pushbar;

LONG PUSHCTLPROC(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
      startValues(dataOf(hctl));
      // BackColor has no field in ControlData; the host keeps it, and the caption asks for it at
      // each tick.
      VBSetControlProperty(hctl, prop::BackColor, kPaleYellow);
      break;
    case WM_DESTROY: {
      // The default procedure goes first and its result is kept for the return; the pictures are
      // freed after it, and the caption and timer must not outlive the window.
      LONG result = VBDefControlProc(hctl, hwnd, msg, wp, lp);
      ControlData& d = dataOf(hctl);
      VBFreePic(d.pictureDown);
      VBFreePic(d.pictureUp);
      VBFreePic(d.pictureEnabled);
      forgetCaptionOf(hwnd);
      return result;
    }
    // Tells the system that the background is done, which avoids a flash before the picture;
    // paintItem fills it where it is needed.
    case WM_ERASEBKGND: return 1;
    // Kept for the caption, as the bar itself draws no text.
    case WM_SETFONT: dataOf(hctl).font = wp; return 0;
    case WM_GETFONT: return dataOf(hctl).font;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      hideCaption(hwnd);
      // While this is 1 ticks show no caption. The message then goes on to the default procedure,
      // so that the button itself can track the press.
      captionState().buttonDown = msg == WM_LBUTTONDOWN ? 1 : 0;
      break;
    case WM_MOUSEMOVE: captionMouseMove(hctl, hwnd, wp); break;
    case WM_TIMER: captionTimerTick(hctl, hwnd); break;
    case VBM_CHECKPROPERTY:
      if (isPicture(wp)) return checkPicture(hwnd, lp);
      break;
    case VBM_SETPROPERTY:
      if (setProperty(hctl, hwnd, wp, lp)) return 0;
      break;
    case VBM_MNEMONIC: click(hctl, hwnd); return 0;
    case VBN_DRAWITEM: paintItem(hctl, reinterpret_cast<const DRAWITEMSTRUCT*>(lp), hwnd); return 0;
    case VBN_COMMAND:
      // The notification code is in the high word of lp; other notifications end here without
      // effect.
      if (HIWORD(static_cast<std::uint32_t>(lp)) == BN_CLICKED) click(hctl, hwnd);
      return 0;
    default: break;
  }
  return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}
