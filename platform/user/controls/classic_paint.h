// Drawing pieces of the classic look shared by the controls, the menus and the
// message boxes: solid fills in system colours, bevels, and text whose "&"
// markers are drawn as underlines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

namespace user::paint {

void fillColor(HDC hdc, const RECT& r, COLORREF color);
void fillSysColor(HDC hdc, const RECT& r, int sysColor);
// A one-pixel frame.
void frameColor(HDC hdc, const RECT& r, COLORREF color);
// Light on the top and left, dark on the bottom and right, `width` pixels deep.
void bevel(HDC hdc, const RECT& r, COLORREF light, COLORREF dark, int width);
// The scroll-bar, combo-box and menu arrows: a small filled triangle centred in r.
enum class Direction { Up, Down, Right };
void arrow(HDC hdc, const RECT& r, Direction direction, COLORREF color);

// Width and height of plain text in the DC's font.
SIZE textExtent(HDC hdc, std::string_view text);
int lineHeight(HDC hdc);
// Plain text at (x, y), top-left, in the DC's text colour, transparent background.
void drawText(HDC hdc, int x, int y, std::string_view text, COLORREF color);

// Text with "&" markers ("&&" is a plain "&"): the markers are not drawn, the
// character after each is underlined.
struct Prefixed {
  std::string label;
  std::string underlined;  // one flag byte per label byte: 1 under a marked character's bytes
};
Prefixed parsePrefixed(std::string_view text);
SIZE prefixedExtent(HDC hdc, std::string_view text);
void drawPrefixed(HDC hdc, int x, int y, std::string_view text, COLORREF color);
// The first marked character's byte, or 0 (its ASCII case folded to lower).
unsigned char accessKeyOf(std::string_view text);

// The lines of a text laid out `width` pixels wide: broken at line feeds (a CR
// before one is dropped), then wrapped at the last blank that fits, or between
// characters when a word alone is too wide. `prefixed` measures without "&" markers.
std::vector<std::string> wrapLines(HDC hdc, std::string_view text, int width, bool prefixed);

// Selects the font for the scope (0 leaves the DC's font).
class FontScope {
 public:
  FontScope(HDC hdc, HFONT font);
  ~FontScope();
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC hdc_;
  HGDIOBJ old_ = 0;
};

}  // namespace user::paint
