// Fonts and text: the calls programs make. Text is CP932.
#pragma once

#include "platform/base/win16.h"
#include "platform/gdi/gdi_types.h"

#pragma pack(push, 2)

struct TEXTMETRIC {
  std::int16_t tmHeight = 0;
  std::int16_t tmAscent = 0;
  std::int16_t tmDescent = 0;
  std::int16_t tmInternalLeading = 0;
  std::int16_t tmExternalLeading = 0;
  std::int16_t tmAveCharWidth = 0;
  std::int16_t tmMaxCharWidth = 0;
  std::int16_t tmWeight = 0;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmFirstChar = 0;
  BYTE tmLastChar = 0;
  BYTE tmDefaultChar = 0;
  BYTE tmBreakChar = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = 0;
  std::int16_t tmOverhang = 0;
  std::int16_t tmDigitizedAspectX = 0;
  std::int16_t tmDigitizedAspectY = 0;
};

#pragma pack(pop)

// tmPitchAndFamily bits; TMPF_FIXED_PITCH set means a variable-pitch font.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0x0000;
constexpr UINT TA_UPDATECP = 0x0001;
constexpr UINT TA_LEFT = 0x0000;
constexpr UINT TA_RIGHT = 0x0002;
constexpr UINT TA_CENTER = 0x0006;
constexpr UINT TA_TOP = 0x0000;
constexpr UINT TA_BOTTOM = 0x0008;
constexpr UINT TA_BASELINE = 0x0018;

// The face name (CP932), height, width, weight, italic, underline and strike-out
// choose the font; escapement, orientation, precision, quality, pitch and
// character set are kept in the LOGFONT only: text runs horizontally.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                 BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, const char* faceName);
HFONT CreateFontIndirect(const LOGFONT* font);

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
// Copies the selected font's face name (at most count - 1 bytes and a zero); returns its length.
int GetTextFace(HDC hdc, int count, char* faceName);
// The size of `count` bytes of text: width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, const char* text, int count);
BOOL GetTextExtentPoint(HDC hdc, const char* text, int count, SIZE* size);

UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Draws with the text colour; the background mode OPAQUE fills the text's cell
// with the background colour first.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
// ETO_OPAQUE fills `rect` with the background colour, ETO_CLIPPED clips to it;
// `dx` (may be null) gives the advance of each byte.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx);
// Text in a rectangle (count -1: up to the terminating zero); returns the
// height of the text. With DT_CALCRECT nothing is drawn and `rect` grows or
// shrinks to the text's bounds.
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);
