#include "platform/user/user_state.h"

namespace user {

namespace {
std::unique_ptr<State> g_state;
}  // namespace

void createDesktop(State& s);

State& State::get() {
  if (!g_state) {
    g_state = std::make_unique<State>();
    createDesktop(*g_state);
  }
  return *g_state;
}

void State::reset() {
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
  return w && w->handle != s.desktop ? w->handle : 0;
}

}  // namespace user
