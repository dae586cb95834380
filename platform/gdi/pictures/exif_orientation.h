// The orientation tag (0x0112) of EXIF data, as photos store it.
#pragma once

#include <cstdint>
#include <span>

namespace gdi::pictures {

// `exif` is the TIFF structure ("II*\0" or "MM\0*" first), optionally after
// an "Exif\0\0" prefix. 1 (as stored) when there is none or it is damaged.
int exifOrientation(std::span<const std::uint8_t> exif);

}  // namespace gdi::pictures
