/*
 * Collects damage for each window as an update region in window coordinates and turns it into
 * frame, erase and paint messages. Damage comes in through invalidateWindow, whether from an
 * Invalidate call, an exposed screen area or a scroll. It goes out through the Validate calls,
 * BeginPaint, and the steps that cut off the frame part before sending WM_NCPAINT. Display DCs are
 * clipped to the visible region, so drawing stays off windows in front. Because a frame message
 * can destroy its window, nextWindowToPaint, UpdateWindow and BeginPaint look the handle up again
 * afterwards.
 */
#include "platform/user/painting/paint.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/screen.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"

namespace user {

namespace {

gdi::Region wholeWindow(const Window& w) { return gdi::Region(0, 0, rectWidth(w.rect), rectHeight(w.rect)); }

gdi::Region clientInWindow(const Window& w) { return gdi::Region(frameLayout(w).client); }

// A window has a frame when its client rectangle differs from the full window: a 100x100 window
// with client (4,24)-(96,96) has one, a client of (0,0)-(100,100) means none.
bool hasFrame(const Window& w) {
  FrameLayout f = frameLayout(w);
  return !(f.client == makeRect(0, 0, rectWidth(w.rect), rectHeight(w.rect)));
}

// Lists a window before its descendants; an unknown handle adds nothing.
void collectTree(HWND h, std::vector<HWND>& out) {
  Window* w = findWindow(h);
  if (!w) return;
  out.push_back(h);
  // Bottom sibling first, so that a window in front paints after the ones behind.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) collectTree(*it, out);
}

// Screen to window coordinates: with the window's origin at (150,50), screen point (160,60)
// becomes (10,10). The region is taken by value, so the caller's copy keeps its place.
gdi::Region toWindow(const Window& w, gdi::Region r) {
  POINT o = windowOrigin(w);
  return r.offset(-o.x, -o.y);
}

}  // namespace

void invalidateWindow(Window& w, const gdi::Region& region, bool erase, bool children) {
  gdi::Region r = region;
  r.intersect(wholeWindow(w));
  if (!r.empty()) {
    w.update.unite(r);
    // The flag is only ever raised here: a later invalidation without erase does not cancel an
    // erase already asked for.
    if (erase) w.eraseNeeded = true;
  }
  if (!children) return;
  FrameLayout f = frameLayout(w);
  std::vector<HWND> kids = w.children;
  for (HWND h : kids) {
    Window* c = findWindow(h);
    if (!c) continue;
    // Children start from the part inside the client area, so damage to the frame alone never
    // reaches them. Their rectangles are relative to the parent's client area: with the client at
    // (4,24) and a child at (10,10), parent point (20,40) becomes child point (6,6).
    gdi::Region cr = region;
    cr.intersect(f.client);
    cr.offset(-(f.client.left + c->rect.left), -(f.client.top + c->rect.top));
    if (!cr.empty()) invalidateWindow(*c, cr, erase, true);
  }
}

void invalidateAll(HWND hwnd) {
  if (Window* w = findWindow(hwnd)) invalidateWindow(*w, wholeWindow(*w), true, true);
}

namespace {

void exposeIn(const std::vector<HWND>& windows, const gdi::Region& screen) {
  if (screen.empty()) return;
  RECT bounds = screen.bounds();
  for (HWND h : windows) {
    Window* w = findWindow(h);
    if (!w || !isShown(*w)) continue;
    RECT wr = windowRectOnScreen(*w);
    // Cheap rejection before the costlier visible region. Right and bottom edges are exclusive, so
    // rectangles that merely touch do not overlap.
    if (wr.right <= bounds.left || bounds.right <= wr.left || wr.bottom <= bounds.top || bounds.bottom <= wr.top)
      continue;
    bool isDesktop = h == State::get().desktop;
    // The desktop is treated as clipping its children whatever its style, so it does not repaint
    // beneath the windows on it.
    gdi::Region r = visibleRegion(*w, false, isDesktop || (w->style & WS_CLIPCHILDREN));
    r.intersect(screen);
    // No recursion into children: the list already holds them, and each gets its own visible
    // share.
    if (!r.empty()) invalidateWindow(*w, toWindow(*w, r), true, false);
  }
}

}  // namespace

void exposeScreen(const gdi::Region& screen) { exposeScreenWithin(State::get().desktop, screen); }

void exposeScreenWithin(HWND root, const gdi::Region& screen) {
  std::vector<HWND> all;
  collectTree(root, all);
  exposeIn(all, screen);
}

gdi::Region coveredArea(const Window& w) { return visibleRegion(w, false, false); }

void paintFrameNow(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (!w || !isShown(*w) || !hasFrame(*w)) return;
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

void frameChanged(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (!w) return;
  RECT before;
  GetClientRect(hwnd, &before);
  invalidateWindow(*w, wholeWindow(*w), true, false);
  RECT after;
  GetClientRect(hwnd, &after);
  // The client area is laid out afresh: its children move with it.
  invalidateAll(hwnd);
  if (!(before == after)) {
    SendMessage(hwnd, WM_SIZE,
                IsIconic(hwnd)   ? SIZE_MINIMIZED
                : IsZoomed(hwnd) ? SIZE_MAXIMIZED
                                 : SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(after.right), static_cast<WORD>(after.bottom)));
  }
}

// Hidden windows keep their update region and are passed over. The window returned still has its
// damage, so it is found again on later calls until BeginPaint or a validation removes it.
HWND nextWindowToPaint() {
  std::vector<HWND> all;
  collectTree(State::get().desktop, all);
  for (HWND h : all) {
    Window* w = findWindow(h);
    if (!w || w->update.empty()) continue;
    if (!isShown(*w)) continue;
    gdi::Region frame = w->update;
    frame.subtract(clientInWindow(*w));
    if (!frame.empty()) {
      // The frame part is dropped before WM_NCPAINT goes out, so the same frame is not painted
      // again on the next call. A window with frame damage only is finished here and the search
      // moves on.
      w->update.intersect(clientInWindow(*w));
      if (hasFrame(*w)) SendMessage(h, WM_NCPAINT, 1, 0);
      w = findWindow(h);
      if (!w) continue;
    }
    if (!w->update.empty()) return h;
  }
  return 0;
}

}  // namespace user

using user::Window;

void InvalidateRect(HWND hwnd, const RECT* r, BOOL erase) {
  if (!hwnd) {
    user::repaintScreen();
    return;
  }
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  RECT client = user::frameLayout(*w).client;
  gdi::Region region(client);
  // The caller's rectangle is in client coordinates, the update region in window coordinates: with
  // the client at (4,24), (0,0)-(10,10) becomes (4,24)-(14,34).
  if (r) region.intersect(user::offsetRect(*r, client.left, client.top));
  // A parent that does not clip its children paints over them: they repaint too.
  user::invalidateWindow(*w, region, erase, !(w->style & WS_CLIPCHILDREN));
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  if (!rgn) {
    InvalidateRect(hwnd, nullptr, erase);
    return;
  }
  auto* obj = gdi::Objects::system().find<gdi::RegionObject>(rgn);
  if (!obj) return;
  RECT client = user::frameLayout(*w).client;
  // Works on a copy, so the caller's region object is not shifted.
  gdi::Region region = obj->region;
  region.offset(client.left, client.top);
  region.intersect(client);
  user::invalidateWindow(*w, region, erase, false);
}

void ValidateRect(HWND hwnd, const RECT* r) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  RECT client = user::frameLayout(*w).client;
  if (!r) {
    w->update.subtract(client);
  } else {
    w->update.subtract(user::offsetRect(*r, client.left, client.top));
  }
  // Validating part of the damage keeps the erase request; it lapses once nothing is left to
  // paint.
  if (w->update.empty()) w->eraseNeeded = false;
}

void ValidateRgn(HWND hwnd, HRGN rgn) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  if (!rgn) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  auto* obj = gdi::Objects::system().find<gdi::RegionObject>(rgn);
  if (!obj) return;
  RECT client = user::frameLayout(*w).client;
  gdi::Region region = obj->region;
  w->update.subtract(region.offset(client.left, client.top));
}

BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase) {
  Window* w = user::findWindow(hwnd);
  if (!w) return FALSE;
  RECT client = user::frameLayout(*w).client;
  // Querying does not validate: the region is a copy, cut to the client area so that frame damage
  // is not reported.
  gdi::Region region = w->update;
  region.intersect(client);
  RECT b = region.empty() ? RECT{} : user::offsetRect(region.bounds(), -client.left, -client.top);
  if (r) *r = b;
  if (erase && !region.empty() && w->eraseNeeded) {
    HDC hdc = GetDC(hwnd);
    w->eraseNeeded = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0;
    ReleaseDC(hwnd, hdc);
  }
  return region.empty() ? FALSE : TRUE;
}

// Paints in the order frame, client, children. A hidden window ends the walk, so its descendants
// are not updated either.
void UpdateWindow(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  if (!w || !user::isShown(*w)) return;
  gdi::Region frame = w->update;
  frame.subtract(user::frameLayout(*w).client);
  if (!frame.empty()) {
    w->update.intersect(user::frameLayout(*w).client);
    user::paintFrameNow(hwnd);
    w = user::findWindow(hwnd);
    if (!w) return;
  }
  // A minimised window whose class has an icon gets WM_PAINTICON instead of WM_PAINT. wParam is 1
  // for any minimised window.
  if (!w->update.empty())
    SendMessage(hwnd, IsIconic(hwnd) && GetClassWord(hwnd, GCW_HICON) ? WM_PAINTICON : WM_PAINT, IsIconic(hwnd) ? 1 : 0,
                0);
  // Children of a window are updated with it.
  if ((w = user::findWindow(hwnd))) {
    // A copy, since paint handlers may create or destroy children during the loop.
    std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) UpdateWindow(*it);
  }
}

BOOL RedrawWindow(HWND hwnd, const RECT* r, HRGN rgn, UINT flags) {
  Window* w = user::findWindow(hwnd ? hwnd : GetDesktopWindow());
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) {
    RECT client = user::frameLayout(*w).client;
    gdi::Region region;
    // A region takes precedence over a rectangle. A handle that names no region object leaves the
    // region empty, so nothing is invalidated.
    if (rgn) {
      if (auto* obj = gdi::Objects::system().find<gdi::RegionObject>(rgn)) region = obj->region;
      region.offset(client.left, client.top);
    } else if (r) {
      region = gdi::Region(user::offsetRect(*r, client.left, client.top));
    } else {
      // RDW_FRAME widens the area to the frame only when neither a region nor a rectangle was
      // given.
      region = (flags & RDW_FRAME) ? gdi::Region(0, 0, user::rectWidth(w->rect), user::rectHeight(w->rect))
                                   : gdi::Region(client);
    }
    user::invalidateWindow(*w, region, flags & RDW_ERASE, flags & RDW_ALLCHILDREN);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(w->handle);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = user::findWindow(hwnd);
  if (!w || !ps) return 0;
  *ps = PAINTSTRUCT{};
  ++w->beginPaints;
  RECT client = user::frameLayout(*w).client;
  gdi::Region frame = w->update;
  frame.subtract(client);
  if (!frame.empty()) {
    w->update.intersect(client);
    user::paintFrameNow(hwnd);
    if (!(w = user::findWindow(hwnd))) return 0;
  }
  gdi::Region area = w->update;
  area.intersect(client);
  // Damage and erase flag are taken before the erase message is sent, so whatever a handler
  // invalidates from then on stays pending for another paint.
  w->update.subtract(client);
  bool erase = w->eraseNeeded;
  w->eraseNeeded = false;
  POINT origin = user::clientOrigin(*w);
  gdi::Region clip = area;
  // Window to screen coordinates: for a window at (100,100) with its client at (4,24), origin is
  // (104,124) and window point (4,24) lands on (104,124).
  clip.offset(origin.x - client.left, origin.y - client.top);
  clip.intersect(user::visibleRegion(*w, true, w->style & WS_CLIPCHILDREN));
  HDC hdc = gdi::openDisplayDC(origin, clip);
  ps->hdc = hdc;
  // Measured before clipping to the visible region, so rcPaint can be larger than what the DC lets
  // through.
  ps->rcPaint = area.empty() ? RECT{} : user::offsetRect(area.bounds(), -client.left, -client.top);
  if (erase) {
    UINT msg = IsIconic(hwnd) && GetClassWord(hwnd, GCW_HICON) ? WM_ICONERASEBKGND : WM_ERASEBKGND;
    ps->fErase = SendMessage(hwnd, msg, hdc, 0) ? FALSE : TRUE;
  }
  return hdc;
}

// BeginPaint has already removed the damage, so only the DC remains to be closed.
void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps && ps->hdc) gdi::closeDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) {
    const gdi::Surface& s = gdi::Screen::system().surface();
    // With no window given, the clip is the full screen, windows included.
    return gdi::openDisplayDC(POINT{}, gdi::Region(0, 0, s.width, s.height));
  }
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  bool desktop = hwnd == user::State::get().desktop;
  return gdi::openDisplayDC(user::clientOrigin(*w),
                            user::visibleRegion(*w, true, desktop || (w->style & WS_CLIPCHILDREN)));
}

HDC GetWindowDC(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  if (!w) return 0;
  return gdi::openDisplayDC(user::windowOrigin(*w), user::visibleRegion(*w, false, w->style & WS_CLIPCHILDREN));
}

int ReleaseDC(HWND, HDC hdc) {
  if (!gdi::findDC(hdc)) return 0;
  gdi::closeDC(hdc);
  return 1;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = user::findWindow(hwnd);
  if (!w) return;
  RECT client;
  GetClientRect(hwnd, &client);
  RECT area = scroll ? *scroll : client;
  gdi::Region limit(area);
  limit.intersect(client);
  if (clip) limit.intersect(*clip);
  POINT origin = user::clientOrigin(*w);
  gdi::Region visible = user::visibleRegion(*w, true, w->style & WS_CLIPCHILDREN);
  // Brought into client coordinates to match limit, dx and dy.
  visible.offset(-origin.x, -origin.y);
  // Pixels that can move: visible now and visible where they land.
  gdi::Region movable = limit;
  movable.intersect(visible);
  // For a 40x40 client scrolled by dy = -5, rows 0..40 shift to -5..35 and are cut to 0..35. Rows
  // 35..40 receive nothing and become stale below.
  gdi::Region landing = movable;
  landing.offset(dx, dy);
  landing.intersect(limit);
  landing.intersect(visible);
  gdi::Surface& screen = gdi::Screen::system().surface();
  // Source and target overlap, so pixels are read from a snapshot; reading the live surface would
  // pick up pixels already overwritten.
  gdi::Surface copy = screen;
  for (const RECT& r : landing.rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        int sx = x - dx + origin.x, sy = y - dy + origin.y;
        int tx = x + origin.x, ty = y + origin.y;
        if (copy.inside(sx, sy) && screen.inside(tx, ty)) screen.at(tx, ty) = copy.at(sx, sy);
      }
    }
    gdi::Screen::system().markDirty(user::offsetRect(r, origin.x, origin.y));
  }
  RECT c = user::frameLayout(*w).client;
  // The window's own pending update moves with its pixels.
  gdi::Region pending = w->update;
  pending.intersect(user::offsetRect(area, c.left, c.top));
  // Damaged pixels are copied like the others, so their damage must follow: rows 10..20 with dy =
  // -5 become rows 5..15.
  if (!pending.empty()) {
    w->update.subtract(pending);
    pending.offset(dx, dy);
    w->update.unite(pending);
  }
  // Whatever did not receive moved pixels is painted afresh.
  gdi::Region stale = limit;
  // Also takes in places whose source pixels were hidden behind another window.
  stale.subtract(landing);
  stale.offset(c.left, c.top);
  user::invalidateWindow(*w, stale, true, false);
  // Children inside the scrolled area move with it.
  if (!scroll) {
    std::vector<HWND> kids = w->children;
    for (HWND h : kids) {
      RECT r;
      // The child's position comes in screen coordinates, while SetWindowPos takes a child's in
      // its parent's client coordinates.
      GetWindowRect(h, &r);
      POINT p{r.left, r.top};
      ScreenToClient(hwnd, &p);
      SetWindowPos(h, 0, p.x + dx, p.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

namespace user {

void fillWithClassBrush(HWND hwnd, HDC hdc) {
  Window* w = findWindow(hwnd);
  if (!w) return;
  // The class may hold a colour number instead of a brush handle; a result of 0 leaves the
  // background as it is.
  HBRUSH brush = resolveClassBrush(w->cls->wc.hbrBackground);
  if (!brush) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
}

}  // namespace user
