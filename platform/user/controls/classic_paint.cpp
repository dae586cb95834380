/*
 * Draws the simple parts that controls are built from: filled and framed rectangles, bevels,
 * arrows, and text with "&" access key marks. Shapes are reduced to rectangles passed to
 * fillColor. parsePrefixed separates the visible label from its marks, and measuring, drawing and
 * key lookup all use its result, so they agree on what is shown. Text is measured in the font
 * currently selected in the DC, so a FontScope must be set up before measuring and still be alive
 * while drawing.
 */
#include "platform/user/controls/classic_paint.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/fonts/gdi_text.h"
#include "platform/text/cp932.h"
#include "platform/user/painting/system_colors.h"

namespace user::paint {

// The brush is created and deleted on each call, so nothing is left for the caller to free.
// fillSysColor borrows its brush instead and must not delete it.
void fillColor(HDC hdc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void fillSysColor(HDC hdc, const RECT& r, int sysColor) { FillRect(hdc, &r, user::sysColorBrush(sysColor)); }

void frameColor(HDC hdc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(hdc, &r, brush);
  DeleteObject(brush);
}

// Each ring lies one pixel further in than the last. The light edges stop one pixel short, so the
// dark ones own the top right and bottom left corners: on a 10 x 10 square the first top edge
// covers x 0 to 8 and the right edge takes x 9.
void bevel(HDC hdc, const RECT& r, COLORREF light, COLORREF dark, int width) {
  for (int i = 0; i < width; ++i) {
    RECT top{static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.top + i),
             static_cast<std::int16_t>(r.right - i - 1), static_cast<std::int16_t>(r.top + i + 1)};
    RECT left{static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.top + i),
              static_cast<std::int16_t>(r.left + i + 1), static_cast<std::int16_t>(r.bottom - i - 1)};
    RECT bottom{static_cast<std::int16_t>(r.left + i), static_cast<std::int16_t>(r.bottom - i - 1),
                static_cast<std::int16_t>(r.right - i), static_cast<std::int16_t>(r.bottom - i)};
    RECT right{static_cast<std::int16_t>(r.right - i - 1), static_cast<std::int16_t>(r.top + i),
               static_cast<std::int16_t>(r.right - i), static_cast<std::int16_t>(r.bottom - i)};
    fillColor(hdc, top, light);
    fillColor(hdc, left, light);
    fillColor(hdc, bottom, dark);
    fillColor(hdc, right, dark);
  }
}

void arrow(HDC hdc, const RECT& r, Direction direction, COLORREF color) {
  int w = r.right - r.left;
  int h = r.bottom - r.top;
  // In a 16 x 16 box this gives 5 rows, 1, 3, 5, 7 and 9 pixels wide; Up grows from its tip and
  // the others shrink towards it. At least 2 rows are drawn, however small the box.
  int rows = std::max(2, std::min(w, h) / 3);
  int cx = r.left + w / 2;
  int cy = r.top + h / 2;
  for (int i = 0; i < rows; ++i) {
    int half = direction == Direction::Up ? i : rows - 1 - i;
    RECT line;
    if (direction == Direction::Right) {
      int x = cx - rows / 2 + i;
      line = RECT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(cy - half), static_cast<std::int16_t>(x + 1),
                  static_cast<std::int16_t>(cy + half + 1)};
    } else {
      int y = cy - rows / 2 + i;
      line = RECT{static_cast<std::int16_t>(cx - half), static_cast<std::int16_t>(y),
                  static_cast<std::int16_t>(cx + half + 1), static_cast<std::int16_t>(y + 1)};
    }
    fillColor(hdc, line, color);
  }
}

SIZE textExtent(HDC hdc, std::string_view text) {
  // GetTextExtent packs the width into the low word and the height into the high word.
  DWORD e = GetTextExtent(hdc, text.data(), static_cast<int>(text.size()));
  return SIZE{static_cast<std::int16_t>(LOWORD(e)), static_cast<std::int16_t>(HIWORD(e))};
}

int lineHeight(HDC hdc) { return textExtent(hdc, "X").cy; }

void drawText(HDC hdc, int x, int y, std::string_view text, COLORREF color) {
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, color);
  TextOut(hdc, x, y, text.data(), static_cast<int>(text.size()));
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
}

// Gives label and underlined the same number of bytes, so one index serves both: "&File" becomes
// "File" with only the first byte marked. "&&" is a literal "&" without a mark, and a single "&"
// at the end disappears.
Prefixed parsePrefixed(std::string_view text) {
  Prefixed p;
  bool markNext = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = text::charLength(text, i);
    if (len == 1 && text[i] == '&' && !markNext) {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        p.label += '&';
        p.underlined += '\0';
        i += 2;
        continue;
      }
      markNext = true;
      ++i;
      continue;
    }
    p.label.append(text.substr(i, len));
    // Both bytes of a double-byte character get the mark, which keeps the two strings in step.
    p.underlined.append(len, markNext ? '\1' : '\0');
    markNext = false;
    i += len;
  }
  return p;
}

SIZE prefixedExtent(HDC hdc, std::string_view text) {
  Prefixed p = parsePrefixed(text);
  SIZE s = textExtent(hdc, p.label);
  // An empty label would otherwise have no height, and callers use the height to place frames and
  // text.
  if (p.label.empty()) s.cy = static_cast<std::int16_t>(lineHeight(hdc));
  return s;
}

void drawPrefixed(HDC hdc, int x, int y, std::string_view text, COLORREF color) {
  Prefixed p = parsePrefixed(text);
  drawText(hdc, x, y, p.label, color);
  int height = lineHeight(hdc);
  for (std::size_t i = 0; i < p.label.size();) {
    std::size_t len = text::charLength(p.label, i);
    if (p.underlined[i]) {
      // The underline runs between the widths of the text before and after the character, and sits
      // on the last pixel row of the line.
      int from = textExtent(hdc, std::string_view(p.label).substr(0, i)).cx;
      int to = textExtent(hdc, std::string_view(p.label).substr(0, i + len)).cx;
      RECT line{static_cast<std::int16_t>(x + from), static_cast<std::int16_t>(y + height - 1),
                static_cast<std::int16_t>(x + to), static_cast<std::int16_t>(y + height)};
      fillColor(hdc, line, color);
    }
    i += len;
  }
}

unsigned char accessKeyOf(std::string_view text) {
  Prefixed p = parsePrefixed(text);
  for (std::size_t i = 0; i < p.label.size(); ++i) {
    if (!p.underlined[i]) continue;
    unsigned char c = static_cast<unsigned char>(p.label[i]);
    // Capitals are folded to lower case, so "&File" gives 'f'. The first mark wins, and 0 means
    // there is none.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
  }
  return 0;
}

// Splits at line feeds, then breaks lines that are too wide, at the last blank if there is one and
// otherwise between characters. A width of 0 or less turns wrapping off, and empty text gives one
// empty line.
std::vector<std::string> wrapLines(HDC hdc, std::string_view text, int width, bool prefixed) {
  auto measure = [&](std::string_view s) { return prefixed ? prefixedExtent(hdc, s).cx : textExtent(hdc, s).cx; };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t lf = text::findChar(text, '\n', start);
    std::string_view paragraph = text.substr(start, lf == text::npos ? text::npos : lf - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    std::string line;
    std::size_t lastBlank = std::string::npos;
    for (std::size_t i = 0; i < paragraph.size();) {
      std::size_t len = text::charLength(paragraph, i);
      std::string candidate = line + std::string(paragraph.substr(i, len));
      // A line takes its first character even if that alone is too wide; otherwise the loop would
      // never advance.
      if (!line.empty() && width > 0 && measure(candidate) > width) {
        // With "ab cd" in room for four equal characters, 'd' overflows: "ab" is stored, "c"
        // starts the next line and 'd' is tried again. If the overflowing character is itself a
        // blank, the whole line is stored and the blank dropped.
        if (lastBlank != std::string::npos && paragraph[i] != ' ') {
          std::string rest = line.substr(lastBlank + 1);
          lines.push_back(line.substr(0, lastBlank));
          line = rest;
        } else {
          lines.push_back(line);
          line.clear();
        }
        lastBlank = std::string::npos;
        if (paragraph[i] == ' ') {
          i += len;
          continue;
        }
        continue;
      }
      if (len == 1 && paragraph[i] == ' ') lastBlank = line.size();
      line = std::move(candidate);
      i += len;
    }
    lines.push_back(line);
    if (lf == text::npos) break;
    start = lf + 1;
  }
  return lines;
}

FontScope::FontScope(HDC hdc, HFONT font) : hdc_(hdc) {
  // A null font leaves the DC's current font in place.
  if (font) old_ = SelectObject(hdc, font);
}

FontScope::~FontScope() {
  if (old_) SelectObject(hdc_, old_);
}

}  // namespace user::paint
