/*
 * Keeps the list of window classes and the class data that windows share. Registration copies the
 * caller's WNDCLASS into a shared WindowClass held by State, and lookups search that list by name
 * or atom together with the module. The class long and word accessors reach a class through a
 * window handle, so a write is seen through every window of that class. The long forms handle the
 * procedure and four-byte extra slots themselves and pass other indexes to the word forms.
 */
#include <algorithm>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/user/user_state.h"

namespace user {

bool classNamed(const WindowClass& c, const char* nameOrAtom) {
  // A pointer value up to 0xFFFF is an atom rather than an address, so it is compared as a number
  // and must not be read as text.
  auto atom = reinterpret_cast<std::uintptr_t>(nameOrAtom);
  return atom <= 0xFFFF ? c.atom == atom : text::equalsIgnoreCase(c.name, nameOrAtom);
}

std::shared_ptr<WindowClass> findClass(const char* nameOrAtom, HINSTANCE module) {
  if (!nameOrAtom) return nullptr;
  // A local class of the asking module wins over a global one, so the first global match is only
  // remembered while the search goes on.
  std::shared_ptr<WindowClass> global;
  for (auto& c : State::get().classes) {
    if (!classNamed(*c, nameOrAtom)) continue;
    if (!c->global && c->module == module) return c;
    if (c->global && !global) global = c;
  }
  return global;
}

// Builds the value lowest byte first: bytes 34 12 hex with size 2 give 0x1234. The caller must
// already have checked that at + size fits the vector, and size may be at most 4.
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
  if (reinterpret_cast<std::uintptr_t>(wc->lpszClassName) <= 0xFFFF) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  bool global = wc->style & CS_GLOBALCLASS;
  State& s = State::get();
  WORD atom = 0;
  for (auto& other : s.classes) {
    if (!user::classNamed(*other, wc->lpszClassName)) continue;
    // One global class a name; one local class a name and module.
    if (global ? other->global : !other->global && other->module == wc->hInstance) return 0;
    // The same name registered by another module or in the other scope shares its atom, so an atom
    // stands for one name and findClass still chooses by module.
    atom = other->atom;
  }
  auto c = std::make_shared<WindowClass>();
  c->atom = atom ? atom : s.nextAtom++;
  c->name = wc->lpszClassName;
  c->global = global;
  c->module = wc->hInstance;
  if (wc->lpszMenuName && reinterpret_cast<std::uintptr_t>(wc->lpszMenuName) > 0xFFFF) c->menuName = wc->lpszMenuName;
  c->wc = *wc;
  // The stored structure must point at the class's own strings, because the caller's buffers may
  // be gone after this call. The object stays at one heap address, so these pointers hold as long
  // as the class does.
  c->wc.lpszClassName = c->name.c_str();
  c->wc.lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
  s.classes.push_back(std::move(c));
  return s.classes.back()->atom;
}

BOOL UnregisterClass(const char* className, HINSTANCE inst) {
  auto c = user::findClass(className, inst);
  if (!c) return FALSE;
  bool inUse = false;
  // A class stays registered while a window still refers to it.
  State::get().windows.forEach([&](HWND, const user::Window& w) { inUse = inUse || w.cls == c; });
  if (inUse) return FALSE;
  auto& classes = State::get().classes;
  classes.erase(std::find(classes.begin(), classes.end(), c));
  return TRUE;
}

// The strings in the copied structure still belong to the stored class, so the caller may use them
// only while that class exists.
BOOL GetClassInfo(HINSTANCE inst, const char* className, WNDCLASS* out) {
  auto c = user::findClass(className, inst);
  if (!c || !out) return FALSE;
  *out = c->wc;
  return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int maxCount) {
  user::Window* w = user::findWindow(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  // One byte is kept for the terminator: a maxCount of 8 allows at most 7 bytes of name.
  std::string name = text::cutToBytes(w->cls->name, static_cast<std::size_t>(maxCount - 1));
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return static_cast<int>(name.size());
}

LONG GetClassLong(HWND hwnd, int index) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  if (index == GCL_WNDPROC) return user::procToLong(c.wc.lpfnWndProc);
  // With 6 extra bytes, offset 2 is the last that holds a whole LONG; offset 4 falls through to
  // the word form and reads the last two bytes.
  if (index >= 0 && static_cast<std::size_t>(index) + 4 <= c.extra.size()) return user::readExtra(c.extra, index, 4);
  return GetClassWord(hwnd, index);
}

LONG SetClassLong(HWND hwnd, int index, LONG value) {
  user::Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  WindowClass& c = *w->cls;
  LONG old = GetClassLong(hwnd, index);
  if (index == GCL_WNDPROC) {
    // A value that names no known procedure leaves the class as it was. Windows that already exist
    // keep the procedure copied at their creation, so a change reaches only those created later.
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
  // The module and the two extra-size indexes have no case here, so their values stay as
  // registered. Changing the style does not move a class between local and global, since lookups
  // use the flag set at registration.
  switch (index) {
    case GCW_HBRBACKGROUND: wc.hbrBackground = value; break;
    case GCW_HCURSOR: wc.hCursor = value; break;
    case GCW_HICON: wc.hIcon = value; break;
    case GCW_STYLE: wc.style = value; break;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) + 2 <= w->cls->extra.size())
        user::writeExtra(w->cls->extra, index, 2, value);
      break;
  }
  return old;
}
