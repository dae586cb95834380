// The formats whose libraries are loaded only once a picture of theirs is met:
// their decoders make a library of their own (kLoadedFormatsLibrary), beside
// the system's gdi library, and each is made through its entry.
#pragma once

#include "platform/gdi/pictures/picture_source.h"

namespace gdi::pictures {

inline constexpr const char* kLoadedFormatsLibrary = "libtessivo_gdi_formats.so";

}  // namespace gdi::pictures

// Each makes a decoder owned by the caller.
extern "C" {
gdi::pictures::PictureSource* tessivo_picture_tiff();
gdi::pictures::PictureSource* tessivo_picture_heif();
gdi::pictures::PictureSource* tessivo_picture_jxl();
}
