/*
 * Keeps the current system colours with a cached brush for each, and answers queries for system
 * metrics. SetSysColors changes only the colour values; sysColorBrush notices on its next call
 * that a cached brush no longer matches and replaces it. A brush handle got earlier therefore
 * stops being valid once its colour has changed and the brush is asked for again. The table of
 * values and brushes is shared by all the functions here except GetSystemMetrics.
 */
#include "platform/user/painting/system_colors.h"

#include <array>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace user {
namespace {

// Indexed by the COLOR_ constants, so the order of entries matters. The size is one more than
// COLOR_ENDCOLORS because that index is itself valid. A missing entry would compile and read as
// black.
constexpr std::array<COLORREF, COLOR_ENDCOLORS + 1> kDefaultColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(192, 192, 192),  // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

// Both arrays share an index. A brush of 0 has not been made yet, and a brush may lag behind its
// value until it is next requested.
struct Colors {
  std::array<COLORREF, COLOR_ENDCOLORS + 1> values = kDefaultColors;
  std::array<HBRUSH, COLOR_ENDCOLORS + 1> brushes{};
};

Colors& colors() {
  static Colors c;
  return c;
}

}  // namespace

void resetSystemColors() {
  Colors& c = colors();
  for (HBRUSH b : c.brushes) {
    // Handles the object table no longer knows are skipped.
    if (b && gdi::Objects::system().find<gdi::BrushObject>(b)) {
      // The stock mark set by sysColorBrush comes off before the brush is deleted.
      gdi::Objects::system().find<gdi::BrushObject>(b)->stock = false;
      DeleteObject(b);
    }
  }
  c = Colors{};
}

HBRUSH sysColorBrush(int index) {
  if (index < 0 || index > COLOR_ENDCOLORS) return 0;
  Colors& c = colors();
  // A reference, so that a replacement brush is stored straight into the cache.
  HBRUSH& b = c.brushes[index];
  gdi::BrushObject* obj = b ? gdi::Objects::system().find<gdi::BrushObject>(b) : nullptr;
  // If entry 5 changes from white to red, its cached brush still has lbColor white; it is deleted
  // and a red one made. An unchanged colour returns the same handle each time.
  if (!obj || obj->log.lbColor != c.values[index]) {
    if (obj) {
      obj->stock = false;
      DeleteObject(b);
    }
    b = CreateSolidBrush(c.values[index]);
    if (auto* made = gdi::Objects::system().find<gdi::BrushObject>(b)) made->stock = true;
  }
  return b;
}

// Class brushes may be given as a colour index plus one, which keeps 0 free for no brush:
// COLOR_WINDOW + 1 is 6 and gives the brush at index 5. Other values pass through as handles.
HBRUSH resolveClassBrush(HBRUSH brush) {
  if (brush >= 1 && brush <= COLOR_ENDCOLORS + 1) return sysColorBrush(brush - 1);
  return brush;
}

}  // namespace user

COLORREF GetSysColor(int index) {
  // The result 0 is also black, so callers cannot tell a bad index from a black entry.
  if (index < 0 || index > COLOR_ENDCOLORS) return 0;
  return user::colors().values[index];
}

void SetSysColors(int count, const int* indexes, const COLORREF* colours) {
  for (int i = 0; i < count; ++i) {
    // A bad index is skipped on its own; the remaining pairs still apply.
    if (indexes[i] >= 0 && indexes[i] <= COLOR_ENDCOLORS) user::colors().values[indexes[i]] = colours[i];
  }
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    SendMessage(h, WM_SYSCOLORCHANGE, 0, 0);
  }
  // Comes after the messages, so top-level windows have heard of the new colours before the
  // repaint is requested.
  user::repaintScreen();
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return gdi::Screen::system().width();
    case SM_CYSCREEN: return gdi::Screen::system().height();
    // The screen height less one caption: 480 lines give 460.
    case SM_CYFULLSCREEN: return gdi::Screen::system().height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;  // one line of the menu bar; a frame line lies below it
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_DEBUG:
    case SM_SWAPBUTTON:
    case SM_MENUDROPALIGNMENT: return 0;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 72;
    case SM_DBCSENABLED: return 1;
    // Unknown indexes read as 0, the same as metrics that really are 0.
    default: return 0;
  }
}
