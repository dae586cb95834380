/*
 * Converts a client size in twips into the window's outer Width and Height: AdjustWindowRectEx
 * grows the pixel rectangle by the frame, so BorderStyle and the buttons must be set before the
 * call.
 */
#include "app/dialogs/dialog_form.h"

#include "forms/twips.h"
#include "platform/user/windows/window.h"

namespace app {

void DialogForm::setClientSize(int width, int height) {
  WindowSpec desc = windowSpec();
  RECT outer{0, 0, static_cast<std::int16_t>(forms::twipsToPixels(width)),
             static_cast<std::int16_t>(forms::twipsToPixels(height))};
  AdjustWindowRectEx(&outer, desc.style, FALSE, desc.exStyle);
  Width = forms::pixelsToTwips(outer.right - outer.left);
  Height = forms::pixelsToTwips(outer.bottom - outer.top);
}

}  // namespace app
