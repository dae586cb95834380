// The formats the system reads, each told by the first bytes of its file.
#pragma once

#include <memory>
#include <span>

#include "platform/gdi/pictures/picture_source.h"

namespace gdi::pictures {

// As many bytes as every format's signature needs.
constexpr std::size_t kSignatureBytes = 32;

// The decoder of the format `head` begins, or null for none the system reads.
std::unique_ptr<PictureSource> sourceFor(std::span<const std::uint8_t> head);

}  // namespace gdi::pictures
