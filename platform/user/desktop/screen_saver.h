// The host's screen saver or lock screen stands for the system's own screen saver: while
// it runs, a window of class "WindowsScreenSaverClass" exists, as the system's saver's
// window does while it shows, so that programs looking for that window see the truth.
#pragma once

#include <functional>

namespace user {

inline constexpr const char* kScreenSaverClass = "WindowsScreenSaverClass";

// True while the host's saver runs; asked each time a program looks for the saver's
// window, and expected to answer within a bound. Empty: no host (headless).
using HostSaverCheck = std::function<bool()>;
void setHostSaverCheck(HostSaverCheck check);

// Creates the saver's window while the host's saver runs and destroys it once it stopped.
void followHostSaver();

}  // namespace user
