// One decoder a format, each in a file of its own (NAME_source.cpp).
#pragma once

#include <memory>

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

}  // namespace gdi::pictures
