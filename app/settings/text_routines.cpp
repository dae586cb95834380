/*
 * Shortens paths for display and widens ASCII text, both on Shift-JIS strings. Lengths, searches
 * and steps go by character through the cp932 helpers, because a trail byte may have the value of
 * "\" or of a letter. The widening looks up one single-byte character at a time and takes 0 to
 * mean that it stays as it is.
 */
#include "app/settings/text_routines.h"

#include <cstdint>

#include "platform/text/cp932.h"

namespace app {

namespace {

constexpr const char* Ellipsis = "... ";

// Full-width forms of the ASCII signs; 0 where a sign has none.
std::uint16_t fullWidthSign(unsigned char c) {
  // The codes follow no common offset from ASCII, so each sign is listed. The backtick, control
  // characters and bytes from 0x7F up reach the default.
  switch (c) {
    case 0x20: return 0x8140;
    case 0x21: return 0x8149;
    case 0x22: return 0x8168;
    case 0x23: return 0x8194;
    case 0x24: return 0x8190;
    case 0x25: return 0x8193;
    case 0x26: return 0x8195;
    case 0x27: return 0x8166;
    case 0x28: return 0x8169;
    case 0x29: return 0x816A;
    case 0x2A: return 0x8196;
    case 0x2B: return 0x817B;
    case 0x2C: return 0x8143;
    case 0x2D: return 0x817C;
    case 0x2E: return 0x8144;
    case 0x2F: return 0x815E;
    case 0x3A: return 0x8146;
    case 0x3B: return 0x8147;
    case 0x3C: return 0x8183;
    case 0x3D: return 0x8181;
    case 0x3E: return 0x8184;
    case 0x3F: return 0x8148;
    case 0x40: return 0x8197;
    case 0x5B: return 0x816D;
    case 0x5C: return 0x818F;
    case 0x5D: return 0x816E;
    case 0x5E: return 0x814F;
    case 0x5F: return 0x8151;
    case 0x7B: return 0x816F;
    case 0x7C: return 0x8162;
    case 0x7D: return 0x8170;
    case 0x7E: return 0x8150;
    default: return 0;
  }
}

// Digits, capitals and small letters are three unbroken runs, so an offset is enough: "C" gives
// 0x8260 + 2 = 0x8262.
std::uint16_t fullWidth(unsigned char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint16_t>(0x824F + (c - '0'));
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(0x8260 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(0x8281 + (c - 'a'));
  return fullWidthSign(c);
}

}  // namespace

std::string AbbreviatePath(std::string_view path, int maxLength) {
  // The comparison is signed, so a negative maxLength shortens any path, even an empty one.
  if (static_cast<int>(text::charCount(path)) <= maxLength) return std::string(path);
  std::size_t first = text::findChar(path, '\\');
  // The head keeps its "\", and is empty when the path has none.
  std::string head(first == text::npos ? std::string_view() : path.substr(0, first + 1));
  // The last "\" counts from the second character on; without one the whole path follows.
  std::size_t last = text::rfindChar(path, '\\');
  // The tail starts with its own "\": for c:\name, where both searches find the same one, the
  // result is c:\... \name.
  std::string_view tail = last == text::npos || last == 0 ? path : path.substr(last);
  return head + Ellipsis + std::string(tail);
}

std::string ToFullWidth(std::string_view text) {
  std::string result;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = text::charLength(text, pos);
    // A double-byte character must skip the lookup, or its lead byte would be judged alone and the
    // pair torn apart.
    std::uint16_t wide = length == 1 ? fullWidth(static_cast<unsigned char>(text[pos])) : 0;
    if (wide != 0) {
      // Shift-JIS puts the lead byte first: 0x8260 is appended as 0x82, then 0x60.
      result += static_cast<char>(wide >> 8);
      result += static_cast<char>(wide & 0xFF);
    } else {
      result += text.substr(pos, length);
    }
    pos += length;
  }
  return result;
}

}  // namespace app
