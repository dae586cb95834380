/*
 * Copies parts of a system surface, enlarged, into the pixels SDL keeps for a window, and sends
 * them to the host in a separate step. copy() fetches the window's surface when none is held and
 * notes each rectangle it wrote in pending_; show() sends those rectangles and forgets them. A
 * failed send drops the surface, so the next copy() starts from a new one.
 */
#include "platform/display/sdl/window_surface.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

// Surface pixels are 0x00RRGGBB, as SDL's RGB888; ARGB8888 takes them as they are too.
bool sameLayout(const SDL_PixelFormat& f) {
  return f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0x00FF00 && f.Bmask == 0x0000FF;
}

}  // namespace

bool WindowSurface::copy(const gdi::Surface& source, const RECT& part, POINT to) {
  if (!surface_) surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  // The part, clipped to the source and to the window.
  int left = std::max<int>(part.left, 0), top = std::max<int>(part.top, 0);
  int right = std::min<int>(part.right, source.width), bottom = std::min<int>(part.bottom, source.height);
  // Offset from source to window, in system pixels: a part at (0, 0) shown at (2, 3) gives 2 and
  // 3. The window's edges are taken back by it into source coordinates, so a window 40 system
  // pixels wide limits `right` to 38.
  int dx = to.x - part.left, dy = to.y - part.top;
  left = std::max(left, -dx);
  top = std::max(top, -dy);
  right = std::min(right, surface_->w / scale_ - dx);
  bottom = std::min(bottom, surface_->h / scale_ - dy);
  // Nothing visible is still success: false would tell the caller that the window's pixels are
  // gone.
  if (left >= right || top >= bottom) return true;

  const int width = right - left, scaledWidth = width * scale_;
  const bool direct = sameLayout(*surface_->format);
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* src = &source.pixels[static_cast<std::size_t>(y) * source.width + left];
    // The row is widened once, then written scale_ times below; at scale 1 the source row is used
    // as it is.
    if (scale_ > 1) {
      row_.resize(static_cast<std::size_t>(scaledWidth));
      for (int x = 0; x < width; ++x) std::fill_n(&row_[static_cast<std::size_t>(x) * scale_], scale_, src[x]);
      src = row_.data();
    }
    for (int k = 0; k < scale_; ++k) {
      auto* dst = static_cast<std::uint8_t*>(surface_->pixels) +
                  static_cast<std::size_t>((y + dy) * scale_ + k) * surface_->pitch +
                  static_cast<std::size_t>((left + dx) * scale_) * surface_->format->BytesPerPixel;
      if (direct) std::memcpy(dst, src, static_cast<std::size_t>(scaledWidth) * 4);
      else
        SDL_ConvertPixels(scaledWidth, 1, SDL_PIXELFORMAT_RGB888, src, scaledWidth * 4, surface_->format->format, dst,
                          surface_->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // In host pixels, as SDL wants them: a 5 x 5 part at (2, 3) and scale 2 becomes (4, 6, 10, 10).
  pending_.push_back(SDL_Rect{(left + dx) * scale_, (top + dy) * scale_, scaledWidth, (bottom - top) * scale_});
  return true;
}

bool WindowSurface::show() {
  if (pending_.empty()) return true;
  bool shown = SDL_UpdateWindowSurfaceRects(window_, pending_.data(), static_cast<int>(pending_.size())) == 0;
  pending_.clear();
  if (!shown) surface_ = nullptr;
  return shown;
}

}  // namespace display
