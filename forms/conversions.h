// The run time's conversions and string functions. Strings are CP932 and
// every position or length counts characters, never bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

// The number at the start of `s`: blanks, tabs and line feeds are skipped
// anywhere in it; a sign, digits, one ".", an exponent (E or D) and the
// prefixes &H and &O are read; reading stops at the first other character.
// 0 when no number starts the text.
double Val(std::string_view s);

// To the nearest integer, a half going to the even neighbour. Overflow (6)
// outside -32768..32767.
std::int16_t CInt(double value);
// A text that is a number as a whole (surrounding blanks allowed); type mismatch (13) otherwise.
std::int16_t CInt(std::string_view s);
std::int32_t CLng(double value);

// A number as text; a non-negative one gets a leading blank.
std::string Str(double value);

// Digit placeholders "#" with an optional "," for thousands groups; the value
// is rounded to a whole number, half away from zero; zero shows as "".
std::string Format(double value, std::string_view format);

std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);

// Number of characters.
int Len(std::string_view s);
std::string Left(std::string_view s, int chars);
std::string Right(std::string_view s, int chars);
// `start` counts from 1; invalid procedure call (5) when below 1 or a length is negative.
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int chars);

// 1-based character position of `what` in `s` from character `start`, 0 when absent.
int InStr(std::string_view s, std::string_view what);
int InStr(int start, std::string_view s, std::string_view what);

std::string Chr(int code);
int Asc(std::string_view s);

}  // namespace forms
