// A manual drag of a control with the mouse: DragOver for the controls the
// cursor enters, moves over and leaves, DragDrop where the button goes up.
#pragma once

#include "platform/base/win16.h"

namespace forms {

class Control;

class DragTracker {
 public:
  static DragTracker& system();

  // Captures the mouse for the source; the cursor shows its DragIcon.
  void begin(Control& source);
  // The mouse moved during the drag (the source's window has the capture).
  void moved();
  // Drops on the control under the cursor (DragDrop), then ends.
  void drop();
  // Ends without a drop; the control under the cursor gets DragOver with vbLeave.
  void cancel();
  // The source changed its DragIcon: the cursor follows.
  void iconChanged(Control& control);
  // The control's window is going away.
  void forget(Control& control);

  bool active() const { return source_ != nullptr; }
  Control* source() const { return source_; }
  HCURSOR cursor() const { return cursor_; }

 private:
  Control* controlUnderCursor(POINT& clientPoint) const;
  void updateCursor();
  void end();

  Control* source_ = nullptr;
  Control* over_ = nullptr;
  HCURSOR cursor_ = 0;
  HICON cursorIcon_ = 0;  // the drag picture cursor_ was made from
};

}  // namespace forms
