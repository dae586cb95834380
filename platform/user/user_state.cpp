/*
 * Keeps the one window-system state and hands it out. The first State::get() builds it, creates
 * the desktop window and registers the resource gauge; later calls return the same object after
 * fitting the desktop to the current screen size. The window lookups go through get(), so the
 * state appears on first use.
 */
#include "platform/user/user_state.h"

#include "platform/gdi/screen.h"
#include "platform/kernel/system_info.h"
#include "platform/user/desktop/desktop.h"

namespace user {

namespace {
std::unique_ptr<State> g_state;
}  // namespace

void createDesktop(State& s);

namespace {

// The desktop always covers the screen; a new screen size repaints everything.
void followScreenSize(State& s) {
  Window* d = s.windows.find(s.desktop);
  const gdi::Surface& screen = gdi::Screen::system().surface();
  if (!d || (d->rect.right == screen.width && d->rect.bottom == screen.height)) return;
  // Stored before repaintScreen, so that a State::get() made during the repaint finds the sizes
  // equal and does not start another one.
  d->rect = RECT{0, 0, static_cast<std::int16_t>(screen.width), static_cast<std::int16_t>(screen.height)};
  repaintScreen();
}

// The free-resources figure counts windows as if they sat in the old 64 KB USER heap.
void reportToKernel() {
  constexpr std::size_t kHeapBytes = 65536;
  constexpr std::size_t kWindowBytes = 96;
  kernel::SystemInfo::system().setResourceGauge(GFSR_USERRESOURCES, [] {
    std::size_t used = 0;
    State::get().windows.forEach([&used](std::uint16_t, const Window& w) { used += kWindowBytes + w.text.size(); });
    return kernel::ResourceUse{used, kHeapBytes};
  });
}

}  // namespace

State& State::get() {
  if (!g_state) {
    g_state = std::make_unique<State>();
    createDesktop(*g_state);
    reportToKernel();
  }
  followScreenSize(*g_state);
  return *g_state;
}

void State::reset() {
  // Window pointers and State references taken before this dangle afterwards. The get() that
  // follows builds a fresh desktop at once.
  g_state.reset();
  get();
}

Window* findWindow(HWND hwnd) { return hwnd ? State::get().windows.find(hwnd) : nullptr; }

Window& desktopWindow() {
  State& s = State::get();
  return *s.windows.find(s.desktop);
}

bool isTopLevel(const Window& w) { return w.parent == State::get().desktop; }

HWND topLevelOf(HWND hwnd) {
  State& s = State::get();
  Window* w = findWindow(hwnd);
  while (w && w->parent && w->parent != s.desktop) w = findWindow(w->parent);
  // The desktop itself, a dead handle or a parent chain that ends at a dead window gives 0.
  return w && w->handle != s.desktop ? w->handle : 0;
}

}  // namespace user
