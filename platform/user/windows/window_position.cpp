/*
 * Keeps where windows stand, how they stack and whether they are hidden, iconic or maximised.
 * Moving, sizing, showing and restacking meet in SetWindowPos, which lets the window amend the
 * request, stores the new rectangle, restacks through raiseInZOrder, repaints the difference and
 * reports the result. ShowWindow picks a state; the minimise, maximise and restore helpers set the
 * style bits first and then hand a rectangle to placeAt. They share the Window record: rect is the
 * present place, normalRect the one to return to, iconPos the icon's. Sent messages can destroy a
 * window, so handles are looked up again after them.
 */
#include <algorithm>

#include "platform/gdi/screen.h"
#include "platform/user/input/input.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/system_colors.h"
#include "platform/user/windows/window_geometry.h"
#include "platform/user/windows/window_tree.h"

namespace user {

// Leaves w.parent as it was. The parent is found through that field, so a caller that changes it
// must unlink first.
void unlinkFromParent(Window& w) {
  if (Window* p = findWindow(w.parent)) std::erase(p->children, w.handle);
}

namespace {

bool isTopmost(HWND h) {
  Window* w = findWindow(h);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// `index` counts the siblings without `h`, which is taken out first and the index then clamped.
// With {A, B, h} and index 3, two entries remain after the erase, the index becomes 2 and `h` ends
// up last again.
void insertAt(Window& parent, HWND h, std::size_t index) {
  std::erase(parent.children, h);
  index = std::min(index, parent.children.size());
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(index), h);
}

// Finds where the topmost band ends, counted as if `except` were already gone, which is the
// numbering insertAt expects. For {T1, h, T2, N} with T1 and T2 topmost and `h` excepted the
// result is 2.
std::size_t firstNonTopmost(const Window& parent, HWND except) {
  std::size_t i = 0;
  for (HWND c : parent.children) {
    if (c == except) continue;
    if (!isTopmost(c)) return i;
    ++i;
  }
  return i;
}

// Climbs the whole chain of owners, so a dialog owned by a dialog of `owner` counts too. The climb
// ends at a window without an owner or at a handle that no longer resolves.
bool isOwnedBy(HWND h, HWND owner) {
  for (Window* w = findWindow(h); w && w->owner; w = findWindow(w->owner)) {
    if (w->owner == owner) return true;
  }
  return false;
}

// Owned windows go directly in front of their owner, keeping their order.
void raiseOwned(Window& parent, HWND owner) {
  // Gathered before anything is erased, because erasing would upset the walk over the same vector.
  // {O, A, P1, P2}, with both P windows owned by O, becomes {P1, P2, O, A}.
  std::vector<HWND> owned;
  for (HWND c : parent.children) {
    if (c != owner && isOwnedBy(c, owner)) owned.push_back(c);
  }
  if (owned.empty()) return;
  bool topmost = isTopmost(owner);
  for (HWND c : owned) {
    // An owned window joins its owner's topmost band. The bit is only added here, not taken away
    // when the owner is an ordinary window.
    if (topmost) findWindow(c)->exStyle |= WS_EX_TOPMOST;
    std::erase(parent.children, c);
  }
  // The owner is looked for after the erasures, since they shift positions and invalidate
  // iterators.
  auto at = std::find(parent.children.begin(), parent.children.end(), owner);
  parent.children.insert(at, owned.begin(), owned.end());
}

}  // namespace

// The front of `children` is the front of the screen. An unknown handle or parent leaves the order
// untouched.
void placeInZOrder(HWND h, HWND insertAfter) {
  Window* w = findWindow(h);
  if (!w) return;
  Window* parent = findWindow(w->parent);
  if (!parent) return;
  bool top = isTopLevel(*w);
  // Children have no topmost band, so the three "top" values all mean the front of the list and
  // the extended style stays as it is.
  if (!top) {
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      insertAt(*parent, h, 0);
    } else if (insertAfter == HWND_BOTTOM) {
      insertAt(*parent, h, parent->children.size());
    } else {
      // `h` goes out before the search so that the position found is valid for the insertion. If
      // `insertAfter` is not a sibling, `h` goes to the back.
      std::erase(parent->children, h);
      auto at = std::find(parent->children.begin(), parent->children.end(), insertAfter);
      parent->children.insert(at == parent->children.end() ? at : at + 1, h);
    }
    return;
  }
  if (insertAfter == HWND_TOPMOST) {
    w->exStyle |= WS_EX_TOPMOST;
    insertAt(*parent, h, 0);
  } else if (insertAfter == HWND_NOTOPMOST) {
    w->exStyle &= ~WS_EX_TOPMOST;
    // Lands at the head of the ordinary windows, directly behind the last topmost one.
    insertAt(*parent, h, firstNonTopmost(*parent, h));
  } else if (insertAfter == HWND_TOP) {
    insertAt(*parent, h, (w->exStyle & WS_EX_TOPMOST) ? 0 : firstNonTopmost(*parent, h));
  } else if (insertAfter == HWND_BOTTOM) {
    // The bit has to go as well: firstNonTopmost stops at the first ordinary window, so a topmost
    // one left at the back would fall outside the band it counts.
    w->exStyle &= ~WS_EX_TOPMOST;
    insertAt(*parent, h, parent->children.size());
  } else {
    std::erase(parent->children, h);
    auto at = std::find(parent->children.begin(), parent->children.end(), insertAfter);
    // An `insertAfter` that is not a sibling gives 0, the front, before the band limit below is
    // applied.
    std::size_t index = at == parent->children.end() ? 0 : static_cast<std::size_t>(at - parent->children.begin()) + 1;
    // Stay within the window's own band: topmost windows in front of the rest.
    std::size_t band = firstNonTopmost(*parent, h);
    // With {T1, T2, N1, N2} the band ends at 2. An ordinary window asked to go behind T1 has index
    // 1 and is pushed back to 2; a topmost one asked to go behind N2 has index 4 and is pulled
    // forward to 2.
    index = (w->exStyle & WS_EX_TOPMOST) ? std::min(index, band) : std::max(index, band);
    insertAt(*parent, h, index);
  }
  // The windows owned by `h` follow it to its new place; otherwise they would stay at their old
  // depth and could end up behind it.
  raiseOwned(*parent, h);
  // An owned window never goes behind its owner.
  if (w->owner && !isTopmost(h)) {
    // If the owner now stands in front of `h`, raising everything it owns brings `h` forward
    // again, together with its fellow owned windows in their present order.
    if (Window* owner = findWindow(w->owner); owner && owner->parent == w->parent) {
      auto& c = parent->children;
      auto me = std::find(c.begin(), c.end(), h);
      auto ownerAt = std::find(c.begin(), c.end(), w->owner);
      if (ownerAt < me) raiseOwned(*parent, w->owner);
    }
  }
}

// Each sibling's area is recorded before the move, since it cannot be worked out once the order
// has changed. Afterwards only the part a window has gained is exposed: one that had its left 40
// columns covered and is now free repaints those 40 columns.
void raiseInZOrder(HWND h, HWND insertAfter) {
  Window* w = findWindow(h);
  Window* parent = w ? findWindow(w->parent) : nullptr;
  if (!parent) return;
  std::vector<std::pair<HWND, gdi::Region>> before;
  for (HWND c : parent->children) before.emplace_back(c, coveredArea(*findWindow(c)));
  placeInZOrder(h, insertAfter);
  for (auto& [c, area] : before) {
    Window* cw = findWindow(c);
    if (!cw) continue;
    gdi::Region gained = coveredArea(*cw);
    gained.subtract(area);
    exposeScreenWithin(c, gained);
  }
}

// Slots run from left to right along the bottom edge, then row by row upwards. With a spacing of
// 75, icons of 32 and a 640 by 480 screen there are 8 slots in a row, and slot 9 lies at x = 75 +
// 21 = 96, y = 480 - 150 + 4 = 334.
POINT iconSlotFor(const Window& w) {
  int spacing = GetSystemMetrics(SM_CXICONSPACING);
  int icon = GetSystemMetrics(SM_CXICON);
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  // At least one slot a row, since the loop below divides by this number.
  int perRow = std::max(1, screenW / spacing);
  std::vector<RECT> taken;
  for (HWND h : desktopWindow().children) {
    Window* o = findWindow(h);
    // `w` itself is left out, so that its own rectangle does not block a slot.
    if (o && o != &w && (o->style & WS_MINIMIZE)) taken.push_back(o->rect);
  }
  // No upper limit is needed: the taken rectangles are finite in number, so a free slot turns up,
  // if need be above the top of the screen.
  for (int slot = 0;; ++slot) {
    int x = (slot % perRow) * spacing + (spacing - icon) / 2;
    int y = screenH - (slot / perRow + 1) * spacing + 4;
    RECT r = makeRect(x, y, x + icon, y + icon);
    bool busy = std::any_of(taken.begin(), taken.end(), [&](const RECT& t) {
      // Strict comparisons let icons touch without clashing. An icon lying off the grid can block
      // two neighbouring slots.
      return t.left < r.right && r.left < t.right && t.top < r.bottom && r.top < t.bottom;
    });
    if (!busy) return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  }
}

RECT iconTitleRect(const RECT& icon) {
  // Centred below the icon, kept on the screen.
  int left = (icon.left + icon.right) / 2 - kIconTitleWidth / 2;
  // An icon from 21 to 53 has its centre at 37, so the title would begin at 37 - 54 = -17 and is
  // moved to 0. The inner max keeps the upper bound from falling below the lower one on a screen
  // narrower than the title, which std::clamp does not allow.
  left = std::clamp(left, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - kIconTitleWidth));
  return makeRect(left, icon.bottom + 2, left + kIconTitleWidth, icon.bottom + 2 + kIconTitleHeight);
}

// For an icon this is the box around the picture and its title, which can be wider than the
// picture on both sides. An unknown handle gives an empty rectangle.
RECT screenAreaOf(HWND topLevel) {
  Window* w = findWindow(topLevel);
  if (!w) return {};
  if (!(w->style & WS_MINIMIZE)) return w->rect;
  RECT title = iconTitleRect(w->rect);
  return makeRect(std::min(w->rect.left, title.left), w->rect.top, std::max(w->rect.right, title.right), title.bottom);
}

}  // namespace user

using user::State;
using user::Window;

namespace {

// The border is pushed off all four edges: with a border of 4 on a 640 by 480 screen the result is
// (-4, -4, 644, 484). WS_MINIMIZE is masked out because callers also ask on behalf of a window
// that is still an icon, and the frame wanted is that of the open window.
RECT maximizedRect(const Window& w) {
  int b = user::frameLayoutFor(w.style & ~WS_MINIMIZE, w.exStyle, false, false, 100, 100, 0).border;
  return user::makeRect(-b, -b, GetSystemMetrics(SM_CXSCREEN) + b, GetSystemMetrics(SM_CYSCREEN) + b);
}

// Moves the window to `r` through SetWindowPos, keeping the rest.
void placeAt(HWND h, const RECT& r, UINT flags) {
  // SWP_FRAMECHANGED makes SetWindowPos invalidate the whole window even when the rectangle stays
  // the same, as the style bits have just changed.
  SetWindowPos(h, 0, r.left, r.top, user::rectWidth(r), user::rectHeight(r), flags | SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace

namespace user {

namespace {

// Owned popups go out of sight while their owner is an icon, and come back with it.
void showOwnedPopups(HWND owner, bool show) {
  // Handles are gathered first, because the messages sent below can create or destroy windows
  // while the table would still be walked.
  std::vector<HWND> owned;
  State::get().windows.forEach([&](HWND h, const Window& o) {
    // On the way back only popups marked hiddenWithOwner return, so one that was already hidden
    // when its owner was minimised stays hidden.
    if (o.owner == owner && !(o.style & WS_CHILD) && (show ? o.hiddenWithOwner : (o.style & WS_VISIBLE) != 0)) {
      owned.push_back(h);
    }
  });
  for (HWND h : owned) {
    SendMessage(h, WM_SHOWWINDOW, show, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    Window* w = findWindow(h);
    if (!w) continue;
    w->hiddenWithOwner = !show;
    SetWindowPos(h, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
}

}  // namespace

void minimizeWindow(HWND h) {
  Window* w = user::findWindow(h);
  if (!w || (w->style & WS_MINIMIZE)) return;
  if (w->style & WS_MAXIMIZE) {
    // The rectangle of a maximised window is not worth saving: normalRect still holds the one from
    // before, and the flag sends a later restore back to the maximised state.
    w->restoreToMaximized = true;
  } else {
    w->normalRect = w->rect;
    w->restoreToMaximized = false;
  }
  // A non-negative x means the window already has an icon place, which is used again; otherwise a
  // free slot is looked for.
  POINT slot = w->iconPos.x >= 0 ? w->iconPos : user::iconSlotFor(*w);
  w->iconPos = slot;
  int icon = GetSystemMetrics(SM_CXICON);
  // Set before placeAt, because SetWindowPos reads WS_MINIMIZE to decide on the icon's title and
  // on iconPos.
  w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
  user::dropInputFrom(h);
  if (State::get().focus == h) SetFocus(0);
  placeAt(h, user::makeRect(slot.x, slot.y, slot.x + icon, slot.y + icon), SWP_NOACTIVATE);
  showOwnedPopups(h, false);
}

// False when the window refused to open from its icon.
bool restoreWindow(HWND h) {
  Window* w = user::findWindow(h);
  if (!w) return false;
  if (w->style & WS_MINIMIZE) {
    // A zero answer to WM_QUERYOPEN keeps the window an icon, with nothing changed yet.
    if (!SendMessage(h, WM_QUERYOPEN, 0, 0)) return false;
    if (!(w = user::findWindow(h))) return false;
    // The title has to be exposed now, while rect is still the icon's. Once WS_MINIMIZE is
    // cleared, SetWindowPos no longer treats the window as having one.
    if (w->style & WS_VISIBLE) user::exposeScreen(gdi::Region(user::iconTitleRect(w->rect)));
    // Cleared before placeAt; otherwise SetWindowPos would record the restored position as the
    // icon's place.
    w->style &= ~WS_MINIMIZE;
    // An icon made from a maximised window opens maximised, so reaching normalRect takes a second
    // restore.
    if (w->restoreToMaximized) {
      w->style |= WS_MAXIMIZE;
      placeAt(h, maximizedRect(*w), SWP_NOACTIVATE);
    } else {
      placeAt(h, w->normalRect, SWP_NOACTIVATE);
    }
    showOwnedPopups(h, true);
  } else if (w->style & WS_MAXIMIZE) {
    w->style &= ~WS_MAXIMIZE;
    placeAt(h, w->normalRect, SWP_NOACTIVATE);
  }
  return true;
}

void maximizeWindow(HWND h) {
  Window* w = user::findWindow(h);
  if (!w || (w->style & WS_MAXIMIZE)) return;
  // Coming from an icon, normalRect is left alone, since rect is only the icon's square at this
  // point.
  if (w->style & WS_MINIMIZE) {
    if (!SendMessage(h, WM_QUERYOPEN, 0, 0)) return;
    if (!(w = user::findWindow(h))) return;
    if (w->style & WS_VISIBLE) user::exposeScreen(gdi::Region(user::iconTitleRect(w->rect)));
    w->style &= ~WS_MINIMIZE;
    w->style |= WS_MAXIMIZE;
    placeAt(h, maximizedRect(*w), SWP_NOACTIVATE);
    showOwnedPopups(h, true);
    return;
  }
  // Reached only from the normal state, the one case where rect is the place to come back to.
  w->normalRect = w->rect;
  w->style |= WS_MAXIMIZE;
  placeAt(h, maximizedRect(*w), SWP_NOACTIVATE);
}

}  // namespace user

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  State& s = State::get();
  Window* w = user::findWindow(hwnd);
  if (!w || hwnd == s.desktop) return FALSE;
  // Negative sizes become 0. The handler of WM_WINDOWPOSCHANGING may edit this structure, so from
  // here on the position, size, order and flags are read from it and not from the arguments.
  WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(0, cx), std::max(0, cy), flags};
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = user::findWindow(hwnd))) return FALSE;
  flags = pos.flags;

  bool wasVisible = w->style & WS_VISIBLE;
  // Taken after the message and before the first change, as the repainting below works on the
  // difference between old and new.
  gdi::Region before = user::coveredArea(*w);
  RECT oldRect = w->rect;
  RECT oldClient;
  GetClientRect(hwnd, &oldClient);

  RECT r = w->rect;
  // Moving keeps the size and sizing keeps the origin. The size step comes second so that it
  // builds on the new origin.
  if (!(flags & SWP_NOMOVE)) r = user::makeRect(pos.x, pos.y, pos.x + user::rectWidth(r), pos.y + user::rectHeight(r));
  if (!(flags & SWP_NOSIZE)) r = user::makeRect(r.left, r.top, r.left + pos.cx, r.top + pos.cy);
  w->rect = r;
  if (!(flags & SWP_NOZORDER)) user::raiseInZOrder(hwnd, pos.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  // Applied after the show flag, so hiding wins when both are given.
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  bool visible = w->style & WS_VISIBLE;

  gdi::Region after = user::coveredArea(*w);
  bool moved = oldRect.left != r.left || oldRect.top != r.top;
  // An icon that is moved remembers its new place for the next time the window is minimised.
  if (moved && (w->style & WS_MINIMIZE)) w->iconPos = POINT{r.left, r.top};
  bool sized = user::rectWidth(oldRect) != user::rectWidth(r) || user::rectHeight(oldRect) != user::rectHeight(r);
  if (!(flags & SWP_NOREDRAW)) {
    // The title beneath an icon belongs to the desktop's painting.
    if ((w->style & WS_MINIMIZE) && (moved || sized || visible != wasVisible)) {
      user::exposeScreen(gdi::Region(user::iconTitleRect(oldRect)));
      user::exposeScreen(gdi::Region(user::iconTitleRect(w->rect)));
    }
    // What the window covered and no longer covers goes to whatever lies beneath.
    gdi::Region uncovered = before;
    uncovered.subtract(after);
    user::exposeScreen(uncovered);
    // A change of place, size, frame or visibility repaints the whole window; a mere change of
    // order repaints only the part that has come into view.
    if (moved || sized || (flags & SWP_FRAMECHANGED) || (visible && !wasVisible)) {
      user::invalidateAll(hwnd);
    } else {
      gdi::Region gained = after;
      gained.subtract(before);
      user::exposeScreenWithin(hwnd, gained);
    }
  }
  // A hidden window must not keep focus or capture, and if it was active, another takes over.
  if (wasVisible && !visible) {
    user::dropInputFrom(hwnd);
    if (s.active == hwnd) user::activateAnotherThan(hwnd);
  }

  // Reports what happened rather than what was asked: moving a window to where it already stands
  // arrives as SWP_NOMOVE.
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, r.left, r.top, user::rectWidth(r), user::rectHeight(r), flags};
  if (!moved) done.flags |= SWP_NOMOVE;
  if (!sized) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The outer size can stay the same while a changed frame alters the client area, and that
    // still has to be reported as a size change.
    if (client == oldClient) done.flags |= SWP_NOSIZE;
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));

  // Looked up again because the handler just called may have destroyed the window.
  if (visible && !(flags & SWP_NOACTIVATE) && (w = user::findWindow(hwnd)) && user::isTopLevel(*w) &&
      !(w->style & WS_CHILD)) {
    user::activate(hwnd, WA_ACTIVE);
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int w, int h, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible top-level window is activated as well as raised.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

// A window placed where its caption cannot be reached (a place saved on a larger screen)
// comes back on the screen, as wholly as it fits. One whose caption shows from top to
// bottom, over three caption heights at least, stays where it is.
void bringCaptionOnScreen(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  // WS_CAPTION consists of two bits, so a plain test for non-zero would also accept a window with
  // only a border.
  if ((w->style & WS_CAPTION) != WS_CAPTION) return;
  bool placed = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  // An icon or maximised window is judged by the place it will return to, not the one it has now.
  RECT r = placed ? w->normalRect : w->rect;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  int band = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CYFRAME : SM_CYBORDER) + GetSystemMetrics(SM_CYCAPTION);
  int shownWidth = std::min<int>(r.right, screenW) - std::max<int>(r.left, 0);
  // On a screen 640 wide with a band of 24, at least 72 columns must show. A window 300 wide at x
  // = 600 shows 40 and is moved to 340; at x = 560 it shows 80 and stays.
  if (r.top >= 0 && r.top + band <= screenH && shownWidth >= std::min(3 * band, user::rectWidth(r))) return;
  int width = user::rectWidth(r), height = user::rectHeight(r);
  // A window larger than the screen is put at 0, which keeps the start of its caption in view.
  int left = std::clamp<int>(r.left, 0, std::max(0, screenW - width));
  int top = std::clamp<int>(r.top, 0, std::max(0, screenH - height));
  if (placed) w->normalRect = user::makeRect(left, top, left + width, top + height);
  else SetWindowPos(hwnd, 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Returns whether the window's own visible bit was set before the call, not whether the call
// succeeded.
BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = user::findWindow(hwnd);
  if (!w || hwnd == State::get().desktop) return FALSE;
  bool wasVisible = w->style & WS_VISIBLE;
  bool topLevel = user::isTopLevel(*w) && !(w->style & WS_CHILD);
  if (topLevel && !w->shownBefore && cmd != SW_HIDE) {
    // Marked before the correction, whose messages could lead back into this function.
    w->shownBefore = true;
    bringCaptionOnScreen(hwnd);
    if (!(w = user::findWindow(hwnd))) return FALSE;
  }
  // Two steps: a hidden window is first made visible without activation, then a top-level one is
  // brought to the top by a call that also activates it. Each step checks that the window still
  // exists.
  auto show = [&](bool activate) {
    if (!(w = user::findWindow(hwnd))) return;
    if (!(w->style & WS_VISIBLE)) {
      SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!user::findWindow(hwnd)) return;
      SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (activate && topLevel && user::findWindow(hwnd)) {
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  };
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      // A refusal to open is not treated as an error: the window stays an icon and is shown as
      // one.
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) user::restoreWindow(hwnd);
      show(cmd != SW_SHOWNOACTIVATE);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // Minimised before it is shown, so a hidden window does not appear at full size first.
      user::minimizeWindow(hwnd);
      show(cmd == SW_SHOWMINIMIZED);
      // SW_MINIMIZE hands activation on to another window, while SW_SHOWMINIMIZED activates the
      // icon.
      if (cmd == SW_MINIMIZE && State::get().active == hwnd) user::activateAnotherThan(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      user::maximizeWindow(hwnd);
      show(true);
      break;
    case SW_SHOW: show(true); break;
    case SW_SHOWNA: show(false); break;
    default: return wasVisible ? TRUE : FALSE;
  }
  return wasVisible ? TRUE : FALSE;
}

// Only minimises; the window and its handle live on.
BOOL CloseWindow(HWND hwnd) {
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL OpenIcon(HWND hwnd) {
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return TRUE;
}

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && user::isShown(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && (w->style & WS_MINIMIZE) && !(w->style & WS_CHILD) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = user::findWindow(hwnd);
  return w && (w->style & WS_MAXIMIZE) && !(w->style & WS_CHILD) ? TRUE : FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  Window* w = user::findWindow(hwnd);
  if (!w || !wp) return FALSE;
  wp->length = sizeof(WINDOWPLACEMENT);
  bool iconic = IsIconic(hwnd), zoomed = IsZoomed(hwnd);
  wp->flags = iconic && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
  wp->showCmd = iconic ? SW_SHOWMINIMIZED : zoomed ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp->ptMinPosition = w->iconPos;
  RECT max = maximizedRect(*w);
  wp->ptMaxPosition = POINT{max.left, max.top};
  // For an icon or maximised window, rect is a temporary place, so the remembered normal one is
  // reported.
  wp->rcNormalPosition = iconic || zoomed ? w->normalRect : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  Window* w = user::findWindow(hwnd);
  if (!w || !wp) return FALSE;
  if (wp->flags & WPF_SETMINPOSITION) w->iconPos = wp->ptMinPosition;
  w->restoreToMaximized = wp->flags & WPF_RESTORETOMAXIMIZED;
  // The new rectangle is stored for the coming restore. This must happen before ShowWindow, which
  // may perform that restore at once.
  if (IsIconic(hwnd) || IsZoomed(hwnd)) {
    w->normalRect = wp->rcNormalPosition;
  } else {
    const RECT& r = wp->rcNormalPosition;
    SetWindowPos(hwnd, 0, r.left, r.top, user::rectWidth(r), user::rectHeight(r), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd, wp->showCmd);
  return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* r) {
  Window* w = user::findWindow(hwnd);
  if (!r) return;
  *r = w ? user::windowRectOnScreen(*w) : RECT{};
}

// The origin is always (0, 0), so only the right and bottom edges carry information. An unknown
// handle gives an empty rectangle.
void GetClientRect(HWND hwnd, RECT* r) {
  Window* w = user::findWindow(hwnd);
  if (!r) return;
  if (!w) {
    *r = RECT{};
    return;
  }
  RECT c = user::frameLayout(*w).client;
  *r = user::makeRect(0, 0, user::rectWidth(c), user::rectHeight(c));
}

void ClientToScreen(HWND hwnd, POINT* p) {
  Window* w = user::findWindow(hwnd);
  if (!w || !p) return;
  POINT o = user::clientOrigin(*w);
  // Results are cut to 16 bits and wrap around: 32760 + 10 becomes -32766.
  p->x = static_cast<std::int16_t>(p->x + o.x);
  p->y = static_cast<std::int16_t>(p->y + o.y);
}

void ScreenToClient(HWND hwnd, POINT* p) {
  Window* w = user::findWindow(hwnd);
  if (!w || !p) return;
  POINT o = user::clientOrigin(*w);
  p->x = static_cast<std::int16_t>(p->x - o.x);
  p->y = static_cast<std::int16_t>(p->y - o.y);
}

// A null handle stands for the screen, through which each point passes. From a client origin of
// (10, 10) to one of (50, 20), the point (5, 5) becomes (15, 15) and then (-35, -5).
void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  for (UINT i = 0; i < count; ++i) {
    if (from) ClientToScreen(from, &points[i]);
    if (to) ScreenToClient(to, &points[i]);
  }
}

// Turns a wanted client rectangle into the window rectangle around it by laying out a trial frame
// and adding its margins. If the trial client area were (4, 23, 996, 996), left and top would
// shrink by 4 and 23, and right and bottom grow by 4 each.
void AdjustWindowRectEx(RECT* r, DWORD style, BOOL menu, DWORD exStyle) {
  if (!r) return;
  bool child = style & WS_CHILD;
  // Child windows get no menu height, whatever `menu` says, and other windows get a single menu
  // row with its border line.
  int menuHeight = menu && !child ? GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYBORDER) : 0;
  // Frame parts do not depend on the size; any size large enough will do.
  user::FrameLayout f = user::frameLayoutFor(style, exStyle, child, false, 1000, 1000, menuHeight);
  *r = user::makeRect(r->left - f.client.left, r->top - f.client.top, r->right + (1000 - f.client.right),
                      r->bottom + (1000 - f.client.bottom));
}

void AdjustWindowRect(RECT* r, DWORD style, BOOL menu) { AdjustWindowRectEx(r, style, menu, 0); }
