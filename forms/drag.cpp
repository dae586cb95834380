/*
 * Runs one mouse drag at a time through a single shared tracker. Starting a drag captures the
 * mouse; each move compares the control under the cursor with the remembered one to choose between
 * enter, over and leave events; dropping and cancelling both finish through end(), which clears
 * the state and gives the capture back. Event handlers run in the middle of these steps and may
 * themselves end the drag, so pointers are copied out of the members first.
 */
#include "forms/drag.h"

#include "forms/control.h"
#include "forms/twips.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/input.h"

namespace forms {

DragTracker& DragTracker::system() {
  static DragTracker tracker;
  return tracker;
}

Control* DragTracker::controlUnderCursor(POINT& clientPoint) const {
  POINT screen;
  GetCursorPos(&screen);
  // Climbs from the window that was hit through its parents, so a hit on an inner window counts
  // for the control around it.
  for (HWND hwnd = WindowFromPoint(screen); hwnd; hwnd = GetParent(hwnd)) {
    if (Control* c = Control::fromHwnd(hwnd)) {
      clientPoint = screen;
      ScreenToClient(c->hWnd(), &clientPoint);
      return c;
    }
  }
  return nullptr;
}

void DragTracker::updateCursor() {
  Picture icon = source_ ? source_->DragIcon.get() : Picture();
  if (icon.kind() != PictureKind::Icon) {
    cursor_ = LoadCursor(0, IDC_ARROW);
    cursorIcon_ = 0;
  } else if (icon.handle() != cursorIcon_) {
    // One cursor per drag picture, made when the picture changes.
    cursorIcon_ = icon.handle();
    cursor_ = user::cursorFromIcon(cursorIcon_, POINT{16, 16});
  }
  SetCursor(cursor_);
}

void DragTracker::begin(Control& source) {
  if (!source.hWnd()) return;
  if (source_) cancel();
  source_ = &source;
  over_ = nullptr;
  SetCapture(source.hWnd());
  updateCursor();
  moved();
}

void DragTracker::moved() {
  if (!source_) return;
  POINT p;
  Control* target = controlUnderCursor(p);
  float x = static_cast<float>(pixelsToTwips(p.x)), y = static_cast<float>(pixelsToTwips(p.y));
  Control& source = *source_;
  if (target != over_) {
    Control* left = over_;
    // Recorded before either event fires, so a handler that calls back into the tracker finds the
    // new target.
    over_ = target;
    if (left && left->DragOver) {
      POINT lp;
      GetCursorPos(&lp);
      ScreenToClient(left->hWnd(), &lp);
      left->DragOver(source, static_cast<float>(pixelsToTwips(lp.x)), static_cast<float>(pixelsToTwips(lp.y)), vbLeave);
    }
    if (target && target->DragOver) target->DragOver(source, x, y, vbEnter);
  } else if (target && target->DragOver) {
    target->DragOver(source, x, y, vbOver);
  }
  // A handler may have ended the drag; updating then would fill cursor_ again after end() had
  // cleared it.
  if (source_) updateCursor();
}

void DragTracker::drop() {
  if (!source_) return;
  POINT p;
  Control* target = controlUnderCursor(p);
  Control& source = *source_;
  // The drag ends before the event, so DragDrop runs with the capture released and may begin
  // another drag.
  end();
  if (target && target->DragDrop)
    target->DragDrop(source, static_cast<float>(pixelsToTwips(p.x)), static_cast<float>(pixelsToTwips(p.y)));
}

void DragTracker::cancel() {
  if (!source_) return;
  Control& source = *source_;
  Control* over = over_;
  end();
  if (over && over->DragOver && over->hWnd()) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(over->hWnd(), &p);
    over->DragOver(source, static_cast<float>(pixelsToTwips(p.x)), static_cast<float>(pixelsToTwips(p.y)), vbLeave);
  }
}

void DragTracker::end() {
  source_ = nullptr;
  over_ = nullptr;
  cursor_ = 0;
  cursorIcon_ = 0;
  ReleaseCapture();
  SetCursor(LoadCursor(0, IDC_ARROW));
}

void DragTracker::iconChanged(Control& control) {
  if (source_ == &control) updateCursor();
}

void DragTracker::forget(Control& control) {
  if (source_ == &control) end();
  if (over_ == &control) over_ = nullptr;
}

}  // namespace forms
