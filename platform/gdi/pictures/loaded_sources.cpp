// TIFF, HEIF and JPEG XL: their libraries (and what those load, the codecs of
// HEIF among them) cost every start time and memory, so they are loaded the
// first time a picture of theirs is met.
#include <dlfcn.h>

#include <string>

#include "platform/gdi/pictures/format_sources.h"
#include "platform/gdi/pictures/loaded/loaded_formats.h"

namespace gdi::pictures {

namespace {

// Stands for a decoder whose library is missing or broken: its pictures cannot be read.
class UnloadedSource final : public PictureSource {
 public:
  ImageError open(PictureInput&, StoredPicture&) override { return ImageError::Unsupported; }
  ImageError read(const PictureRect&, int, const StoredRowSink&) override { return ImageError::Unsupported; }
};

// The folder of the library holding this code, where the formats' library
// lies too, in the build tree as where it is installed.
const std::string& ownFolder() {
  static const std::string folder = [] {
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&ownFolder), &self) || !self.dli_fname) return std::string(".");
    const std::string path = self.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }();
  return folder;
}

}  // namespace

std::unique_ptr<PictureSource> loadedSource(const std::string& folder, const char* entry) {
  using Make = PictureSource* (*)();
  // Never closed: a later call finds it loaded.
  void* library = dlopen((folder + "/" + kLoadedFormatsLibrary).c_str(), RTLD_NOW | RTLD_LOCAL);
  auto make = library ? reinterpret_cast<Make>(dlsym(library, entry)) : nullptr;
  PictureSource* source = make ? make() : nullptr;
  if (!source) return std::make_unique<UnloadedSource>();
  return std::unique_ptr<PictureSource>(source);
}

std::unique_ptr<PictureSource> makeTiffSource() { return loadedSource(ownFolder(), "tessivo_picture_tiff"); }
std::unique_ptr<PictureSource> makeHeifSource() { return loadedSource(ownFolder(), "tessivo_picture_heif"); }
std::unique_ptr<PictureSource> makeJxlSource() { return loadedSource(ownFolder(), "tessivo_picture_jxl"); }

}  // namespace gdi::pictures
