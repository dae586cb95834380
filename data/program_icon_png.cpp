// Writes the program's window icon as a PNG with transparency, enlarged by
// a whole factor, for desktop menus: program_icon_png OUTPUT SCALE
#include <cstdio>
#include <cstdlib>

#include "app/resources/pictures.h"
#include "platform/gdi/icon_pixels.h"
#include "platform/gdi/png_file.h"

int main(int argc, char** argv) {
  int scale = argc == 3 ? std::atoi(argv[2]) : 0;
  if (scale < 1) {
    std::fprintf(stderr, "usage: %s OUTPUT.png SCALE\n", argv[0]);
    return 2;
  }
  gdi::Surface icon = gdi::iconWithAlpha(app::MainIcon().handle(), scale);
  return icon.width > 0 && gdi::writePngWithAlpha(icon, argv[1]) ? 0 : 1;
}
