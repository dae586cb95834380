// PNG files of surfaces: screenshots and reference images.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/surface.h"

namespace gdi {

// Writes 8-bit RGB; false when the file cannot be written. `quick` trades
// size for speed (a file another program reads at once and soon replaces).
bool writePng(const Surface& surface, const std::string& hostPath, bool quick = false);
// The same into an open file (`fd` stays open), as made by mkstemp.
bool writePngTo(const Surface& surface, int fd, bool quick = false);
// Writes 8-bit RGBA from 0xAARRGGBB pixels (iconWithAlpha's).
bool writePngWithAlpha(const Surface& surface, const std::string& hostPath);
// Reads any PNG as opaque RGB (alpha dropped); nothing when unreadable.
std::optional<Surface> readPng(const std::string& hostPath);

}  // namespace gdi
