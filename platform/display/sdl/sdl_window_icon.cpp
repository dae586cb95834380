#include "platform/display/sdl/sdl_window_icon.h"

#include "platform/gdi/icon_pixels.h"
#include "platform/user/windows/window.h"

namespace display {

namespace {

// Task bars draw window icons at 32 to 64 pixels; twice the 32-pixel icon
// keeps its pixel art sharp where they scale it down.
constexpr int kIconScale = 2;

HICON programIcon() {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (!IsWindowVisible(w)) continue;
    if (HICON icon = GetClassWord(w, GCW_HICON)) return icon;
  }
  return 0;
}

}  // namespace

void SdlWindowIcon::follow(SDL_Window* window) {
  HICON icon = programIcon();
  if (!icon || icon == shown_) return;
  gdi::Surface pixels = gdi::iconWithAlpha(icon, kIconScale);
  if (pixels.width == 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.pixels.data(), pixels.width, pixels.height, 32,
                                                            pixels.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  shown_ = icon;
}

}  // namespace display
