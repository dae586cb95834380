// FreeType faces that keep the process's FreeType library alive while open.
// Faces of one file share one mapping of it: every size of a font reads the
// same pages.
#pragma once

#include <memory>
#include <string>

// FreeType's own handle types, so that users of this header need not see FreeType.
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace gdi::fonts {
class FontFile;
}

namespace gdi::fonts {

class FreeTypeFace {
 public:
  // Throws std::runtime_error when the file cannot be opened as a font.
  FreeTypeFace(const std::string& file, int index);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_FaceRec_* get() const { return face_; }

 private:
  std::shared_ptr<FT_LibraryRec_> library_;
  std::shared_ptr<const FontFile> file_;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace gdi::fonts
