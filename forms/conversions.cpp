/*
 * Converts between numbers and text, and cuts, searches and recases strings by character position.
 * Text to number works by collecting or checking the characters first and leaving the arithmetic
 * to strtod; number to text prints with snprintf and then edits the result. The string functions
 * check their arguments, raise a run-time error for a bad one, and hand the work to the text
 * helpers. No state is kept between calls.
 */
#include "forms/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "forms/runtime_error.h"
#include "platform/text/cp932.h"

namespace forms {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads digits from `pos`, the place after the prefix, and gives 0 when there are none. The sum is
// a double, so a long row of digits cannot overflow an integer. "&HFFFF" sums to 65535 and comes
// back as -1, while "&H10000" stays 65536.
double radixValue(std::string_view s, std::size_t pos, int radix) {
  double value = 0;
  for (; pos < s.size(); ++pos) {
    char c = s[pos];
    if (isSkipped(c)) continue;
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (radix == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (radix == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // In octal an 8 or 9 gets past the tests above and is stopped here: "&O178" gives 15.
    if (digit < 0 || digit >= radix) break;
    value = value * radix + digit;
  }
  // &H and &O values are 16-bit integers unless they need more.
  if (value >= 32768 && value <= 65535) value -= 65536;
  return value;
}

std::size_t charsToBytes(std::string_view s, int chars) {
  return text::byteOffsetOfChar(s, static_cast<std::size_t>(chars));
}

}  // namespace

// Copies the accepted characters into `number` without the blanks, so "1 2.5x" becomes "12.5". A D
// exponent is stored as E because strtod does not read D: "1D3" gives 1000.
double Val(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size() && isSkipped(s[pos])) ++pos;
  if (pos + 1 < s.size() && s[pos] == '&') {
    char k = s[pos + 1];
    if (k == 'H' || k == 'h') return radixValue(s, pos + 2, 16);
    if (k == 'O' || k == 'o') return radixValue(s, pos + 2, 8);
  }
  std::string number;
  bool digits = false, point = false, exponent = false;
  for (; pos < s.size(); ++pos) {
    char c = s[pos];
    if (isSkipped(c)) continue;
    if (c >= '0' && c <= '9') {
      number += c;
      digits = true;
    } else if ((c == '+' || c == '-') && (number.empty() || number.back() == 'E')) {
      // A sign counts only at the start or right after the exponent letter; "5-3" stops at the
      // minus and gives 5.
      number += c;
    } else if (c == '.' && !point && !exponent) {
      number += c;
      point = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
      number += 'E';
      exponent = true;
    } else {
      break;
    }
  }
  // Covers an empty text and a lone sign or point.
  if (!digits) return 0;
  // A dangling exponent or sign is not part of the number.
  while (!number.empty() && (number.back() == 'E' || number.back() == '+' || number.back() == '-')) number.pop_back();
  return std::strtod(number.c_str(), nullptr);
}

std::int16_t CInt(double value) {
  double r = std::nearbyint(value);  // the default rounding mode rounds halves to even
  // Checked after rounding, so 32767.5 becomes 32768 and overflows. The negated test also catches
  // NaN, which fails both comparisons.
  if (!(r >= -32768 && r <= 32767)) raise(rt::Overflow);
  return static_cast<std::int16_t>(r);
}

std::int16_t CInt(std::string_view s) {
  std::string t = text::trim(s);
  if (t.empty()) raise(rt::TypeMismatch);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use; "12abc" leaves `end` short of the end of
  // the text.
  if (end != t.c_str() + t.size()) raise(rt::TypeMismatch);
  return CInt(v);
}

std::int32_t CLng(double value) {
  double r = std::nearbyint(value);
  // Both bounds are exact as doubles, and the test must come before the cast, which is undefined
  // outside the range.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(rt::Overflow);
  return static_cast<std::int32_t>(r);
}

std::string Str(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string s = buffer;
  // "1E+020" style exponents lose their leading zeros: "1E+20".
  std::size_t e = s.find('E');
  if (e != std::string::npos) {
    // Skips the E and its sign; the loop keeps at least one digit, so "1E-05" becomes "1E-5".
    std::size_t digits = e + 2;
    while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
  }
  // A fraction without an integer part keeps its point first: ".5".
  if (s.starts_with("0.")) s.erase(0, 1);
  else if (s.starts_with("-0.")) s.erase(1, 1);
  return value >= 0 ? " " + s : s;
}

// Only the presence of a comma in `format` affects the result.
std::string Format(double value, std::string_view format) {
  bool grouped = format.find(',') != std::string_view::npos;
  double rounded = std::round(value);  // halves away from zero
  if (rounded == 0) return "";
  bool negative = rounded < 0;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(rounded));
  std::string digits = buffer;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three: 1234567 gets one with 6 left
    // and one with 3 left.
    if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string Trim(std::string_view s) { return text::trim(s); }
std::string LTrim(std::string_view s) { return text::trimLeft(s); }
std::string RTrim(std::string_view s) { return text::trimRight(s); }
std::string LCase(std::string_view s) { return text::toLower(s); }
std::string UCase(std::string_view s) { return text::toUpper(s); }

int Len(std::string_view s) { return static_cast<int>(text::charCount(s)); }

std::string Left(std::string_view s, int chars) {
  // Must precede the cast, which would turn a negative count into a huge one.
  if (chars < 0) raise(rt::InvalidProcedureCall);
  return text::left(s, static_cast<std::size_t>(chars));
}

std::string Right(std::string_view s, int chars) {
  if (chars < 0) raise(rt::InvalidProcedureCall);
  return text::right(s, static_cast<std::size_t>(chars));
}

std::string Mid(std::string_view s, int start) {
  if (start < 1) raise(rt::InvalidProcedureCall);
  return text::mid(s, static_cast<std::size_t>(start));
}

std::string Mid(std::string_view s, int start, int chars) {
  if (start < 1 || chars < 0) raise(rt::InvalidProcedureCall);
  return text::mid(s, static_cast<std::size_t>(start), static_cast<std::size_t>(chars));
}

int InStr(std::string_view s, std::string_view what) { return InStr(1, s, what); }

int InStr(int start, std::string_view s, std::string_view what) {
  if (start < 1) raise(rt::InvalidProcedureCall);
  // Comes before the empty `what` test, so a start past the end gives 0 even then.
  if (start > Len(s)) return 0;
  if (what.empty()) return start;
  // The search runs in bytes: the start is converted going in and the find coming out. With a
  // double-byte character followed by "ab", looking for "b" from 2 starts at byte 2, finds byte 3
  // and returns 3.
  std::size_t found = text::find(s, what, charsToBytes(s, start - 1));
  if (found == text::npos) return 0;
  return static_cast<int>(text::charCount(s.substr(0, found))) + 1;
}

std::string Chr(int code) {
  if (code < 0 || code > 0xFFFF) raise(rt::InvalidProcedureCall);
  if (code > 0xFF) return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  return std::string(1, static_cast<char>(code));
}

int Asc(std::string_view s) {
  if (s.empty()) raise(rt::InvalidProcedureCall);
  auto b0 = static_cast<unsigned char>(s[0]);
  if (text::isLeadByte(b0) && s.size() > 1) {
    int code = (b0 << 8) | static_cast<unsigned char>(s[1]);
    // Bytes 82 A0 make 33440, returned as -32096.
    return code - 0x10000;  // a double-byte code is a negative Integer
  }
  return b0;
}

}  // namespace forms
