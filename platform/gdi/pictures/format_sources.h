// One decoder a format, each in a file of its own (NAME_source.cpp).
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/pictures/picture_source.h"

namespace gdi::pictures {

std::unique_ptr<PictureSource> makeBmpSource();
std::unique_ptr<PictureSource> makeJpegSource();
std::unique_ptr<PictureSource> makePngSource();
std::unique_ptr<PictureSource> makeGifSource();
std::unique_ptr<PictureSource> makeWebpSource();
std::unique_ptr<PictureSource> makeTiffSource();
std::unique_ptr<PictureSource> makeHeifSource();
std::unique_ptr<PictureSource> makeJxlSource();

// The decoder made by `entry` of the formats' library in `folder` (TIFF, HEIF,
// JPEG XL); one that refuses every picture as Unsupported when the library or
// the entry is missing.
std::unique_ptr<PictureSource> loadedSource(const std::string& folder, const char* entry);

}  // namespace gdi::pictures
