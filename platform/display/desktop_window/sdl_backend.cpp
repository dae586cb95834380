/*
 * Shows the system screen in an SDL window at an integer scale and passes the host's input to the
 * window system. Impl holds the window, its pixels and a record of what was shown last. present()
 * compares that record with the screen and the pointer to send only what changed, while
 * waitForInput() feeds SDL events to Impl::handle(), which may discard the record so that the next
 * present() draws everything. open() must build these parts in order: display, scale, window,
 * pixels, then input.
 */
#include "platform/display/desktop_window/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "platform/display/frame.h"
#include "platform/display/screenshot.h"
#include "platform/display/sdl/host_scale.h"
#include "platform/display/sdl/sdl_audio.h"
#include "platform/display/sdl/sdl_drops.h"
#include "platform/display/sdl/sdl_events.h"
#include "platform/display/sdl/sdl_keyboard.h"
#include "platform/display/sdl/sdl_video.h"
#include "platform/display/sdl/sdl_window_icon.h"
#include "platform/display/sdl/window_surface.h"
#include "platform/gdi/gdi_rect.h"
#include "platform/gdi/screen.h"
#include "platform/sound/sound.h"
#include "platform/user/input/input.h"

namespace display {

struct SdlBackend::Impl {
  int scale = 1;
  SDL_Window* window = nullptr;
  // Optional because it can only be made once the window exists, and must be gone before the
  // window is.
  std::optional<WindowSurface> pixels;
  int shownWidth = 0;
  int shownHeight = 0;
  Overlay shown;
  RECT shownPointer{};      // where the pointer shown last lies on the screen
  gdi::Surface pointerBox;  // the screen under the pointer, with the pointer on it
  // False makes present() send the whole surface. A new size, an expose event and a failed draw
  // all clear it.
  bool everShown = false;
  bool quit = false;
  SdlDrops drops;
  SdlKeyboard keyboard;
  SdlAudio audio;
  SdlWindowIcon icon;

  // The body runs before the members are destroyed, so the sound player is detached while `audio`
  // still exists. It also runs when open() fails halfway, hence the check on `window`.
  ~Impl() {
    sound::setPlayer(nullptr);
    pixels.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window follows the screen's size; a new size shows everything again.
  void fitScreen() {
    const gdi::Screen& screen = gdi::Screen::system();
    if (shownWidth == screen.width() && shownHeight == screen.height()) return;
    shownWidth = screen.width();
    shownHeight = screen.height();
    SDL_SetWindowSize(window, shownWidth * scale, shownHeight * scale);
    pixels->forget();
    everShown = false;
  }

  // Copies in layers: first the changed area, then the screen over the pointer's old place, then
  // the pointer at its new place. Another order would leave a trail or wipe the pointer out.
  void present() {
    fitScreen();
    gdi::Screen& screen = gdi::Screen::system();
    Overlay overlay = currentOverlay();
    bool pointerMoved = !(overlay == shown);
    if (everShown && !screen.isDirty() && !pointerMoved) return;
    icon.follow(window);
    const gdi::Surface& surface = screen.surface();
    // Taken on a full draw too, though unused then, so the same area is not reported again at the
    // next call.
    RECT dirty = screen.takeDirty();
    RECT changed = everShown ? dirty : surface.bounds();
    RECT pointer = pointerArea(surface);
    bool ok = true;
    if (!IsRectEmpty(&changed)) ok = pixels->copy(surface, changed, POINT{changed.left, changed.top});
    if (pointerMoved && !IsRectEmpty(&shownPointer))
      ok = ok && pixels->copy(surface, shownPointer, POINT{shownPointer.left, shownPointer.top});
    RECT overlap{};
    // A resting pointer is drawn again only when the copied area overlaps it, since that copy has
    // just painted over it.
    if (!IsRectEmpty(&pointer) && (pointerMoved || IntersectRect(&overlap, &pointer, &changed))) {
      composeArea(surface, pointer, pointerBox);
      ok = ok && pixels->copy(pointerBox, pointerBox.bounds(), POINT{pointer.left, pointer.top});
    }
    ok = ok && pixels->show();
    shown = overlay;
    shownPointer = pointer;
    // A window whose pixels went away is drawn whole at the next call.
    everShown = ok;
    // Together with the cleared flag this makes the next call start afresh, even if neither the
    // screen nor the pointer changes until then.
    if (!ok) pixels->forget();
  }

  // Host window pixels to screen pixels.
  POINT toScreen(int x, int y) const {
    // Integer division maps each block of window pixels to one screen pixel: at scale 2, window
    // position (81, 41) becomes (40, 20).
    return {static_cast<std::int16_t>(x / scale), static_cast<std::int16_t>(y / scale)};
  }

  void mouseAt(int x, int y) {
    POINT p = toScreen(x, y);
    POINT now = user::input::cursorPos();
    // At scale 2 or more, several host motions can fall on one screen pixel; those that change
    // nothing are not passed on.
    if (p.x != now.x || p.y != now.y) user::input::mouseMove(p.x, p.y);
  }

  // Where the host's pointer is over the window, even while another program drags over it.
  POINT pointerOverWindow() const {
    // Computed from the global pointer and the window's position rather than from motion events,
    // which may not reach the window during a drag.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &wx, &wy);
    return toScreen(gx - wx, gy - wy);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) everShown = false;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The window's old surface is no longer valid after a size change, whereas an expose
          // only needs the pixels sent again.
          pixels->forget();
          everShown = false;
        }
        // The key-up events would go to another window, so a held Alt would otherwise stay down in
        // the system.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard.releaseKeys();
        break;
      case SDL_MOUSEMOTION: mouseAt(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        std::optional<user::input::Button> button = systemButton(e.button);
        if (!button) break;
        // The pointer is moved first so that the press or release happens at the event's own
        // position, even if no motion event came before it.
        mouseAt(e.button.x, e.button.y);
        user::input::mouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      default:
        // The keyboard gets the event first, and drops see only what it declines. The pointer
        // position is passed as a function, so it is looked up only if asked for.
        if (!keyboard.handle(e)) drops.handle(e, [this] { return pointerOverWindow(); });
        break;
    }
  }
};

namespace {

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The scale the window can have on the display the window opens on.
int scaleForDisplay(int wanted, std::string* notice) {
  SDL_Rect usable;
  // Without known bounds nothing can be fitted, so the wanted scale stands and `notice` is left
  // untouched.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return wanted;
  const gdi::Screen& screen = gdi::Screen::system();
  int w = screen.width(), h = screen.height();
  int scale = fittingScale(wanted, w, h, usable.w, usable.h);
  std::string told;
  if (scale < wanted)
    told = "--scale " + std::to_string(wanted) + " would make a " + sizeText(w * wanted, h * wanted) + " window on a " +
           sizeText(usable.w, usable.h) + " display; showing it at scale " + std::to_string(scale);
  // Replaces the message above, because a lower scale did not help. For a 1024x768 screen on an
  // 800x600 display, the smaller of each side gives "--screen 800x600".
  if (w * scale > usable.w || h * scale > usable.h)
    told = "the " + sizeText(w, h) + " screen is larger than the " + sizeText(usable.w, usable.h) +
           " display; --screen " + sizeText(std::min(w, usable.w), std::min(h, usable.h)) + " would fit";
  if (notice) *notice = told;
  return scale;
}

// Whether a display is named at all; `error` says so when none is.
bool displayNamed(std::string& error) {
  // A named SDL driver is enough by itself, as some need neither an X11 nor a Wayland display.
  // Variables set to an empty string count as unset.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool namedDriver = driver && *driver;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!namedDriver && !(x11 && *x11) && !(wayland && *wayland)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  return true;
}

}  // namespace

// The environment is checked first, so SDL video is not started when no display is named.
bool SdlBackend::openDisplay(std::string& error) { return displayNamed(error) && startSdlVideo(error); }

bool SdlBackend::beginOpeningDisplay(std::string& error) { return displayNamed(error) && beginSdlVideo(error); }

std::unique_ptr<SdlBackend> SdlBackend::open(int scale, std::string& error, std::string* notice) {
  if (!openDisplay(error)) return nullptr;
  auto impl = std::make_unique<Impl>();
  // Only a scale the person asked for is worth a word when it is lowered.
  impl->scale = scaleForDisplay(chosenScale(scale), scale >= 1 ? notice : nullptr);
  scale = impl->scale;
  const gdi::Screen& screen = gdi::Screen::system();
  impl->window = SDL_CreateWindow("Tessivo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width() * scale,
                                  screen.height() * scale, SDL_WINDOW_SHOWN);
  // The surface is requested here so that a window that cannot be drawn to fails in open(), with
  // SDL's reason, and not at the first present().
  if (!impl->window || !SDL_GetWindowSurface(impl->window)) {
    error = std::string("the window cannot be opened: ") + SDL_GetError();
    return nullptr;
  }
  watchHostSession(impl->window);
  impl->pixels.emplace(impl->window, scale);
  // Needs `pixels`, which it tells to forget. The shown size is still 0x0, so this call records
  // the real one.
  impl->fitScreen();
  takeHostInput(impl->audio);
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete; the header only declares it, and unique_ptr cannot delete
// an incomplete type.
SdlBackend::~SdlBackend() = default;

void SdlBackend::present() { impl_->present(); }

void SdlBackend::waitForInput(std::int32_t ms) {
  Impl& s = *impl_;
  SDL_Event e;
  if (waitForSdlEvent(ms, s.audio, e)) handleQueuedEvents(e, [&s](const SDL_Event& next) { s.handle(next); });
  // Audio is serviced after every wait, including one that timed out without an event.
  s.audio.service();
}

// Reading clears the flag, so several requests between two calls are reported as one.
bool SdlBackend::takeQuitRequest() { return std::exchange(impl_->quit, false); }

bool SdlBackend::screenshot(const std::string& hostPath) { return writeScreenshot(hostPath); }

}  // namespace display
