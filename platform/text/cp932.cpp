/*
 * Handles CP932 strings by whole characters and converts them to and from UTF-8 and UTF-32. A
 * trail byte can look like an ASCII letter, a backslash or even a lead byte, so the string
 * functions walk from the start with charLength instead of looking at single bytes. Conversion
 * goes through two shared iconv converters: the whole string is tried first, and only when that
 * fails is it redone character by character with replacements. Pure ASCII skips iconv.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace text {
namespace {

// glibc names the Windows code page "CP932" (alias WINDOWS-31J).
constexpr const char* kCp932 = "CP932";

// Owns one iconv descriptor, which is why it cannot be copied: two owners would close it twice.
// The descriptor keeps state between calls, so two conversions on one converter must not overlap.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; false when any part is invalid or unmappable.
  bool convert(std::string_view in, std::string& out) {
    // iconv_open failed, so every conversion reports false and the callers fall back to
    // replacements.
    if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
    // Puts the descriptor back in its initial state, since an earlier call may have stopped
    // halfway on bad input.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char chunk[256];
    while (srcLeft > 0) {
      char* dst = chunk;
      std::size_t dstLeft = sizeof chunk;
      // Moves src and dst on by what it converted. A full chunk gives E2BIG, which only means
      // another round: 200 half-width katakana take 600 bytes of UTF-8, so at least three rounds
      // of 256. Other errors end the conversion, with the part done so far left in `out`.
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(chunk, static_cast<std::size_t>(dst - chunk));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
      // glibc counts irreversible conversions; they are still valid output.
    }
    char* dst = chunk;
    std::size_t dstLeft = sizeof chunk;
    // Writes out whatever the converter still holds back at the end of the input.
    if (iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return false;
    out.append(chunk, static_cast<std::size_t>(dst - chunk));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& toUtf8Converter() {
  static Converter c("UTF-8", kCp932);
  return c;
}
Converter& fromUtf8Converter() {
  static Converter c(kCp932, "UTF-8");
  return c;
}

// ASCII is the same in CP932 and UTF-8, byte for byte, both ways.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
char foldLower(char c) {
  auto u = static_cast<unsigned char>(c);
  return isAsciiUpper(u) ? static_cast<char>(u + 32) : c;
}

// Length of the UTF-8 sequence at `pos`, 0 when it is not a valid one.
std::size_t utf8Length(std::string_view s, std::size_t pos, char32_t* codePoint) {
  // Lead bytes 0xC0 and 0xC1 could only start overlong forms, so two-byte sequences begin at 0xC2
  // and need no overlong check later. E3 81 82 starts as 0x3, becomes 0xC1 and ends as U+3042,
  // length 3.
  auto b0 = static_cast<unsigned char>(s[pos]);
  std::size_t len;
  char32_t cp;
  if (b0 < 0x80) {
    *codePoint = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  // Surrogates and values past U+10FFFF are not characters, even when their bytes are well formed.
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *codePoint = cp;
  return len;
}

void appendUtf8(std::u32string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0xFFFD;
    std::size_t len = utf8Length(utf8, i, &cp);
    out.push_back(len ? cp : U'\uFFFD');
    // An invalid byte is passed over alone, so the scan picks up again at the very next byte.
    i += len ? len : 1;
  }
}

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

}  // namespace

// The gap from 0xA0 to 0xDF holds the half-width katakana, which take a single byte.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A lead byte at the very end counts as a character of one byte, so a cut string never reads past
// its end. Within the string the result is at least 1, which keeps the loops below moving; at the
// end it is 0.
std::size_t charLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  return isLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
  return n;
}

std::size_t byteOffsetOfChar(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    i += charLength(s, i);
    --n;
  }
  return i;
}

// Looking back from `pos` cannot work, as a byte may be lead or trail depending on what precedes
// it. In 83 83 83 position 1 belongs to the character at 0, while position 2 starts its own.
std::size_t charStart(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  std::size_t i = 0;
  while (true) {
    std::size_t next = i + charLength(s, i);
    if (next > pos) return i;
    i = next;
  }
}

// The last byte has to start a character as well: 41 83 ends in a lead byte, 83 83 is a complete
// pair.
bool endsInLeadByte(std::string_view s) {
  return !s.empty() && isLeadByte(static_cast<unsigned char>(s.back())) && charStart(s, s.size() - 1) == s.size() - 1;
}

// Compares at character starts only, so a backslash (5C) is not found inside the pair 95 5C. A
// `from` in the middle of a pair goes back to its start. An empty `what` matches at once, even at
// the end of the string.
std::size_t find(std::string_view s, std::string_view what, std::size_t from) {
  for (std::size_t i = charStart(s, from); i <= s.size(); i += charLength(s, i)) {
    if (s.substr(i, what.size()) == what) return i;
    // charLength is 0 here, so without the break the loop would never end.
    if (i == s.size()) break;
  }
  return npos;
}

std::size_t findChar(std::string_view s, char c, std::size_t from) { return find(s, std::string_view(&c, 1), from); }

// Scans forward and keeps the last match, because character starts are only known from the front.
// An empty `what` gives s.size().
std::size_t rfind(std::string_view s, std::string_view what) {
  std::size_t found = npos;
  for (std::size_t i = 0; i <= s.size(); i += charLength(s, i)) {
    if (s.substr(i, what.size()) == what) found = i;
    if (i == s.size()) break;
  }
  return found;
}

std::size_t rfindChar(std::string_view s, char c) { return rfind(s, std::string_view(&c, 1)); }

// There is one more piece than there are separators, empty ones included: "a,,b" gives three and
// an empty string gives one.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = findChar(s, sep); at != npos; at = findChar(s, sep, start)) {
    pieces.emplace_back(s.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(s.substr(start));
  return pieces;
}

std::string trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string trimRight(std::string_view s) {
  // A space is never a trail byte (those start at 0x40), so the end can be scanned directly.
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

std::string toLower(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); i += charLength(out, i)) {
    auto c = static_cast<unsigned char>(out[i]);
    // The length test leaves trail bytes alone: in 83 41 the 41 is half of a katakana and not the
    // letter A. Changing a single ASCII byte does not alter any character length, so the walk
    // stays in step.
    if (charLength(out, i) == 1 && isAsciiUpper(c)) out[i] = static_cast<char>(c + 32);
  }
  return out;
}

std::string toUpper(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); i += charLength(out, i)) {
    auto c = static_cast<unsigned char>(out[i]);
    if (charLength(out, i) == 1 && isAsciiLower(c)) out[i] = static_cast<char>(c - 32);
  }
  return out;
}

// Only ASCII letters are folded. Double-byte characters must match byte for byte, so full-width
// letters differ by case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t la = charLength(a, i);
    if (la != charLength(b, i)) return false;
    if (la == 1) {
      if (foldLower(a[i]) != foldLower(b[i])) return false;
    } else if (a.substr(i, 2) != b.substr(i, 2)) {
      return false;
    }
    i += la;
  }
  return true;
}

std::string left(std::string_view s, std::size_t chars) { return std::string(s.substr(0, byteOffsetOfChar(s, chars))); }

// `start1` counts from 1, and 0 is taken as 1. A start past the end gives an empty string.
std::string mid(std::string_view s, std::size_t start1, std::size_t chars) {
  std::size_t from = byteOffsetOfChar(s, start1 > 0 ? start1 - 1 : 0);
  std::string_view rest = s.substr(from);
  return chars == npos ? std::string(rest) : left(rest, chars);
}

std::string right(std::string_view s, std::size_t chars) {
  std::size_t total = charCount(s);
  return chars >= total ? std::string(s) : std::string(s.substr(byteOffsetOfChar(s, total - chars)));
}

std::string cutToBytes(std::string_view s, std::size_t maxBytes) {
  // Grows by whole characters only: with "A" followed by 82 A0 and a limit of 2, the pair would
  // end at 3, so just "A" is kept.
  std::size_t end = 0;
  while (end < s.size() && end + charLength(s, end) <= maxBytes) end += charLength(s, end);
  return std::string(s.substr(0, end));
}

std::string toUtf8(std::string_view cp932) {
  if (isAscii(cp932)) return std::string(cp932);
  std::string out;
  if (toUtf8Converter().convert(cp932, out)) return out;
  // The failed attempt may have left its first part in `out`, which would otherwise appear twice.
  out.clear();
  std::string piece;
  for (std::size_t i = 0; i < cp932.size(); i += charLength(cp932, i)) {
    if (toUtf8Converter().convert(cp932.substr(i, charLength(cp932, i)), piece)) {
      out += piece;
    } else {
      out += kReplacementUtf8;
    }
  }
  return out;
}

std::string fromUtf8(std::string_view utf8, std::string_view replacement) {
  if (isAscii(utf8)) return std::string(utf8);
  std::string out;
  if (fromUtf8Converter().convert(utf8, out)) return out;
  out.clear();
  std::string piece;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    std::size_t len = utf8Length(utf8, i, &cp);
    if (len && fromUtf8Converter().convert(utf8.substr(i, len), piece)) {
      out += piece;
    } else {
      out += replacement;
    }
    // A valid character that CP932 lacks is replaced once as a whole, while each invalid byte gets
    // a replacement of its own.
    i += len ? len : 1;
  }
  return out;
}

bool fitsCp932(std::string_view utf8) {
  if (isAscii(utf8)) return true;
  std::string cp932;
  if (!fromUtf8Converter().convert(utf8, cp932)) return false;
  std::string back;
  // The way back is checked too, because iconv may accept a character by mapping it to one that
  // does not return to the same UTF-8.
  return toUtf8Converter().convert(cp932, back) && back == utf8;
}

std::u32string toUtf32(std::string_view cp932) {
  std::u32string out;
  appendUtf8(out, toUtf8(cp932));
  return out;
}

}  // namespace text
