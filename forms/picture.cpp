/*
 * Loads pictures from DOS paths and holds their handles in a shared Data record. Copies of a
 * Picture share one record, and its destructor releases the bitmap or icon when the last copy
 * goes. The loading functions first turn the DOS path into an existing host file, then hand the
 * decoded handle to fromBitmap or fromIcon; a failure on the way raises a run-time error, so no
 * half-loaded picture is returned.
 */
#include "forms/picture.h"

#include <string>

#include "forms/runtime_error.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pictures/picture_bitmaps.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/tasks.h"
#include "platform/text/cp932.h"
#include "platform/user/desktop/desktop.h"
#include "platform/user/painting/system_colors.h"

namespace forms {

// Bitmaps and icons need different calls to free them. Data cannot be copied, so a handle is
// released once per record; passing the same handle to two factory calls would release it twice.
Picture::Data::~Data() {
  if (kind == PictureKind::Bitmap) DeleteObject(handle);
  else if (kind == PictureKind::Icon) DestroyIcon(handle);
}

Picture Picture::fromBitmap(HBITMAP bitmap) { return Picture(std::make_shared<Data>(PictureKind::Bitmap, bitmap)); }

Picture Picture::fromIcon(HICON icon) { return Picture(std::make_shared<Data>(PictureKind::Icon, icon)); }

Picture Picture::fromMetafile(HANDLE metafile) {
  return Picture(std::make_shared<Data>(PictureKind::Metafile, metafile));
}

SIZE Picture::size() const {
  // Icons are taken as 32 by 32 pixels without asking the handle.
  if (kind() == PictureKind::Icon) return SIZE{32, 32};
  if (kind() != PictureKind::Bitmap) return SIZE{};
  BITMAP bm{};
  GetObject(handle(), sizeof bm, &bm);
  return SIZE{bm.bmWidth, bm.bmHeight};
}

namespace {

// The host file of a picture that exists, else its run-time error.
std::string existingFile(std::string_view dosPath) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(dosPath, kernel::currentTaskId());
  raiseIfFailed(resolved.error);
  if (!resolved.exists || resolved.isDirectory) raise(kernel::rt::FileNotFound);
  return resolved.hostPath;
}

[[noreturn]] void raiseImageError(gdi::ImageError error) {
  if (error == gdi::ImageError::Unreadable) raise(kernel::rt::DeviceIoError);
  // A picture past the sizes shown is one memory cannot hold.
  raise(error == gdi::ImageError::TooLarge ? rt::OutOfMemory : rt::InvalidPicture);
}

// A `stretchTo` with a zero or negative side means natural size: LoadPicture passes an empty SIZE
// and so skips both the wallpaper lookup and the stretched decoder.
Picture load(std::string_view dosPath, SIZE stretchTo) {
  if (dosPath.empty()) return Picture();
  const std::string hostPath = existingFile(dosPath);
  std::string lower = text::toLower(dosPath);
  // Icons are told by the file name, in either letter case, and return before any stretching is
  // considered.
  if (lower.ends_with(".ico")) {
    gdi::Loaded<HICON> icon = gdi::loadIconFile(hostPath);
    if (!icon) raise(rt::InvalidPicture);
    return Picture::fromIcon(icon.handle);
  }
  // The desktop's wallpaper, when this is its file, is not read a second time.
  if (stretchTo.cx > 0 && stretchTo.cy > 0)
    if (HBITMAP shown = user::stretchedWallpaper(hostPath, stretchTo.cx, stretchTo.cy))
      return Picture::fromBitmap(shown);
  // Transparent pixels show the desktop colour, as on the desktop.
  const std::uint32_t background = gdi::toPixel(GetSysColor(COLOR_BACKGROUND));
  gdi::Loaded<HBITMAP> bitmap = stretchTo.cx > 0 && stretchTo.cy > 0
                                    ? gdi::loadPictureFileStretched(hostPath, stretchTo.cx, stretchTo.cy, background)
                                    : gdi::loadPictureFile(hostPath, background);
  if (!bitmap) raiseImageError(bitmap.error);
  return Picture::fromBitmap(bitmap.handle);
}

}  // namespace

Picture LoadPicture(std::string_view dosPath) { return load(dosPath, SIZE{}); }

Picture LoadPictureStretched(std::string_view dosPath, SIZE size) { return load(dosPath, size); }

Picture LoadWallpaperPreview(std::string_view dosPath, gdi::WallpaperMode mode, SIZE size) {
  if (dosPath.empty()) return Picture();
  const std::string hostPath = existingFile(dosPath);
  gdi::ImageError error = gdi::ImageError::None;
  // `error` is filled in by the call and is read only when no bitmap comes back.
  HBITMAP shown = user::wallpaperMiniature(hostPath, mode, size.cx, size.cy, error);
  if (!shown) raiseImageError(error);
  return Picture::fromBitmap(shown);
}

void ProbePicture(std::string_view dosPath) {
  // Nothing is kept from the probe; returning normally means that it found no error.
  if (gdi::ImageError e = gdi::probePictureFile(existingFile(dosPath)); e != gdi::ImageError::None) raiseImageError(e);
}

}  // namespace forms
