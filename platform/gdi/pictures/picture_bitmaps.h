// Bitmap objects of picture files of any format.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/bitmap_files.h"

namespace gdi {

// The whole picture, upright, transparency over `background` (0x00RRGGBB);
// TooLarge past the limits of what is held whole (kMaxImagePixels). A .bmp
// file as loadBitmapFile reads it.
Loaded<HBITMAP> loadPictureFile(const std::string& hostPath, std::uint32_t background);
// The picture stretched to width x height as StretchBlt draws it: a .bmp
// file as loadBitmapFileStretched reads it, another picture from its decoded
// reduction of at least that size, so the whole is never held.
Loaded<HBITMAP> loadPictureFileStretched(const std::string& hostPath, int width, int height, std::uint32_t background);

// Whether the file is a picture within the sizes shown, as probePicture tells.
ImageError probePictureFile(const std::string& hostPath);

}  // namespace gdi
