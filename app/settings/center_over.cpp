#include "app/settings/center_over.h"

#include <cmath>

#include "forms/program.h"

namespace app {

namespace {

// The start that centres `childSize` on the owner's span, pulled back inside the screen.
int centredStart(int ownerStart, int ownerSize, int childSize, int screenSize) {
  int start = static_cast<int>(std::nearbyint(ownerStart + (ownerSize - childSize) / 2.0));
  if (start + childSize > screenSize) return screenSize - childSize;
  if (start < 0) return 0;
  return start;
}

}  // namespace

void CenterOver(forms::Form& owner, forms::Form& child) {
  forms::ScreenObject& screen = forms::Screen();
  int x = centredStart(owner.Left, owner.Width, child.Width, screen.Width());
  int y = centredStart(owner.Top, owner.Height, child.Height, screen.Height());
  child.Move(x, y);
}

}  // namespace app
