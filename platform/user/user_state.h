// The window system's own state: classes, windows, the queue, timers, input. Internal.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/handle_table.h"
#include "platform/base/win16.h"
#include "platform/gdi/region.h"
#include "platform/user/windows/menu_hooks.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/messages.h"
#include "platform/user/messages/timer.h"
#include "platform/user/windows/window.h"

namespace user {

struct WindowClass {
  WORD atom = 0;  // one per name: classes of the same name share it
  std::string name;
  // CS_GLOBALCLASS: found from every module. Otherwise the class is the
  // registering module's, and another module may hold a class of the same name.
  bool global = false;
  HINSTANCE module = 0;
  std::string menuName;
  WNDCLASS wc;  // its name pointers point into the strings above
  std::vector<std::uint8_t> extra;
};

struct Window {
  HWND handle = 0;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  HINSTANCE instance = 0;
  WORD id = 0;      // children: control id
  HMENU menu = 0;   // top-level windows: menu bar
  HWND parent = 0;  // the desktop for top-level windows
  HWND owner = 0;
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect;                   // in the parent's client coordinates (top-level: screen)
  RECT normalRect;             // restored placement while minimised or maximised
  POINT iconPos{-1, -1};
  bool restoreToMaximized = false;
  bool hiddenWithOwner = false;  // an owned popup hidden while its owner is an icon
  bool shownBefore = false;      // top-level: ShowWindow has shown it once
  std::vector<std::uint8_t> extra;
  gdi::Region update;  // window coordinates, non-client area included
  bool eraseNeeded = false;
  bool captionActive = false;
  bool destroying = false;
  unsigned beginPaints = 0;  // BeginPaint calls so far
};

struct Timer {
  HWND hwnd = 0;
  UINT id = 0;
  UINT interval = 0;
  std::uint32_t due = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t order = 0;  // ties of due time fire in the order set
};

// A person's action not yet turned into messages.
struct RawInput {
  enum class Kind { Move, Button, Key, Char, AltTaken } kind = Kind::Move;
  POINT pt;
  bool right = false;
  bool down = false;
  WORD key = 0;
  std::uint32_t time = 0;
};

struct State {
  base::HandleTable<Window> windows;
  std::vector<std::shared_ptr<WindowClass>> classes;
  WORD nextAtom = 0xC000;
  HWND desktop = 0;
  std::vector<WNDPROC> procs;  // GWL_WNDPROC numbers

  int cascade = 0;  // where the next CW_USEDEFAULT window goes

  std::deque<MSG> posted;
  std::deque<RawInput> raw;
  std::deque<MSG> input;  // raw input turned into messages, not yet taken
  bool quitPending = false;
  int quitCode = 0;
  MSG lastMessage;
  // A key the menus took as a shortcut while it was being translated, so that it neither
  // types a character nor reaches the window when it is dispatched.
  std::optional<MSG> shortcutTaken;

  std::vector<Timer> timers;
  std::uint64_t timerOrder = 0;
  UINT nextTimerId = 0x7F00;

  IdleHandler idle;

  // Input state.
  POINT cursor;
  std::array<BYTE, 256> keys{};       // as the messages taken so far leave them (bit 0x80 down, 0x01 toggle)
  std::array<BYTE, 256> asyncKeys{};  // as the last injected event left them
  std::array<BYTE, 256> eventKeys{};  // as the last event turned into messages left them
  bool altAlone = false;
  bool altTaken = false;  // the Alt now held was part of a chord the host took
  HWND capture = 0;
  HWND focus = 0;
  HWND active = 0;
  UINT doubleClickTime = 500;
  struct Click {
    HWND hwnd = 0;
    UINT message = 0;
    std::uint32_t time = 0;
    POINT pt;
    bool valid = false;
  } lastClick;
  HWND lastMouseWindow = 0;

  // Cursor.
  HCURSOR cursorHandle = 0;
  int cursorShowCount = 0;

  static State& get();
  static void reset();
};

// The live window of a handle, nullptr otherwise (also for the moment after WM_NCDESTROY).
Window* findWindow(HWND hwnd);
Window& desktopWindow();
bool isTopLevel(const Window& w);
// Walks up to the child of the desktop holding `hwnd` (itself for a top-level window).
HWND topLevelOf(HWND hwnd);

// A class by name (ASCII case ignored) or by atom, as `module` sees it: its
// own class of that name first, then a global one.
std::shared_ptr<WindowClass> findClass(const char* nameOrAtom, HINSTANCE module);
// True when the class goes by that name or atom, whichever module holds it.
bool classNamed(const WindowClass& c, const char* nameOrAtom);
// Little-endian values in window and class extra bytes.
LONG readExtra(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size);
void writeExtra(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size, std::uint32_t value);

// The handle of a system cursor (IDC_*), 0 for any other name.
HCURSOR systemCursor(const char* name);

// Calls the window's procedure; 0 for a dead window.
LRESULT callProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace user
