// Whether the host session's screen saver or lock screen runs: the X server's screen
// saver extension, and over D-Bus org.freedesktop.ScreenSaver and logind's LockedHint
// (in the GIO library, loaded at the first question when a bus is there).
#pragma once

#include <memory>

namespace host_desktop {

class ScreenSaver {
 public:
  ScreenSaver();
  ~ScreenSaver();
  ScreenSaver(const ScreenSaver&) = delete;
  ScreenSaver& operator=(const ScreenSaver&) = delete;

  // Asked of the host on a thread of its own and waited for at most kAnswerMs: a host that
  // does not answer by then counts as no saver running, and is not asked again until it has.
  bool running();

  static constexpr int kAnswerMs = 2000;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// The X server of DISPLAY has its screen saver on (`xset s activate`). Blocks on the server.
bool xScreenSaverOn();

// What the session bus's screen saver and logind's session say: 1 on, 0 off, -1 no answer. Blocks.
int busScreenSaverOn();

}  // namespace host_desktop
