// What a program asks of a font, as the LOGFONT fields that shape the glyphs.
#pragma once

#include <compare>
#include <string>

namespace gdi::fonts {

struct FontRequest {
  std::string faceNameUtf8;
  int height = 0;  // < 0: character height in pixels, > 0: cell height, 0: the default
  int width = 0;   // average character width in pixels, 0: as the face has it
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  auto operator<=>(const FontRequest&) const = default;
};

// Cell height of the system font and of a request with height 0.
constexpr int kDefaultCellHeight = 16;

}  // namespace gdi::fonts
