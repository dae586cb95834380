// The fonts made real so far, shared by every font object asking the same.
#pragma once

#include <map>
#include <memory>

#include "platform/gdi/fonts/font_request.h"
#include "platform/gdi/fonts/realized_font.h"

namespace gdi::fonts {

class FontCache {
 public:
  static FontCache& system();

  std::shared_ptr<RealizedFont> realize(const FontRequest& request);
  // Forgets every font (for tests); fonts still held stay valid.
  void reset() { fonts_.clear(); }

 private:
  FontCache() = default;
  std::map<FontRequest, std::shared_ptr<RealizedFont>> fonts_;
};

}  // namespace gdi::fonts
