/*
 * Reads and writes the data of single windows: procedure, styles, owner, menu, text and extra
 * bytes. Procedures pass through LONG values as numbers from a table, so a program can save one,
 * replace it and hand the saved number to CallWindowProc. The long accessors pass negative indexes
 * they do not know to the word accessors. Text is fetched and set by messages, which leaves the
 * answer to the window's procedure.
 */
#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/user/painting/painting.h"
#include "platform/user/user_state.h"

namespace user {

// The number is the procedure's place in the list, counted from 1, in the high word: the third
// gives 0x00030000, and 0 stays free for null. Entries must not be removed or reordered, or
// numbers that programs hold would name other procedures.
LONG procToLong(WNDPROC proc) {
  if (!proc) return 0;
  auto& procs = State::get().procs;
  auto it = std::find(procs.begin(), procs.end(), proc);
  if (it == procs.end()) it = procs.insert(procs.end(), proc);
  // Shaped like a far address: a selector of its own per procedure, offset 0.
  return static_cast<LONG>((it - procs.begin() + 1) << 16);
}

// Undoes procToLong: 0x00030000 gives index 3 and so procs[2]. A nonzero low word, index 0 or an
// index past the list gives null.
WNDPROC procFromLong(LONG value) {
  auto& procs = State::get().procs;
  std::uint32_t v = static_cast<std::uint32_t>(value);
  if ((v & 0xFFFF) != 0) return nullptr;
  std::size_t index = v >> 16;
  return index >= 1 && index <= procs.size() ? procs[index - 1] : nullptr;
}

LRESULT callProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The window's own procedure is called, not its class's, so one replaced through SetWindowLong
  // takes effect.
  Window* w = findWindow(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wp, lp);
}

}  // namespace user

using user::Window;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(hwnd, msg, wp, lp) : 0;
}

LRESULT CallWindowProc(LONG proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProc(user::procFromLong(proc), hwnd, msg, wp, lp);
}

LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return user::procToLong(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default:
      if (index >= 0)
        return static_cast<std::size_t>(index) + 4 <= w->extra.size() ? user::readExtra(w->extra, index, 4) : 0;
      // The word goes into the low half with a zero high half, so the result is never
      // sign-extended.
      return MAKELONG(GetWindowWord(hwnd, index), 0);
  }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  LONG old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      if (WNDPROC p = user::procFromLong(value)) w->proc = p;
      else return 0;
      break;
    case GWL_STYLE: {
      // Visibility, enabling and minimising change through their own calls.
      constexpr DWORD kKept = WS_VISIBLE;
      // The visible bit is masked out of the new value and copied from the current style, so a
      // shown window stays marked visible even when the value lacks it.
      w->style = (static_cast<DWORD>(value) & ~kKept) | (w->style & kKept);
      break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    default:
      if (index >= 0) {
        if (static_cast<std::size_t>(index) + 4 > w->extra.size()) return 0;
        user::writeExtra(w->extra, index, 4, static_cast<std::uint32_t>(value));
      } else {
        return SetWindowWord(hwnd, index, static_cast<WORD>(value));
      }
  }
  return old;
}

// A null procedure becomes 0, which the LONG form refuses for GWL_WNDPROC.
LONG SetWindowLong(HWND hwnd, int index, WNDPROC proc) { return SetWindowLong(hwnd, index, user::procToLong(proc)); }

WORD GetWindowWord(HWND hwnd, int index) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    // A child has an identifier where other windows have a menu, so this index returns one or the
    // other by style.
    case GWW_ID: return (w->style & WS_CHILD) ? w->id : w->menu;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) + 2 <= w->extra.size())
        return static_cast<WORD>(user::readExtra(w->extra, index, 2));
      return 0;
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WORD old = GetWindowWord(hwnd, index);
  switch (index) {
    case GWW_HINSTANCE: w->instance = value; break;
    case GWW_ID:
      // For other windows nothing is written; their menu changes through SetMenu, which also calls
      // frameChanged.
      if (w->style & WS_CHILD) w->id = value;
      break;
    case GWW_HWNDPARENT:
      // A child's parent is not changed this way. Other windows get a new owner, raised to the
      // top-level window of the given handle, and 0 clears it.
      if (!(w->style & WS_CHILD)) w->owner = value ? user::topLevelOf(value) : 0;
      break;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) + 2 <= w->extra.size())
        user::writeExtra(w->extra, index, 2, value);
      else return 0;
  }
  return old;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // The buffer holds an empty string even if the window's procedure writes nothing.
  buffer[0] = 0;
  return static_cast<int>(
      SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

HMENU GetMenu(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && !(w->style & WS_CHILD) ? w->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = user::findWindow(hwnd);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  w->menu = menu;
  user::frameChanged(hwnd);
  return TRUE;
}

void DrawMenuBar(HWND hwnd) { user::frameChanged(hwnd); }
