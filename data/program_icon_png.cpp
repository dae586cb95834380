// Writes the program's window icon as a PNG with transparency, enlarged by
// a whole factor, for desktop menus: program_icon_png OUTPUT SCALE
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/resources/pictures.h"
#include "platform/gdi/gdi_objects.h"

namespace {

bool writeRgbaPng(const char* path, int width, int height, const std::vector<png_byte>& rgba) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  if (scale < 1) {
    std::fprintf(stderr, "usage: %s OUTPUT.png SCALE\n", argv[0]);
    return 2;
  }
  forms::Picture picture = app::MainIcon();
  const gdi::IconObject* icon = gdi::Objects::system().find<gdi::IconObject>(picture.handle());
  if (!icon) return 1;
  const int width = icon->color.width * scale, height = icon->color.height * scale;
  std::vector<png_byte> rgba;
  rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = icon->color.at(x / scale, y / scale);
      bool clear = icon->mask.at(x / scale, y / scale) == gdi::kWhitePixel;
      rgba.insert(rgba.end(), {png_byte(c >> 16), png_byte(c >> 8), png_byte(c), png_byte(clear ? 0 : 255)});
    }
  }
  return writeRgbaPng(argv[1], width, height, rgba) ? 0 : 1;
}
