/*
 * Turns CP932 text into measured lines. The text is decoded and stripped of prefix marks once, and
 * the later steps work on index ranges into that one displayed sequence. run cuts it at line
 * breaks, paragraph wraps a range where word breaking asks for it, and emit measures the result
 * and records where the underlines go. Widths and breaks therefore never see the removed marks.
 */
#include "platform/gdi/fonts/draw_text_layout.h"

#include "platform/gdi/fonts/text_chars.h"

namespace gdi::fonts {
namespace {

// Characters as displayed: prefix marks removed, the characters they mark flagged.
struct Displayed {
  std::vector<TextChar> chars;
  std::vector<bool> accessKey;
};

// Keeps chars and accessKey the same length, so one index serves both. "A&&B&C" becomes "A&BC"
// with only C flagged; a lone mark at the very end is dropped.
Displayed stripPrefixes(const std::vector<TextChar>& chars, bool prefixes) {
  Displayed out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    bool marked = false;
    if (prefixes && chars[i].code == U'&') {
      if (i + 1 == chars.size()) break;
      ++i;
      marked = chars[i].code != U'&';
    }
    out.chars.push_back(chars[i]);
    out.accessKey.push_back(marked);
  }
  return out;
}

bool isBlank(const TextChar& c) { return c.code == U' ' || c.code == U'\t'; }

bool isLineBreak(const TextChar& c) { return c.code == U'\r' || c.code == U'\n'; }

// A line may break after blanks, and on either side of a double-byte character.
bool canBreakBefore(const std::vector<TextChar>& p, std::size_t i) {
  // A blank never starts a line, so the break comes after a whole run of blanks rather than inside
  // it.
  if (i == 0 || i >= p.size() || isBlank(p[i])) return false;
  return isBlank(p[i - 1]) || p[i - 1].doubleByte() || p[i].doubleByte();
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

class Layout {
 public:
  // A tab width of 0 means tabs are not expanded, and advanceAt then treats a tab like other
  // characters. Otherwise stops lie eight average characters apart.
  Layout(RealizedFont& font, const DrawTextOptions& options)
      : font_(font), options_(options), tabWidth_(options.expandTabs ? 8 * font.metrics().aveCharWidth : 0) {}

  std::vector<LaidOutLine> run(std::string_view text) {
    shown_ = stripPrefixes(decodeCp932(text), options_.prefixes);
    const std::vector<TextChar>& chars = shown_.chars;
    std::size_t start = 0;
    while (start < chars.size()) {
      std::size_t end = start;
      if (options_.singleLine) {
        end = chars.size();
      } else {
        while (end < chars.size() && !isLineBreak(chars[end])) ++end;
      }
      // An empty range is laid out too, so "a\n\nb" gives three lines. A break at the very end
      // adds none, because the loop stops there.
      paragraph({start, end});
      start = end;
      if (start < chars.size()) {
        const bool crlf = chars[start].code == U'\r' && start + 1 < chars.size() && chars[start + 1].code == U'\n';
        start += crlf ? 2 : 1;
      }
    }
    return std::move(lines_);
  }

 private:
  int advanceAt(std::size_t i, int x) {
    const TextChar& c = shown_.chars[i];
    // Advances to the next stop, strictly beyond x: with stops 64 apart, x = 20 moves by 44 and x
    // = 64 by a full 64.
    if (c.code == U'\t' && tabWidth_ > 0) return (x / tabWidth_ + 1) * tabWidth_ - x;
    return font_.advance(c.code);
  }

  void paragraph(Span p) {
    if (!options_.wordBreak || options_.singleLine) {
      emit(p);
      return;
    }
    std::size_t start = p.begin;
    // The body runs at least once, so an empty paragraph still yields its line.
    do {
      const std::size_t end = wrapEnd({start, p.end});
      std::size_t last = end;
      while (last > start && isBlank(shown_.chars[last - 1])) --last;
      emit({start, last});
      start = end;
      while (start < p.end && isBlank(shown_.chars[start])) ++start;
    } while (start < p.end);
  }

  // Where the line that starts at p.begin ends. A word wider than the
  // rectangle stands on a line of its own and overflows it.
  std::size_t wrapEnd(Span p) {
    const std::vector<TextChar>& chars = shown_.chars;
    std::size_t lastBreak = p.begin;
    int x = 0;
    for (std::size_t i = p.begin; i < p.end; ++i) {
      if (i > p.begin && canBreakBefore(chars, i)) lastBreak = i;
      const int advance = advanceAt(i, x);
      // Blanks may hang over the edge because paragraph trims them. The first character is
      // accepted at any width, or paragraph would never advance. With 8-pixel characters and width
      // 32, "ab cd" overflows at d and returns 3, the index of c.
      if (x + advance > options_.width && !isBlank(chars[i]) && i > p.begin) {
        if (lastBreak > p.begin) return lastBreak;
        std::size_t next = i;
        while (next < p.end && !canBreakBefore(chars, next)) ++next;
        return next;
      }
      x += advance;
    }
    return p.end;
  }

  void emit(Span s) {
    const std::span<const TextChar> chars(shown_.chars.data() + s.begin, s.end - s.begin);
    LaidOutLine line;
    line.run = layoutRun(font_, chars, RunOptions{tabWidth_, {}});
    for (std::size_t i = 0; i < chars.size(); ++i) {
      if (!shown_.accessKey[s.begin + i]) continue;
      // Relies on layoutRun placing one character for each one passed in, in the same order.
      const PlacedChar& placed = line.run.chars[i];
      line.accessKeys.emplace_back(placed.x, placed.x + placed.advance);
    }
    lines_.push_back(std::move(line));
  }

  RealizedFont& font_;
  const DrawTextOptions& options_;
  const int tabWidth_;
  Displayed shown_;
  std::vector<LaidOutLine> lines_;
};

}  // namespace

std::vector<LaidOutLine> layoutDrawText(RealizedFont& font, std::string_view text, const DrawTextOptions& options) {
  return Layout(font, options).run(text);
}

}  // namespace gdi::fonts
