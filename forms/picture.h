// A picture as the program holds it: none, a bitmap or an icon, shared by
// every property that shows it; the object is deleted with its last holder.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/win16.h"
#include "platform/gdi/wallpaper_layout.h"

namespace forms {

enum class PictureKind : BYTE { None = 0, Bitmap = 1, Metafile = 2, Icon = 3 };

class Picture {
 public:
  Picture() = default;
  // Takes ownership of a GDI bitmap or icon.
  static Picture fromBitmap(HBITMAP bitmap);
  static Picture fromIcon(HICON icon);
  // A metafile picture: the handle is kept but never drawn.
  static Picture fromMetafile(HANDLE metafile);

  PictureKind kind() const { return data_ ? data_->kind : PictureKind::None; }
  HANDLE handle() const { return data_ ? data_->handle : 0; }
  explicit operator bool() const { return kind() != PictureKind::None; }
  // Pixel size of a bitmap or icon (0, 0 for none).
  SIZE size() const;
  friend bool operator==(const Picture& a, const Picture& b) { return a.data_ == b.data_; }

 private:
  struct Data {
    Data(PictureKind k, HANDLE h) : kind(k), handle(h) {}
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data();
    PictureKind kind;
    HANDLE handle;
  };
  explicit Picture(std::shared_ptr<Data> data) : data_(std::move(data)) {}
  std::shared_ptr<Data> data_;
};

// LoadPicture: a picture file of any format the system reads (told by its
// content; upright, transparency over the desktop colour) or an .ico file,
// by DOS path; "" gives no picture. File errors raise their run-time error, a
// picture past the sizes shown "out of memory" (7), a file of another kind
// "invalid picture" (481).
Picture LoadPicture(std::string_view dosPath = {});
// LoadPicture for a stretching Image `size` pixels large: a bitmap comes
// stretched to that size as the Image draws it, decoded straight at that size
// without holding the whole picture. An icon, or an empty size, as LoadPicture.
Picture LoadPictureStretched(std::string_view dosPath, SIZE size);
// A wallpaper's preview, `size` pixels large: the screen as it would look with
// the .bmp file as its wallpaper in `mode`, reduced to that size. Errors as LoadPicture's.
Picture LoadWallpaperPreview(std::string_view dosPath, gdi::WallpaperMode mode, SIZE size);
// Raises what LoadPicture would for a picture file, from its header and first
// row alone: cheap beside decoding it (a fault further on goes unseen).
void ProbePicture(std::string_view dosPath);

}  // namespace forms
