/*
 * Draws the parts of a window outside its client area, draws icons and their titles, and tells
 * which part of a window lies under a point. Painting and hit testing both take their rectangles
 * from frameLayout, so what is seen and what reacts to the mouse agree. Those rectangles are in
 * window coordinates, with right and bottom exclusive, and an empty one means the part is absent.
 * paintFrame draws the border, caption, menu bar and scroll bars in turn, while paintCaptionNow
 * and paintPressedBox redraw a single part through a window DC of their own.
 */
#include "platform/user/windows/nonclient.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/user/painting/paint.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

namespace user {

namespace {

bool inside(const RECT& r, POINT p) { return rectContains(r, p); }

void fill(HDC hdc, int l, int t, int r, int b, int color) {
  RECT rc = makeRect(l, t, r, b);
  FillRect(hdc, &rc, sysColorBrush(color));
}

void fill(HDC hdc, const RECT& rc, int color) { FillRect(hdc, &rc, sysColorBrush(color)); }

// Four strips, each one pixel thick and lying inside rc. Since right and bottom are exclusive, the
// last column is right - 1 and the last row bottom - 1.
void frameRect(HDC hdc, const RECT& rc, int color) {
  fill(hdc, rc.left, rc.top, rc.right, rc.top + 1, color);
  fill(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, color);
  fill(hdc, rc.left, rc.top, rc.left + 1, rc.bottom, color);
  fill(hdc, rc.right - 1, rc.top, rc.right, rc.bottom, color);
}

// A raised 3D box, as the minimise and maximise boxes are.
void raisedBox(HDC hdc, const RECT& r, bool pressed) {
  fill(hdc, r, COLOR_BTNFACE);
  // A pressed box has a single shadow line at the top and left and no raised edge at the bottom
  // and right.
  if (pressed) {
    fill(hdc, r.left, r.top, r.right, r.top + 1, COLOR_BTNSHADOW);
    fill(hdc, r.left, r.top, r.left + 1, r.bottom, COLOR_BTNSHADOW);
    return;
  }
  fill(hdc, r.left, r.top, r.right - 1, r.top + 1, COLOR_BTNHIGHLIGHT);
  fill(hdc, r.left, r.top, r.left + 1, r.bottom - 1, COLOR_BTNHIGHLIGHT);
  // The shadow is two pixels thick and is drawn after the highlight, so it wins in the corners
  // where the two meet.
  fill(hdc, r.left, r.bottom - 2, r.right, r.bottom, COLOR_BTNSHADOW);
  fill(hdc, r.right - 2, r.top, r.right, r.bottom, COLOR_BTNSHADOW);
}

// A solid triangle pointing up or down, centred on (cx, cy).
void triangle(HDC hdc, int cx, int cy, bool up, int shift) {
  // Four rows, 1, 3, 5 and 7 pixels wide from the tip. Both directions fill the rows cy - 2 to cy
  // + 1, so the two kinds of arrow sit at the same height.
  for (int i = 0; i < 4; ++i) {
    int y = up ? cy - 2 + i : cy + 1 - i;
    fill(hdc, cx - i + shift, y + shift, cx + i + 1 + shift, y + 1 + shift, COLOR_BTNTEXT);
  }
}

void paintBox(HDC hdc, const RECT& r, LRESULT which, bool zoomed, bool pressed) {
  raisedBox(hdc, r, pressed);
  // The - 1 allows for the exclusive right and bottom: a box from 10 to 28 has its centre at pixel
  // 18.
  int cx = (r.left + r.right - 1) / 2, cy = (r.top + r.bottom - 1) / 2;
  // A pressed box moves its arrow one pixel right and down.
  int shift = pressed ? 1 : 0;
  if (which == HTMINBUTTON) {
    triangle(hdc, cx, cy, false, shift);
  } else if (zoomed) {
    // The restore sign is two arrows. Moved by 3 each way, they fill the rows cy - 5 to cy - 2 and
    // cy + 1 to cy + 4, with two free rows between them.
    triangle(hdc, cx, cy - 3, true, shift);
    triangle(hdc, cx, cy + 3, false, shift);
  } else {
    triangle(hdc, cx, cy, true, shift);
  }
}

void paintSysMenuBox(HDC hdc, const RECT& r) {
  fill(hdc, r, COLOR_BTNFACE);
  int cy = (r.top + r.bottom) / 2 - 1;
  int left = r.left + 3, right = r.right - 3;
  // The shadow is one pixel lower and further right and goes first, so that the bar covers all of
  // it but the edge.
  fill(hdc, left + 1, cy + 1, right + 1, cy + 4, COLOR_BTNSHADOW);
  fill(hdc, left, cy, right, cy + 3, COLOR_BTNHIGHLIGHT);
  frameRect(hdc, makeRect(left, cy, right, cy + 3), COLOR_WINDOWFRAME);
}

void paintBorder(HDC hdc, const FrameLayout& f, int width, int height, bool active, DWORD style) {
  RECT all = makeRect(0, 0, width, height);
  if (f.border <= 0) return;
  frameRect(hdc, all, COLOR_WINDOWFRAME);
  // A border of one pixel is just the outer line. A wider one has a band and an inner line too:
  // with 4, the line is pixel 0, the band pixels 1 and 2, and the inner line pixel 3.
  if (f.border == 1) return;
  // A sizing frame has border colours of its own; any other wide frame takes the colour of the
  // caption.
  int band = f.thick ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                     : (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  int b = f.border;
  fill(hdc, 1, 1, width - 1, b - 1, band);
  fill(hdc, 1, height - b + 1, width - 1, height - 1, band);
  fill(hdc, 1, 1, b - 1, height - 1, band);
  fill(hdc, width - b + 1, 1, width - 1, height - 1, band);
  frameRect(hdc, makeRect(b - 1, b - 1, width - b + 1, height - b + 1), COLOR_WINDOWFRAME);
  if (f.thick && (style & WS_CAPTION) == WS_CAPTION) {
    // The notches that mark where the corners of a sizing frame begin.
    int n = GetSystemMetrics(SM_CYCAPTION) + b - 1;
    // hitTest uses the same distance for its corners. With a caption height of 20 and a border of
    // 4, n is 23: the notch is pixel 23, and pixels 0 to 22 belong to the corner. Change both
    // together.
    fill(hdc, n, 0, n + 1, b, COLOR_WINDOWFRAME);
    fill(hdc, width - n - 1, 0, width - n, b, COLOR_WINDOWFRAME);
    fill(hdc, n, height - b, n + 1, height, COLOR_WINDOWFRAME);
    fill(hdc, width - n - 1, height - b, width - n, height, COLOR_WINDOWFRAME);
    fill(hdc, 0, n, b, n + 1, COLOR_WINDOWFRAME);
    fill(hdc, 0, height - n - 1, b, height - n, COLOR_WINDOWFRAME);
    fill(hdc, width - b, n, width, n + 1, COLOR_WINDOWFRAME);
    fill(hdc, width - b, height - n - 1, width, height - n, COLOR_WINDOWFRAME);
  }
}

void paintCaption(HDC hdc, const Window& w, const FrameLayout& f, bool active) {
  if (IsRectEmpty(&f.caption)) return;
  // The background comes first, as the boxes and the title are drawn on top of it.
  fill(hdc, f.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  // The dividing line is the row just below the caption rectangle, not its last row.
  fill(hdc, f.caption.left, f.caption.bottom, f.caption.right, f.caption.bottom + 1, COLOR_WINDOWFRAME);
  if (!IsRectEmpty(&f.sysMenuBox)) {
    paintSysMenuBox(hdc, f.sysMenuBox);
    fill(hdc, f.sysMenuBox.right, f.caption.top, f.sysMenuBox.right + 1, f.caption.bottom, COLOR_WINDOWFRAME);
  }
  bool zoomed = w.style & WS_MAXIMIZE;
  if (!IsRectEmpty(&f.maxBox)) {
    paintBox(hdc, f.maxBox, HTMAXBUTTON, zoomed, false);
    fill(hdc, f.maxBox.left - 1, f.caption.top, f.maxBox.left, f.caption.bottom, COLOR_WINDOWFRAME);
  }
  if (!IsRectEmpty(&f.minBox)) {
    paintBox(hdc, f.minBox, HTMINBUTTON, false, false);
    fill(hdc, f.minBox.left - 1, f.caption.top, f.minBox.left, f.caption.bottom, COLOR_WINDOWFRAME);
  }
  RECT title = f.title;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // Keeps a long title off the boxes. The clip is still narrowed on return, so a caller that goes
  // on drawing must reset it, as paintFrame does.
  IntersectClipRect(hdc, title.left, title.top, title.right, title.bottom);
  DrawText(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &title,
           DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Scroll bars drawn as empty tracks between their arrow boxes.
void paintScrollBars(HDC hdc, const FrameLayout& f) {
  for (const RECT* bar : {&f.vScroll, &f.hScroll}) {
    if (IsRectEmpty(bar)) continue;
    fill(hdc, *bar, COLOR_SCROLLBAR);
    frameRect(hdc, *bar, COLOR_WINDOWFRAME);
    bool vertical = bar == &f.vScroll;
    // The arrow boxes are square, with the bar's thickness as their side: a vertical bar 17 wide
    // has boxes of 17 by 17 at its top and bottom.
    int size = vertical ? rectWidth(*bar) : rectHeight(*bar);
    RECT first = vertical ? makeRect(bar->left, bar->top, bar->right, bar->top + size)
                          : makeRect(bar->left, bar->top, bar->left + size, bar->bottom);
    RECT last = vertical ? makeRect(bar->left, bar->bottom - size, bar->right, bar->bottom)
                         : makeRect(bar->right - size, bar->top, bar->right, bar->bottom);
    for (const RECT& box : {first, last}) {
      raisedBox(hdc, makeRect(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1), false);
      frameRect(hdc, box, COLOR_WINDOWFRAME);
    }
  }
}

}  // namespace

LRESULT hitTest(HWND hwnd, POINT screen) {
  Window* w = findWindow(hwnd);
  if (!w) return HTNOWHERE;
  RECT r = windowRectOnScreen(*w);
  if (!inside(r, screen)) return HTNOWHERE;
  // The whole icon counts as caption, which is what lets it be dragged and restored by a double
  // click.
  if (IsIconic(hwnd)) return HTCAPTION;
  // The layout is in window coordinates, so the screen point is moved to the window's own origin.
  POINT p{static_cast<std::int16_t>(screen.x - r.left), static_cast<std::int16_t>(screen.y - r.top)};
  FrameLayout f = frameLayout(*w);
  if (inside(f.client, p)) return HTCLIENT;
  // The boxes are tested before the caption they are drawn on; otherwise it would claim their
  // clicks.
  if (inside(f.sysMenuBox, p)) return HTSYSMENU;
  if (inside(f.minBox, p)) return HTMINBUTTON;
  if (inside(f.maxBox, p)) return HTMAXBUTTON;
  if (inside(f.caption, p)) return HTCAPTION;
  if (inside(f.menuBar, p)) return HTMENU;
  if (inside(f.vScroll, p)) return HTVSCROLL;
  if (inside(f.hScroll, p)) return HTHSCROLL;
  // A maximized window cannot be sized, so its frame falls through to HTBORDER.
  if (f.thick && !(w->style & WS_MAXIMIZE)) {
    int width = rectWidth(r), height = rectHeight(r);
    // Corners reach along the edges as far as the notches drawn by paintBorder. With a caption
    // height of 20 and a border of 4, corner is 23: the point (10, 2) gives HTTOPLEFT and (100, 2)
    // gives HTTOP.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f.border - 1;
    bool left = p.x < f.border, right = p.x >= width - f.border;
    bool top = p.y < f.border, bottom = p.y >= height - f.border;
    bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
    bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
    // The corners must be tested before the plain edges, because a point in a corner lies on an
    // edge as well.
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  return f.border > 0 ? HTBORDER : HTNOWHERE;
}

void paintFrame(HWND hwnd, bool active) {
  Window* w = findWindow(hwnd);
  if (!w || IsIconic(hwnd)) return;
  FrameLayout f = frameLayout(*w);
  int width = rectWidth(w->rect), height = rectHeight(w->rect);
  HDC hdc = GetWindowDC(hwnd);
  // Only the frame: the client area is the window's own.
  ExcludeClipRect(hdc, f.client.left, f.client.top, f.client.right, f.client.bottom);
  paintBorder(hdc, f, width, height, active, w->style);
  paintCaption(hdc, *w, f, active);
  // paintCaption left the clip at the title, which would cut off the menu bar and the scroll bars.
  // Clearing it also drops the exclusion of the client area, so that is set again.
  SelectClipRgn(hdc, 0);
  ExcludeClipRect(hdc, f.client.left, f.client.top, f.client.right, f.client.bottom);
  const MenuHooks& hooks = menuHooks();
  if (!IsRectEmpty(&f.menuBar) && hooks.paintMenuBar) hooks.paintMenuBar(hwnd, w->menu, hdc, f.menuBar);
  // The menu hook runs outside this module, so the window is looked up again and its layout worked
  // out anew.
  if ((w = findWindow(hwnd))) paintScrollBars(hdc, frameLayout(*w));
  ReleaseDC(hwnd, hdc);
}

void paintCaptionNow(HWND hwnd) {
  Window* w = findWindow(hwnd);
  if (!w || IsIconic(hwnd)) return;
  FrameLayout f = frameLayout(*w);
  if (IsRectEmpty(&f.caption)) return;
  HDC hdc = GetWindowDC(hwnd);
  // Uses the stored active state, so the caption keeps its colour when only the text has changed.
  paintCaption(hdc, *w, f, w->captionActive);
  ReleaseDC(hwnd, hdc);
}

void paintPressedBox(HWND hwnd, LRESULT box, bool pressed) {
  Window* w = findWindow(hwnd);
  if (!w) return;
  FrameLayout f = frameLayout(*w);
  HDC hdc = GetWindowDC(hwnd);
  // Any code other than HTMINBUTTON is drawn in the place of the maximize box.
  paintBox(hdc, box == HTMINBUTTON ? f.minBox : f.maxBox, box, w->style & WS_MAXIMIZE, pressed);
  ReleaseDC(hwnd, hdc);
}

void paintIcon(HWND hwnd, HDC hdc) {
  Window* w = findWindow(hwnd);
  if (!w) return;
  if (HICON icon = w->cls->wc.hIcon) {
    // The position is (0, 0), so hdc must have its origin at the icon's top left corner.
    DrawIcon(hdc, 0, 0, icon);
    return;
  }
  // A window with neither icon nor painting of its own: a small window.
  int s = GetSystemMetrics(SM_CXICON);
  // With an icon size of 32 the body covers columns 2 to 29 and rows 4 to 27, with a caption in
  // rows 5 to 10 and a line in row 11.
  fill(hdc, 2, 4, s - 2, s - 4, COLOR_WINDOW);
  frameRect(hdc, makeRect(2, 4, s - 2, s - 4), COLOR_WINDOWFRAME);
  fill(hdc, 3, 5, s - 3, 11, COLOR_ACTIVECAPTION);
  fill(hdc, 3, 11, s - 3, 12, COLOR_WINDOWFRAME);
}

void paintIconTitles(HDC hdc) {
  State& s = State::get();
  const auto& tops = desktopWindow().children;
  // The children are listed topmost first, so walking backwards draws the topmost title last, over
  // the others.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    Window* w = findWindow(*it);
    if (!w || !(w->style & WS_VISIBLE) || !IsIconic(*it) || w->text.empty()) continue;
    RECT area = iconTitleRect(w->rect);
    // A long title wraps onto a second line.
    constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    RECT measured = area;
    // DT_CALCRECT draws nothing and only changes the rectangle, which is why it works on a copy of
    // area.
    DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &measured, kFormat | DT_CALCRECT);
    int textW = std::min(rectWidth(measured), rectWidth(area));
    // A title with more lines than fit is cut off at the bottom of the area.
    int textH = std::min(rectHeight(measured), rectHeight(area));
    int cx = (w->rect.left + w->rect.right) / 2;
    cx = std::clamp(cx, area.left + textW / 2 + 1, area.right - (textW + 1) / 2 - 1);
    // One spare pixel on each side of the text. For a width of 7 around cx 100 the box runs from
    // 96 to 105, and rounding the right half up keeps the odd pixel.
    RECT box = makeRect(cx - textW / 2 - 1, area.top, cx + (textW + 1) / 2 + 1, area.top + textH);
    bool active = *it == s.active;
    if (active) fill(hdc, box, COLOR_ACTIVECAPTION);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    // The clip is for this title alone; without the restore the next title would be clipped to
    // both areas.
    SaveDC(hdc);
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    // A little wider than the measured text, so that the lines do not break earlier than they did
    // when measured.
    RECT lines = makeRect(box.left - 1, area.top, box.right + 1, area.bottom);
    DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &lines, kFormat);
    RestoreDC(hdc, -1);
  }
}

}  // namespace user
