/*
 * Decides which buttons a style has, what Esc answers, and where the parts of the box go.
 * layoutMessageBox measures the wrapped text, sets it beside the icon if there is one, and centres
 * the row of buttons below. It only computes rectangles and creates no windows.
 */
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/msgbox/message_box.h"

namespace user {

namespace {

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 8;
constexpr int kMinButtonWidth = 64;

// Rectangles hold 16-bit coordinates, so the int results are narrowed here.
RECT rect(int l, int t, int r, int b) {
  return RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
              static_cast<std::int16_t>(b)};
}

}  // namespace

// The order counts: default button numbers and the layout's rectangles are indices into this list.
// An unknown type gets a single OK.
std::vector<MessageBoxButton> messageBoxButtons(UINT style) {
  static const MessageBoxButton ok{IDOK, "OK"}, cancel{IDCANCEL, "キャンセル"}, yes{IDYES, "はい(&Y)"},
      no{IDNO, "いいえ(&N)"}, retry{IDRETRY, "再試行(&R)"}, abort{IDABORT, "中止(&A)"}, ignore{IDIGNORE, "無視(&I)"};
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
  }
}

int messageBoxEscapeAnswer(UINT style) {
  for (const MessageBoxButton& b : messageBoxButtons(style))
    if (b.id == IDCANCEL) return IDCANCEL;
  // Yes/No and Abort/Retry/Ignore have no neutral answer and give 0, which callers treat as "Esc
  // does nothing".
  return (style & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

MessageBoxLayout layoutMessageBox(HDC hdc, const std::string& text, UINT style, int maxTextWidth) {
  MessageBoxLayout layout;
  // Covers the four icon values 0x10 to 0x40, the same ones createMessageBoxIcon draws; other
  // values reserve no space.
  bool hasIcon = (style & MB_ICONMASK) >= MB_ICONSTOP && (style & MB_ICONMASK) <= MB_ICONINFORMATION;
  int lineHeight = paint::lineHeight(hdc);
  std::vector<std::string> lines = paint::wrapLines(hdc, text, maxTextWidth, false);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max<int>(textWidth, paint::textExtent(hdc, line).cx);
  int textHeight = static_cast<int>(lines.size()) * lineHeight;

  // With an icon the text starts at 16 + 32 + 16 = 64, without one at 16.
  int textLeft = hasIcon ? kMargin + kIconSize + kMargin : kMargin;
  int bodyHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
  // The lower of text and icon is centred against the higher: a single 16 pixel line beside the
  // icon starts at 16 + (32 - 16) / 2 = 24.
  int textTop = kMargin + (bodyHeight - textHeight) / 2;
  if (hasIcon)
    layout.icon = rect(kMargin, kMargin + (bodyHeight - kIconSize) / 2, kMargin + kIconSize,
                       kMargin + (bodyHeight - kIconSize) / 2 + kIconSize);
  // A pixel to spare, so the text control never wraps a line the layout kept whole.
  layout.text = rect(textLeft, textTop, textLeft + textWidth + 2, textTop + textHeight);

  std::vector<MessageBoxButton> buttons = messageBoxButtons(style);
  int buttonWidth = kMinButtonWidth;
  // All buttons share the width of the widest caption plus a margin on either side, and at least
  // 64 pixels.
  for (const MessageBoxButton& b : buttons)
    buttonWidth = std::max<int>(buttonWidth, paint::prefixedExtent(hdc, b.caption).cx + 2 * kMargin);
  int buttonHeight = lineHeight + 10;
  // Three buttons of 64 pixels take 3 * 64 + 2 * 8 = 208.
  int rowWidth = static_cast<int>(buttons.size()) * buttonWidth + (static_cast<int>(buttons.size()) - 1) * kButtonGap;

  // Whichever is wider, the text or the button row, sets the width, so a short text never cuts off
  // buttons.
  int clientWidth = std::max(layout.text.right + kMargin, rowWidth + 2 * kMargin);
  int buttonTop = kMargin + bodyHeight + kMargin;
  int clientHeight = buttonTop + buttonHeight + 12;
  int x = (clientWidth - rowWidth) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    layout.buttons.push_back(rect(x, buttonTop, x + buttonWidth, buttonTop + buttonHeight));
    x += buttonWidth + kButtonGap;
  }
  layout.client = SIZE{static_cast<std::int16_t>(clientWidth), static_cast<std::int16_t>(clientHeight)};
  return layout;
}

}  // namespace user
