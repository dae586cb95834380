/*
 * Gives out handles for the system cursors and works out what the backends should draw. A system
 * cursor is created the first time its name is asked for and then kept. SetCursor and ShowCursor
 * only change the shared State; currentCursor reads it later and resolves the handle to a system
 * shape or a program's icon.
 */
#include "platform/user/input/cursor.h"

#include <map>
#include <optional>

#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/user_state.h"

namespace user {

namespace {

// The two maps must change together: a handle in byName needs its shape in kinds, or currentCursor
// would treat it as a plain icon.
struct SystemCursors {
  std::map<std::uintptr_t, HCURSOR> byName;
  std::map<HCURSOR, SystemCursor> kinds;
};

SystemCursors& systemCursors() {
  static SystemCursors c;
  return c;
}

bool liveIcon(HICON h) { return h && gdi::Objects::system().find<gdi::IconObject>(h); }

std::optional<SystemCursor> kindOfName(std::uintptr_t id) {
  switch (id) {
    case 32512: return SystemCursor::Arrow;
    case 32513: return SystemCursor::IBeam;
    case 32514: return SystemCursor::Wait;
    case 32515: return SystemCursor::Cross;
    case 32516: return SystemCursor::UpArrow;
    case 32640: return SystemCursor::Size;
    case 32642: return SystemCursor::SizeNWSE;
    case 32643: return SystemCursor::SizeNESW;
    case 32644: return SystemCursor::SizeWE;
    case 32645: return SystemCursor::SizeNS;
    case 32648: return SystemCursor::No;
    case 32649: return SystemCursor::Hand;
    // IDC_ICON (32641) has no case, so LoadCursor returns 0 for it.
    default: return std::nullopt;
  }
}

}  // namespace

// A system cursor is an empty icon object of its own, so its handle is never taken for another;
// the backends draw the shape named by its kind.
HCURSOR systemCursor(const char* name) {
  // The pointer is only a number here and is never dereferenced.
  auto id = reinterpret_cast<std::uintptr_t>(name);
  auto kind = kindOfName(id);
  if (!kind) return 0;
  SystemCursors& c = systemCursors();
  // A new id gets a 0 entry, which fails liveIcon and so leads to creation; the reference stores
  // the new handle in the map.
  HCURSOR& h = c.byName[id];
  if (!liveIcon(h)) {
    if (h) c.kinds.erase(h);
    h = gdi::createIcon(gdi::Surface(32, 32, gdi::kBlackPixel), gdi::Surface(32, 32, gdi::kWhitePixel));
    c.kinds[h] = *kind;
  }
  return h;
}

CursorShape currentCursor() {
  State& s = State::get();
  CursorShape shape;
  HCURSOR h = s.cursorHandle ? s.cursorHandle : systemCursor(IDC_ARROW);
  // Tests the stored handle, not h: with no cursor set, h falls back to the arrow but stays
  // hidden.
  shape.visible = s.cursorShowCount >= 0 && s.cursorHandle != 0;
  auto& kinds = systemCursors().kinds;
  if (auto it = kinds.find(h); it != kinds.end() && liveIcon(h)) {
    shape.system = it->second;
    return shape;
  }
  shape.isSystem = false;
  shape.icon = h;
  if (auto* icon = gdi::Objects::system().find<gdi::IconObject>(h)) shape.hotSpot = icon->hotSpot;
  return shape;
}

HCURSOR cursorFromIcon(HICON icon, POINT hotSpot) {
  auto* obj = gdi::Objects::system().find<gdi::IconObject>(icon);
  if (!obj) return 0;
  // The hot spot is written into the icon itself, so a second call with the same icon moves it for
  // both.
  obj->hotSpot = hotSpot;
  return icon;
}

}  // namespace user

HCURSOR LoadCursor(HINSTANCE inst, const char* name) {
  if (inst) return 0;
  return user::systemCursor(name);
}

HCURSOR SetCursor(HCURSOR cursor) {
  user::State& s = user::State::get();
  HCURSOR old = s.cursorHandle;
  s.cursorHandle = cursor;
  return old;
}

HCURSOR GetCursor() { return user::State::get().cursorHandle; }

int ShowCursor(BOOL show) {
  user::State& s = user::State::get();
  s.cursorShowCount += show ? 1 : -1;
  return s.cursorShowCount;
}
