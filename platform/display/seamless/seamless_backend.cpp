#include "platform/display/seamless/seamless_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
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
#include "platform/display/seamless/host_window.h"
#include "platform/display/seamless/host_window_x11.h"
#include "platform/display/seamless/mirrored_windows.h"
#include "platform/display/x11/host_pointer.h"
#include "platform/display/x11/x_deadline.h"
#include "platform/gdi/screen.h"
#include "platform/kernel/deferred_writes.h"
#include "platform/sound/sound.h"
#include "platform/text/cp932.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace display {

namespace {

constexpr int kSmallestScreenWidth = 640, kSmallestScreenHeight = 480;

RECT unite(const RECT& a, const RECT& b) {
  if (a.right <= a.left || a.bottom <= a.top) return b;
  if (b.right <= b.left || b.bottom <= b.top) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The windows cannot be shown any more: the program ends with what it has written on disk.
[[noreturn]] void endOnLostServer() {
  const char* name = std::getenv("DISPLAY");
  std::fprintf(stderr, "tessivo: the X server (DISPLAY=%s) did not answer within %d s; Tessivo ends\n",
               name ? name : "", kXAnswerBoundMs / 1000);
  kernel::flushHeldWrites();
  std::_Exit(1);
}

// The frontmost enabled window `owner` owns: where activation goes while a modal one is up.
HWND enabledPopupOf(HWND owner) {
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindow(h, GW_OWNER) == owner && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
  return owner;
}

}  // namespace

struct SeamlessBackend::Impl {
  HostPlacement placement;
  int width = 0, height = 0;  // system pixels
  struct Shown {
    std::unique_ptr<HostWindow> host;
    MirroredWindow as;
    bool showingIcon = false;  // the host's window brought back from its minimise to show the icon
  };
  std::map<HWND, Shown> shown;
  HWND raised = 0;          // the active window last given the host's focus
  Uint32 focusAwaited = 0;  // the host window asked to take the focus, until it does
  RECT pointerShown{};
  bool pointerWasInside = false;
  int buttonsDown = 0;
  bool quit = false;
  bool keyboardLeft = false;
  bool focusJustGained = false;  // until the next key: SDL then tells the keys held as pressed anew
  SdlDrops drops;
  SdlKeyboard keyboard;
  SdlAudio audio;
  HostPointer hostPointer;
  Display* x = nullptr;  // SDL's connection, known once a window is open

  ~Impl() {
    sound::setPlayer(nullptr);
    shown.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Shown* byHostId(Uint32 id) {
    for (auto& [hwnd, s] : shown)
      if (s.host->id() == id) return &s;
    return nullptr;
  }

  POINT pointer() const {
    int gx = 0, gy = 0;
    if (!hostPointer.where(gx, gy)) SDL_GetGlobalMouseState(&gx, &gy);
    return placement.toSystem(gx, gy);
  }

  // Where an event put the pointer: its place in the host window the event came from.
  POINT eventPointer(Uint32 windowId, int x, int y) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return pointer();
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    return placement.toSystem(wx + x, wy + y);
  }

  // While a button is held the window under it may be moving with it: the pointer is asked
  // of the server. Otherwise the event says where it was.
  void mouseTo(Uint32 windowId, int x, int y) { mouseTo(buttonsDown ? pointer() : eventPointer(windowId, x, y)); }

  void mouseToPointer() { mouseTo(pointer()); }

  void mouseTo(POINT p) {
    POINT now = user::input::cursorPos();
    if (p.x != now.x || p.y != now.y) user::input::mouseMove(p.x, p.y);
  }

  // Host windows follow the system's: new ones open, gone ones close, the rest follow
  // their place, title, stacking state and owner. Returns what must be shown again whole.
  std::vector<HWND> follow() {
    std::vector<MirroredWindow> now = mirroredWindows();
    std::vector<HWND> fresh;
    for (auto it = shown.begin(); it != shown.end();) {
      bool kept = std::any_of(now.begin(), now.end(), [&](const MirroredWindow& m) {
        return m.hwnd == it->first && m.popUp == it->second.as.popUp;
      });
      it = kept ? std::next(it) : shown.erase(it);
    }
    // Back to front, so that a new window opens above the ones in front of which it stands.
    for (auto m = now.rbegin(); m != now.rend(); ++m) {
      auto found = shown.find(m->hwnd);
      if (found == shown.end()) {
        auto host = std::make_unique<HostWindow>(m->area, m->popUp, placement);
        if (!host->opened()) continue;
        if (!x) x = x11DisplayOf(host->sdl());
        Shown& s = shown[m->hwnd];
        s.host = std::move(host);
        s.as = *m;
        s.host->setTitle(text::toUtf8(m->title));
        if (m->above) s.host->setAbove(true);
        s.host->show();
        if (auto owner = shown.find(m->owner); owner != shown.end() && !m->popUp)
          s.host->setTransientFor(owner->second.host.get());
        fresh.push_back(m->hwnd);
        continue;
      }
      Shown& s = found->second;
      if (!(m->area == s.as.area)) {
        bool resized = m->area.right - m->area.left != s.as.area.right - s.as.area.left ||
                       m->area.bottom - m->area.top != s.as.area.bottom - s.as.area.top;
        s.host->place(m->area);
        if (resized) fresh.push_back(m->hwnd);
      }
      if (m->title != s.as.title) s.host->setTitle(text::toUtf8(m->title));
      if (m->above != s.as.above) s.host->setAbove(m->above);
      if (m->owner != s.as.owner && !m->popUp) {
        auto owner = shown.find(m->owner);
        s.host->setTransientFor(owner == shown.end() ? nullptr : owner->second.host.get());
      }
      s.as = *m;
    }
    followActivation();
    return fresh;
  }

  // The active window of the system has the host's focus.
  void followActivation() {
    HWND active = GetActiveWindow();
    if (active == raised) return;
    auto it = shown.find(active);
    if (it == shown.end() || it->second.as.popUp) return;
    raised = active;
    it->second.host->raise();
    focusAwaited = it->second.host->id();
  }

  // The window the host gave the focus to becomes the system's active one.
  void hostFocused(Uint32 id) {
    if (focusAwaited) {
      if (focusAwaited == id) focusAwaited = 0;
      return;
    }
    Shown* s = byHostId(id);
    if (!s || s->as.popUp) return;
    HWND target = IsWindowEnabled(s->as.hwnd) ? s->as.hwnd : enabledPopupOf(s->as.hwnd);
    if (target == s->as.hwnd) raised = target;
    if (GetActiveWindow() != target) SetActiveWindow(target);
  }

  // The window manager (or the person, through it) moved a host window: the system's follows.
  void hostMoved(Uint32 id, int x, int y) {
    Shown* s = byHostId(id);
    if (!s || s->as.popUp || buttonsDown || s->host->askedFor(x, y)) return;
    POINT at = placement.toSystem(x, y);
    RECT r;
    GetWindowRect(s->as.hwnd, &r);
    int dx = at.x - s->as.area.left, dy = at.y - s->as.area.top;
    if (dx || dy)
      SetWindowPos(s->as.hwnd, 0, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The window manager may give a window the focus as it maps it; the system's active
  // window takes it back at once, before the focus event is read.
  void hostMapped(Shown& s) {
    s.host->mapped();
    if (s.as.popUp || s.as.hwnd == GetActiveWindow()) return;
    raised = 0;
    followActivation();
  }

  void hostClosing(Uint32 id) {
    Shown* s = byHostId(id);
    if (s && !s->as.popUp && IsWindowEnabled(s->as.hwnd)) PostMessage(s->as.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

  // The host minimised a window: the system's becomes an icon, which its host window shows.
  // An icon the host minimises stays hidden there until the host restores it.
  void hostMinimised(Uint32 id) {
    Shown* s = byHostId(id);
    if (!s || s->as.popUp || IsIconic(s->as.hwnd)) return;
    PostMessage(s->as.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    s->showingIcon = true;
    s->host->restore();
  }

  void hostRestored(Uint32 id) {
    Shown* s = byHostId(id);
    if (!s || s->as.popUp) return;
    if (s->showingIcon) {
      s->showingIcon = false;
      return;
    }
    if (IsIconic(s->as.hwnd)) PostMessage(s->as.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  }

  void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_SHOWN:
        if (Shown* s = byHostId(e.windowID)) hostMapped(*s);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (Shown* s = byHostId(e.windowID)) s->host->resized();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        if (Shown* s = byHostId(e.windowID)) s->host->present(gdi::Screen::system().surface(), s->as.area, false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        keyboardLeft = false;
        focusJustGained = true;
        hostFocused(e.windowID);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        keyboardLeft = true;
        user::input::altTakenByHost();
        break;
      case SDL_WINDOWEVENT_MINIMIZED: hostMinimised(e.windowID); break;
      case SDL_WINDOWEVENT_RESTORED: hostRestored(e.windowID); break;
      case SDL_WINDOWEVENT_MOVED: hostMoved(e.windowID, e.data1, e.data2); break;
      case SDL_WINDOWEVENT_CLOSE:
        // The window manager's Alt+F4: the system saw only the Alt of it.
        user::input::altTakenByHost();
        hostClosing(e.windowID);
        break;
      default: break;
    }
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT: windowEvent(e.window); break;
      case SDL_MOUSEMOTION: mouseTo(e.motion.windowID, e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        std::optional<user::input::Button> button = systemButton(e.button);
        if (!button) break;
        focusAwaited = 0;  // the person acts: what the host focuses from now on is theirs
        mouseTo(e.button.windowID, e.button.x, e.button.y);
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        buttonsDown = std::max(0, buttonsDown + (down ? 1 : -1));
        user::input::mouseButton(*button, down);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // An Alt held when the focus came (an Alt+Tab of the window manager) was pressed elsewhere.
        bool heldOver = focusJustGained && e.type == SDL_KEYDOWN &&
                        (e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT);
        focusJustGained = false;
        keyboard.handle(e);
        if (heldOver) user::input::altTakenByHost();
        break;
      }
      default:
        if (!keyboard.handle(e)) drops.handle(e, [this] { return pointer(); });
        break;
    }
  }
};

std::unique_ptr<SeamlessBackend> SeamlessBackend::open(int scale, std::string& error) {
  const char* x11 = std::getenv("DISPLAY");
  if (!(x11 && *x11)) {
    error = "no display: DISPLAY is not set";
    return nullptr;
  }
  // Closing one window is that window's business, not the end of the run.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that activates a window also acts on it, as in the system.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!startSdlVideo(error)) return nullptr;
  auto impl = std::make_unique<Impl>();
  SDL_Rect work{};
  if (SDL_GetDisplayUsableBounds(0, &work) != 0 || work.w <= 0 || work.h <= 0) {
    if (SDL_GetDisplayBounds(0, &work) != 0) {
      error = std::string("the host's screen is unknown: ") + SDL_GetError();
      return nullptr;
    }
  }
  impl->placement.origin = POINT{static_cast<std::int16_t>(work.x), static_cast<std::int16_t>(work.y)};
  // The host's own scale leaves a screen the program's windows fit on.
  if (scale < 1) scale = fittingScale(chosenScale(scale), kSmallestScreenWidth, kSmallestScreenHeight, work.w, work.h);
  impl->placement.scale = scale;
  impl->width = std::clamp(work.w / scale, 64, 4096);
  impl->height = std::clamp(work.h / scale, 64, 4096);
  // Over the host's desktop, between the windows, the host's pointer shows.
  takeHostInput(impl->audio);
  return std::unique_ptr<SeamlessBackend>(new SeamlessBackend(std::move(impl)));
}

SeamlessBackend::SeamlessBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SeamlessBackend::~SeamlessBackend() = default;

int SeamlessBackend::screenWidth() const { return impl_->width; }
int SeamlessBackend::screenHeight() const { return impl_->height; }

void SeamlessBackend::present() {
  Impl& s = *impl_;
  XDeadline bound(s.x, endOnLostServer);
  gdi::Screen& screen = gdi::Screen::system();
  std::vector<HWND> fresh = s.follow();
  bool inside = SDL_GetMouseFocus() != nullptr;
  RECT pointerNow = inside ? pointerArea(screen.surface()) : RECT{};
  RECT dirty = screen.takeDirty();
  if (!(pointerNow == s.pointerShown) || inside != s.pointerWasInside)
    dirty = unite(unite(dirty, s.pointerShown), pointerNow);
  s.pointerShown = pointerNow;
  s.pointerWasInside = inside;
  for (auto& [hwnd, shown] : s.shown) {
    bool whole = std::find(fresh.begin(), fresh.end(), hwnd) != fresh.end();
    shown.host->present(screen.surface(), whole ? shown.as.area : dirty, inside);
  }
}

void SeamlessBackend::waitForInput(std::int32_t ms) {
  Impl& s = *impl_;
  // A window dragged along with the pointer stays under it: the host reports no motion
  // (the pointer keeps its place in the window), so while a button is held the pointer is
  // asked for.
  constexpr std::int32_t kDragPollMs = 10;
  if (s.buttonsDown && (ms < 0 || ms > kDragPollMs)) ms = kDragPollMs;
  SDL_Event e;
  bool got = waitForSdlEvent(ms, s.audio, e);
  // Waiting is no round trip; what the events lead to may be.
  XDeadline bound(s.x, endOnLostServer);
  if (got) handleQueuedEvents(e, [&s](const SDL_Event& next) { s.handle(next); });
  if (s.buttonsDown) s.mouseToPointer();
  // Keys held when the keyboard left all the system's windows go up.
  if (s.keyboardLeft && !SDL_GetKeyboardFocus()) {
    s.keyboard.releaseKeys();
    s.keyboardLeft = false;
  }
  s.audio.service();
}

bool SeamlessBackend::takeQuitRequest() { return std::exchange(impl_->quit, false); }

bool SeamlessBackend::screenshot(const std::string& hostPath) { return writeScreenshot(hostPath); }

}  // namespace display
