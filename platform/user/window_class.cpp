/*
 * Registers window classes and answers the calls that read or change them. A class is a shared
 * WindowClass, listed in State::classes and also held by the windows made from it, so a change
 * made through one window shows for the others of that class. The Long calls handle the procedure
 * and four-byte extra values themselves and pass the remaining indexes on to the Word calls.
 */
#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/user/user_state.h"

namespace user {

// A pointer value up to 0xFFFF is an atom: it is compared as a number and not dereferenced. A
// higher value is a name, compared without regard to case.
std::shared_ptr<WindowClass> findClass(const char* name) {
  if (!name) return nullptr;
  State& s = State::get();
  auto atom = reinterpret_cast<std::uintptr_t>(name);
  for (auto& c : s.classes) {
    if (atom <= 0xFFFF ? c->atom == atom : text::equalsIgnoreCase(c->name, name)) return c;
  }
  return nullptr;
}

// The caller must have checked that at + size fits. The bytes 0x34, 0x12 read with size 2 give
// 0x1234; a two-byte value is not sign-extended.
LONG readExtra(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return static_cast<LONG>(v);
}

void writeExtra(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t size, std::uint32_t value) {
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace user

using user::State;
using user::WindowClass;

WORD RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  // An atom cannot name a new class, because the name is copied from a real string further down.
  if (reinterpret_cast<std::uintptr_t>(wc->lpszClassName) <= 0xFFFF) return 0;
  if (user::findClass(wc->lpszClassName)) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  State& s = State::get();
  auto c = std::make_shared<WindowClass>();
  c->atom = s.nextAtom++;
  c->name = wc->lpszClassName;
  if (wc->lpszMenuName && reinterpret_cast<std::uintptr_t>(wc->lpszMenuName) > 0xFFFF) c->menuName = wc->lpszMenuName;
  c->wc = *wc;
  // The copied struct still points at the caller's strings, which may go away after the call, so
  // it is turned to the class's own copies.
  c->wc.lpszClassName = c->name.c_str();
  c->wc.lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  s.classes.push_back(std::move(c));
  // The move left c empty, so the atom is read from the list.
  return s.classes.back()->atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto c = user::findClass(className);
  if (!c) return FALSE;
  bool inUse = false;
  // A class cannot be removed while a live window still uses it.
  State::get().windows.forEach([&](HWND, const user::Window& w) { inUse = inUse || w.cls == c; });
  if (inUse) return FALSE;
  auto& classes = State::get().classes;
  classes.erase(std::find(classes.begin(), classes.end(), c));
  return TRUE;
}

// The name pointers in the copy point into the class's own strings, so they last only as long as
// the class does.
BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  auto c = user::findClass(className);
  if (!c || !out) return FALSE;
  *out = c->wc;
  return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int maxCount) {
  user::Window* w = user::findWindow(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  // maxCount includes the terminating zero: a buffer of 5 bytes takes at most 4 bytes of the name.
  std::string name = text::cutToBytes(w->cls->name, static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

LONG GetClassLong(HWND hwnd, int index) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  if (index == GCL_WNDPROC) return user::procToLong(c.wc.lpfnWndProc);
  // All four bytes must lie in the extra area. With 4 extra bytes, index 0 is read here, while
  // index 2 goes on to GetClassWord, which finds its two bytes there.
  if (index >= 0 && static_cast<std::size_t>(index) + 4 <= c.extra.size()) return user::readExtra(c.extra, index, 4);
  return GetClassWord(hwnd, index);
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  LONG old = GetClassLong(hwnd, index);
  if (index == GCL_WNDPROC) {
    // A value that stands for no procedure leaves the current one in place.
    if (WNDPROC p = user::procFromLong(value)) c.wc.lpfnWndProc = p;
  } else if (index >= 0 && static_cast<std::size_t>(index) + 4 <= c.extra.size()) {
    user::writeExtra(c.extra, index, 4, static_cast<std::uint32_t>(value));
  } else {
    SetClassWord(hwnd, index, static_cast<WORD>(value));
  }
  return old;
}

WORD GetClassWord(HWND hwnd, int index) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  const WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCW_HBRBACKGROUND: return wc.hbrBackground;
    case GCW_HCURSOR: return wc.hCursor;
    case GCW_HICON: return wc.hIcon;
    case GCW_HMODULE: return wc.hInstance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(wc.cbWndExtra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(wc.cbClsExtra);
    case GCW_STYLE: return wc.style;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) + 2 <= w->cls->extra.size())
        return static_cast<WORD>(user::readExtra(w->cls->extra, index, 2));
      return 0;
  }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WORD old = GetClassWord(hwnd, index);
  WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCW_HBRBACKGROUND: wc.hbrBackground = value; break;
    case GCW_HCURSOR: wc.hCursor = value; break;
    case GCW_HICON: wc.hIcon = value; break;
    case GCW_STYLE: wc.style = value; break;
    default:
      // The GCW_ indexes without a case above, such as GCW_HMODULE, are negative, fail this test
      // and change nothing.
      if (index >= 0 && static_cast<std::size_t>(index) + 2 <= w->cls->extra.size())
        user::writeExtra(w->cls->extra, index, 2, value);
      break;
  }
  return old;
}
