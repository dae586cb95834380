// A font made real: a face at a pixel size, its metrics, and its glyphs,
// rendered once and kept.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/gdi/fonts/face_matcher.h"
#include "platform/gdi/fonts/font_request.h"
#include "platform/gdi/fonts/freetype_face.h"
#include "platform/gdi/fonts/glyph.h"

namespace gdi::fonts {

struct FontMetrics {
  int height = 0;  // ascent + descent: the cell
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool fixedPitch = false;
  bool serif = false;
  int charSet = 0;  // 128 when the face covers Japanese
  // Lines drawn for underline and strike-out, in rows below the cell's top.
  int underlineTop = 0;
  int underlineThickness = 1;
  int strikeOutTop = 0;
  int strikeOutThickness = 1;
};

class RealizedFont {
 public:
  explicit RealizedFont(const FontRequest& request);

  const FontRequest& request() const { return request_; }
  const FaceMatch& face() const { return match_; }
  const FontMetrics& metrics() const { return metrics_; }
  // Bold or italic asked of a face that has no such file: made from the regular glyphs.
  bool emboldened() const { return embolden_; }
  bool slanted() const { return slant_; }

  // Control characters have an empty glyph without advance; a character the
  // face lacks comes from the Gothic face.
  const Glyph& glyph(char32_t code);
  int advance(char32_t code) { return glyph(code).advance; }

 private:
  FT_FaceRec_* faceFor(char32_t code, unsigned& index);
  Glyph render(FT_FaceRec_* face, unsigned index) const;

  FontRequest request_;
  FaceMatch match_;
  FreeTypeFace face_;
  std::unique_ptr<FreeTypeFace> fallback_;
  bool embolden_ = false;
  bool slant_ = false;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  FontMetrics metrics_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace gdi::fonts
