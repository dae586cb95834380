// Starting Tessivo when the user logs in: the XDG autostart entry, and the
// wait of such a start for the session's window manager.
#pragma once

#include <string>

namespace boot {

// $XDG_CONFIG_HOME/autostart/tessivo.desktop, or under ~/.config; empty when neither is set.
std::string autostartEntryPath();

// The installed desktop entry, its Exec line running `command --at-login`,
// with --host-wallpaper=`hostWallpaper` where one is given.
std::string autostartEntry(const std::string& command, const std::string& hostWallpaper);

// --autostart=on|off: writes or removes the entry, says so; the exit status.
int setAutostart(bool on, const std::string& hostWallpaper);

// A start at login may come before the session's window manager: waits for
// it to announce itself, at most `boundMs`; false when it did not.
bool waitForWindowManager(int boundMs);

}  // namespace boot
