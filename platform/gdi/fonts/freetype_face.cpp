/*
 * Opens faces through FreeType from font files mapped into memory. A face holds shared references
 * to the process's FreeType library and to its file's mapping. The weak references kept here let
 * later faces reuse both while they are in use, and each is released with its last holder.
 */
#include "platform/gdi/fonts/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

namespace gdi::fonts {

// A font file mapped read-only once for every face made from it.
class FontFile {
 public:
  explicit FontFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      // The mapping outlives the descriptor, which is closed either way; an empty or unmappable
      // file leaves bytes_ null.
      void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (at != MAP_FAILED) {
        bytes_ = static_cast<const unsigned char*>(at);
        size_ = static_cast<std::size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~FontFile() {
    if (bytes_) ::munmap(const_cast<unsigned char*>(bytes_), size_);
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  const unsigned char* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  const unsigned char* bytes_ = nullptr;
  std::size_t size_ = 0;
};

namespace {

std::shared_ptr<const FontFile> mappedFile(const std::string& path) {
  static std::map<std::string, std::weak_ptr<const FontFile>> open;
  if (auto file = open[path].lock()) return file;
  auto file = std::make_shared<const FontFile>(path);
  // Replaces an expired entry, so a file whose last face has gone is mapped afresh.
  open[path] = file;
  return file;
}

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

// FreeType reads the bytes in place, so file_ must outlive face_.
FreeTypeFace::FreeTypeFace(const std::string& file, int index) : library_(sharedLibrary()), file_(mappedFile(file)) {
  if (!file_->bytes() ||
      FT_New_Memory_Face(library_.get(), file_->bytes(), static_cast<FT_Long>(file_->size()), index, &face_) != 0) {
    throw std::runtime_error("cannot open font " + file);
  }
}

// The body runs before the members are destroyed, so the face closes while its library and mapping
// still exist.
FreeTypeFace::~FreeTypeFace() { FT_Done_Face(face_); }

}  // namespace gdi::fonts
