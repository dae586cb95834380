#include "controls/pushbar/window_text.h"

#include "platform/text/cp932.h"
#include "platform/user/windows/window.h"

namespace pushbar {

std::string windowText(HWND hwnd, int maxBytes) {
  int length = GetWindowTextLength(hwnd);
  // One byte more for the terminator, which the resize drops.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), length + 1)));
  return text::cutToBytes(text, static_cast<std::size_t>(maxBytes));
}

}  // namespace pushbar
