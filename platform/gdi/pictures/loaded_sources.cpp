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

// The library lies in the folder of the one holding this code, in the build
// tree as where it is installed. Never closed.
void* formatsLibrary() {
  static void* const library = [] {
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(&formatsLibrary), &self) || !self.dli_fname) return static_cast<void*>(nullptr);
    std::string path = self.dli_fname;
    path = path.substr(0, path.rfind('/') + 1) + kLoadedFormatsLibrary;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  }();
  return library;
}

std::unique_ptr<PictureSource> loadedSource(const char* entry) {
  using Make = PictureSource* (*)();
  void* library = formatsLibrary();
  auto make = library ? reinterpret_cast<Make>(dlsym(library, entry)) : nullptr;
  PictureSource* source = make ? make() : nullptr;
  if (!source) return std::make_unique<UnloadedSource>();
  return std::unique_ptr<PictureSource>(source);
}

}  // namespace

std::unique_ptr<PictureSource> makeTiffSource() { return loadedSource("tessivo_picture_tiff"); }
std::unique_ptr<PictureSource> makeHeifSource() { return loadedSource("tessivo_picture_heif"); }
std::unique_ptr<PictureSource> makeJxlSource() { return loadedSource("tessivo_picture_jxl"); }

}  // namespace gdi::pictures
