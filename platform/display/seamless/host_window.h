// One host window showing one top-level window of the system: its piece of the
// screen, at the same place, `scale` host pixels to a system pixel.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "platform/base/win16.h"
#include "platform/display/sdl/sdl_window_icon.h"
#include "platform/display/sdl/window_surface.h"
#include "platform/gdi/surface.h"

namespace display {

// Where the system's screen lies on the host's and how large it is shown.
struct HostPlacement {
  POINT origin;  // host pixels of the system's (0, 0)
  int scale = 1;
  SDL_Rect toHost(const RECT& r) const;
  POINT toSystem(int hostX, int hostY) const;
};

class HostWindow {
 public:
  // A pop-up is not decorated, placed or focused by the window manager.
  HostWindow(const RECT& area, bool popUp, const HostPlacement& placement);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  bool opened() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  bool popUp() const { return popUp_; }
  const RECT& area() const { return area_; }

  // Asks the window manager to show the window, without waiting for it to.
  void show();
  // The window manager has shown the window.
  void mapped();
  void place(const RECT& area);
  // True for a move the host reports to one of the recent places asked for (reports come
  // late and more than once); any other is the person's or the window manager's.
  bool askedFor(int hostX, int hostY) const;

  void setTitle(const std::string& utf8);
  void setAbove(bool above);
  void setTransientFor(HostWindow* owner);
  void raise();
  // Out of the host's minimised state.
  void restore();

  // The host changed the window's size: its pixels are fetched again and drawn whole.
  void resized() {
    pixels_.forget();
    redrawWhole_ = true;
  }

  // Shows `part` of the screen (screen coordinates; clipped to the window's area),
  // with the pointer over it when `withPointer`. Only that part is sent to the host.
  void present(const gdi::Surface& screen, const RECT& part, bool withPointer);

 private:
  SDL_Window* window_ = nullptr;
  bool popUp_ = false;
  RECT area_;
  HostPlacement placement_;
  SDL_Rect requested_{};
  std::deque<SDL_Point> recentPlaces_;
  WindowSurface pixels_;
  bool redrawWhole_ = false;
  bool raiseWhenMapped_ = false;
  gdi::Surface patch_;  // a part with the pointer drawn on it
  SdlWindowIcon icon_;  // the program's icon, for task bars and window switchers
};

}  // namespace display
