#include "platform/host_desktop/root_picture.h"

#include <algorithm>

namespace host_desktop {

namespace {

void fill(std::uint32_t* out, std::size_t stride, int width, int height, std::uint32_t colour) {
  for (int y = 0; y < height; ++y) std::fill_n(out + y * stride, width, colour);
}

void tile(const gdi::Surface& picture, int width, int height, std::uint32_t* out, std::size_t stride) {
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* src = &picture.pixels[static_cast<std::size_t>(y % picture.height) * picture.width];
    std::uint32_t* dst = out + y * stride;
    for (int x = 0; x < width; x += picture.width) std::copy_n(src, std::min(picture.width, width - x), dst + x);
  }
}

// Centred as the system's desktop centres it, within the monitor and the root.
void centre(const gdi::Surface& picture, Monitor m, int width, int height, std::uint32_t* out, std::size_t stride) {
  const int left = m.x + (m.width - picture.width) / 2, top = m.y + (m.height - picture.height) / 2;
  const int x0 = std::max({left, m.x, 0}), x1 = std::min({left + picture.width, m.x + m.width, width});
  const int y0 = std::max({top, m.y, 0}), y1 = std::min({top + picture.height, m.y + m.height, height});
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* src = &picture.pixels[static_cast<std::size_t>(y - top) * picture.width + (x0 - left)];
    std::copy(src, src + std::max(0, x1 - x0), out + y * stride + x0);
  }
}

}  // namespace

void composeRoot(const gdi::Surface* picture, bool tiled, std::uint32_t background, const std::vector<Monitor>& monitors,
                 int width, int height, std::uint32_t* out, std::size_t stride) {
  const bool empty = !picture || picture->width <= 0 || picture->height <= 0;
  if (!empty && tiled) {
    tile(*picture, width, height, out, stride);
    return;
  }
  fill(out, stride, width, height, background);
  if (empty) return;
  if (monitors.empty()) centre(*picture, Monitor{0, 0, width, height}, width, height, out, stride);
  for (const Monitor& m : monitors) centre(*picture, m, width, height, out, stride);
}

}  // namespace host_desktop
