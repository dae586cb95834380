// CP932 (Shift-JIS) text: the system's strings are byte strings in this encoding.
// Every operation here steps by characters, so a trail byte that looks like
// "\\", "]" or a letter is never taken for one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

constexpr std::size_t npos = std::string::npos;

// Lead byte of a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool isLeadByte(unsigned char c);
// Byte length of the character starting at `pos` (1 or 2; 1 for a lead byte at the end).
std::size_t charLength(std::string_view s, std::size_t pos);
// Number of characters.
std::size_t charCount(std::string_view s);
// Byte offset of the n-th character (0-based), or s.size() past the end.
std::size_t byteOffsetOfChar(std::string_view s, std::size_t n);
// Start of the character holding byte `pos` (steps back to a boundary).
std::size_t charStart(std::string_view s, std::size_t pos);
// True when the last character is a lead byte without its trail byte.
bool endsInLeadByte(std::string_view s);

// Search by characters; results are byte offsets, npos when absent.
std::size_t find(std::string_view s, std::string_view what, std::size_t from = 0);
std::size_t findChar(std::string_view s, char c, std::size_t from = 0);
std::size_t rfind(std::string_view s, std::string_view what);
std::size_t rfindChar(std::string_view s, char c);

// Pieces between the single-byte separators `sep` (n separators give n + 1 pieces).
std::vector<std::string> split(std::string_view s, char sep);

// Blanks are ASCII spaces (and, for trim, tabs are not blanks: the run time trims spaces only).
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

// ASCII case only; double-byte characters are never touched.
std::string toLower(std::string_view s);
std::string toUpper(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// By characters, as the run time's Left, Mid (1-based start) and Right.
std::string left(std::string_view s, std::size_t chars);
std::string mid(std::string_view s, std::size_t start1, std::size_t chars = npos);
std::string right(std::string_view s, std::size_t chars);

// At most `maxBytes` bytes, never ending in half a character.
std::string cutToBytes(std::string_view s, std::size_t maxBytes);

// Conversion. A CP932 character with no Unicode meaning becomes U+FFFD; a
// Unicode character CP932 lacks, and each byte of invalid UTF-8, becomes
// `replacement` (default "?").
std::string toUtf8(std::string_view cp932);
std::string fromUtf8(std::string_view utf8, std::string_view replacement = "?");
// True when every character of `utf8` exists in CP932 and converts back unchanged.
bool fitsCp932(std::string_view utf8);
// One Unicode code point per character, for drawing glyphs.
std::u32string toUtf32(std::string_view cp932);

}  // namespace text
