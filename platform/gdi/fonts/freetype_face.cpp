#include "platform/gdi/fonts/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace gdi::fonts {
namespace {

std::shared_ptr<FT_LibraryRec_> sharedLibrary() {
  static std::weak_ptr<FT_LibraryRec_> current;
  if (auto library = current.lock()) return library;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) throw std::runtime_error("FreeType cannot start");
  std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
  current = library;
  return library;
}

}  // namespace

FreeTypeFace::FreeTypeFace(const std::string& file, int index) : library_(sharedLibrary()) {
  if (FT_New_Face(library_.get(), file.c_str(), index, &face_) != 0) {
    throw std::runtime_error("cannot open font " + file);
  }
}

FreeTypeFace::~FreeTypeFace() { FT_Done_Face(face_); }

}  // namespace gdi::fonts
