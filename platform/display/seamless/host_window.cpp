/*
 * Keeps a borderless host window in step with an area of the system's screen. HostPlacement
 * converts between the two coordinate systems, place() moves and sizes the window, and present()
 * clips a changed part to the area and passes it to the window's WindowSurface. When a copy or a
 * send fails, or the host resized the window, redrawWhole_ makes the next present() draw the whole
 * area. Places asked for are remembered so that the host's late reports of them can be told from
 * moves made by others.
 */
#include "platform/display/seamless/host_window.h"

#include <algorithm>

#include "platform/display/frame.h"
#include "platform/display/seamless/host_window_x11.h"
#include "platform/display/sdl/sdl_video.h"

namespace display {

SDL_Rect HostPlacement::toHost(const RECT& r) const {
  return SDL_Rect{origin.x + r.left * scale, origin.y + r.top * scale, (r.right - r.left) * scale,
                  (r.bottom - r.top) * scale};
}

POINT HostPlacement::toSystem(int hostX, int hostY) const {
  // Rounds down on both sides of the origin, where plain division would round towards zero: at
  // scale 2, -1 gives -1 and -3 gives -2, so system pixel 0 doesn't also take in the host pixel
  // left of it.
  auto floorDiv = [this](int v) { return static_cast<std::int16_t>(v >= 0 ? v / scale : -((-v + scale - 1) / scale)); };
  return POINT{floorDiv(hostX - origin.x), floorDiv(hostY - origin.y)};
}

HostWindow::HostWindow(const RECT& area, bool popUp, const HostPlacement& placement)
    : popUp_(popUp), area_(area), placement_(placement), pixels_(nullptr, placement.scale) {
  SDL_Rect r = placement_.toHost(area);
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  if (popUp) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  window_ = SDL_CreateWindow("Tessivo", r.x, r.y, r.w, r.h, flags);
  watchHostSession(window_);
  // The member was built with a null window, since the host window is only created in this body;
  // it gets the real one here.
  pixels_ = WindowSurface(window_, placement.scale);
  requested_ = r;
}

HostWindow::~HostWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

void HostWindow::show() {
  if (!mapWithoutWaiting(window_)) SDL_ShowWindow(window_);
  // Some window managers place a new window where they like; it goes where the system has it.
  SDL_SetWindowPosition(window_, requested_.x, requested_.y);
  recentPlaces_.push_back({requested_.x, requested_.y});
}

void HostWindow::place(const RECT& area) {
  SDL_Rect r = placement_.toHost(area);
  // Compared with what was last asked for, not with what the host reports, so repeating an area
  // sends the host no request.
  if (r.w != requested_.w || r.h != requested_.h) {
    SDL_SetWindowSize(window_, r.w, r.h);
    // SDL's surface of the old size no longer fits the window; the next copy fetches another.
    pixels_.forget();
  }
  if (r.x != requested_.x || r.y != requested_.y) {
    SDL_SetWindowPosition(window_, r.x, r.y);
    recentPlaces_.push_back({r.x, r.y});
    constexpr std::size_t kRemembered = 32;
    if (recentPlaces_.size() > kRemembered) recentPlaces_.pop_front();
  }
  requested_ = r;
  area_ = area;
}

bool HostWindow::askedFor(int hostX, int hostY) const {
  return std::any_of(recentPlaces_.begin(), recentPlaces_.end(),
                     [&](const SDL_Point& p) { return p.x == hostX && p.y == hostY; });
}

void HostWindow::setTitle(const std::string& utf8) { SDL_SetWindowTitle(window_, utf8.c_str()); }

void HostWindow::setAbove(bool above) { SDL_SetWindowAlwaysOnTop(window_, above ? SDL_TRUE : SDL_FALSE); }

void HostWindow::setTransientFor(HostWindow* owner) {
  // Qualified, because the bare name would find this member function instead of the one for SDL
  // windows.
  display::setTransientFor(window_, owner ? owner->window_ : nullptr);
}

// SDL raises only a window it knows to be shown: one not yet mapped is raised once it is.
void HostWindow::raise() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) SDL_RaiseWindow(window_);
  else raiseWhenMapped_ = true;
}

void HostWindow::mapped() {
  if (raiseWhenMapped_) SDL_RaiseWindow(window_);
  // Cleared so that a later mapping, such as after being minimised, doesn't raise the window
  // again.
  raiseWhenMapped_ = false;
}

void HostWindow::restore() {
  if (!mapWithoutWaiting(window_)) SDL_RestoreWindow(window_);
}

void HostWindow::present(const gdi::Surface& screen, const RECT& part, bool withPointer) {
  if (!popUp_) icon_.follow(window_);
  if (redrawWhole_) {
    // Cleared before the call below, which would otherwise recurse without end; that call sets it
    // again if its own drawing fails.
    redrawWhole_ = false;
    present(screen, area_, withPointer);
    return;
  }
  RECT r{std::max({part.left, area_.left, std::int16_t{0}}), std::max({part.top, area_.top, std::int16_t{0}}),
         std::min<std::int16_t>({part.right, area_.right, static_cast<std::int16_t>(screen.width)}),
         std::min<std::int16_t>({part.bottom, area_.bottom, static_cast<std::int16_t>(screen.height)})};
  if (r.right <= r.left || r.bottom <= r.top) return;
  // Relative to the window's corner: for an area starting at (10, 10), a part at (15, 12) goes to
  // (5, 2).
  POINT to{static_cast<std::int16_t>(r.left - area_.left), static_cast<std::int16_t>(r.top - area_.top)};
  bool copied = false;
  if (withPointer) {
    // The pointer is drawn into a patch of its own, so the screen surface, which is const here,
    // stays without it.
    composeArea(screen, r, patch_);
    copied = pixels_.copy(patch_, patch_.bounds(), to);
  } else {
    copied = pixels_.copy(screen, r, to);
  }
  // Pixels that went away (the window was resized meanwhile) are drawn again whole next time.
  if (!copied || !pixels_.show()) redrawWhole_ = true;
}

}  // namespace display
