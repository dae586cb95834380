#include "platform/host_desktop/root_picture.h"

#include <algorithm>

namespace host_desktop {

namespace {

struct Band {
  int first, rows;  // of the root
  std::uint32_t* out;
  std::size_t stride;
  std::uint32_t* row(int y) const { return out + static_cast<std::size_t>(y - first) * stride; }
};

void tile(const gdi::PictureRows& picture, int width, const Band& band, std::vector<std::uint32_t>& line) {
  for (int y = band.first; y < band.first + band.rows; ++y) {
    picture.readRow(y % picture.height(), line.data());
    std::uint32_t* dst = band.row(y);
    for (int x = 0; x < width; x += picture.width()) std::copy_n(line.data(), std::min(picture.width(), width - x), dst + x);
  }
}

// Centred as the system's desktop centres it, within the monitor and the root.
void centre(const gdi::PictureRows& picture, Monitor m, int width, int height, const Band& band,
            std::vector<std::uint32_t>& line) {
  const int left = m.x + (m.width - picture.width()) / 2, top = m.y + (m.height - picture.height()) / 2;
  const int x0 = std::max({left, m.x, 0}), x1 = std::min({left + picture.width(), m.x + m.width, width});
  const int y0 = std::max({top, m.y, 0, band.first});
  const int y1 = std::min({top + picture.height(), m.y + m.height, height, band.first + band.rows});
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) {
    picture.readRow(y - top, line.data());
    std::copy(line.data() + (x0 - left), line.data() + (x1 - left), band.row(y) + x0);
  }
}

}  // namespace

void composeRoot(const gdi::PictureRows& picture, gdi::WallpaperMode mode, std::uint32_t background,
                 const std::vector<Monitor>& monitors, int width, int height, int firstRow, int rows,
                 std::uint32_t* out, std::size_t stride) {
  const Band band{firstRow, rows, out, stride};
  const bool empty = !picture || picture.width() <= 0 || picture.height() <= 0;
  std::vector<std::uint32_t> line(empty ? 0 : static_cast<std::size_t>(picture.width()));
  if (!empty && mode == gdi::WallpaperMode::Tile) {
    tile(picture, width, band, line);
    return;
  }
  for (int y = firstRow; y < firstRow + rows; ++y) std::fill_n(band.row(y), width, background);
  if (empty) return;
  if (monitors.empty()) centre(picture, Monitor{0, 0, width, height}, width, height, band, line);
  for (const Monitor& m : monitors) centre(picture, m, width, height, band, line);
}

}  // namespace host_desktop
