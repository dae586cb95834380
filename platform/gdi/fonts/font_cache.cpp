/*
 * Builds a RealizedFont on the first request and shares it with later requests equal in every
 * field; a constructor that throws leaves nothing cached.
 */
#include "platform/gdi/fonts/font_cache.h"

namespace gdi::fonts {

FontCache& FontCache::system() {
  static FontCache cache;
  return cache;
}

std::shared_ptr<RealizedFont> FontCache::realize(const FontRequest& request) {
  auto found = fonts_.find(request);
  if (found != fonts_.end()) return found->second;
  auto font = std::make_shared<RealizedFont>(request);
  fonts_.emplace(request, font);
  return font;
}

}  // namespace gdi::fonts
