#include "platform/host_desktop/session_detect.h"

#include <gtest/gtest.h>

#include <map>

namespace host_desktop {
namespace {

TEST(SessionDetect, TheDesktopNamedFirstThenTheKindOfSession) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string backend;
    bool layerShell = false;  // what the compositor would answer
  };
  const Case cases[] = {
      {{{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}, {"DISPLAY", ":0"}}, "gnome"},
      {{{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, "gnome"},
      {{{"XDG_CURRENT_DESKTOP", "Pantheon"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "gnome"},
      {{{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, "cinnamon"},
      {{{"XDG_CURRENT_DESKTOP", "MATE"}}, "mate"},
      {{{"XDG_CURRENT_DESKTOP", "XFCE"}}, "xfce"},
      {{{"XDG_CURRENT_DESKTOP", "KDE"}, {"XDG_SESSION_TYPE", "wayland"}}, "kde"},
      {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}, {"WAYLAND_DISPLAY", "wayland-1"}}, "sway"},
      // sway's own background command shows no picture between two: layer-shell where it is offered.
      {{{"SWAYSOCK", "/run/user/1000/sway-ipc.sock"}, {"WAYLAND_DISPLAY", "wayland-1"}}, "layer-shell", true},
      {{{"XDG_CURRENT_DESKTOP", "sway"}, {"XDG_SESSION_TYPE", "wayland"}}, "layer-shell", true},
      // Plasma offers layer-shell too, but has settings of its own.
      {{{"XDG_CURRENT_DESKTOP", "KDE"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "kde", true},
      {{{"XDG_CURRENT_DESKTOP", "Hyprland"}, {"WAYLAND_DISPLAY", "wayland-1"}}, "layer-shell", true},
      {{{"XDG_SESSION_TYPE", "wayland"}}, "layer-shell", true},
      {{{"XDG_CURRENT_DESKTOP", "i3"}, {"DISPLAY", ":0"}}, "x11"},
      {{{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "x11"}}, "x11"},
      // Xwayland's root under another compositor is nobody's desktop.
      {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, ""},
      {{{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "wayland"}}, ""},
      // An X session never asks a compositor.
      {{{"DISPLAY", ":1"}}, "x11", true},
      {{}, ""},
  };
  for (const Case& c : cases) {
    bool asked = false;
    std::string found = detectBackend(
        [&](const char* name) {
          auto it = c.env.find(name);
          return it == c.env.end() ? std::string() : it->second;
        },
        [&] {
          asked = true;
          return c.layerShell;
        });
    EXPECT_EQ(found, c.backend) << (c.env.empty() ? "no session" : c.env.begin()->second);
    if (c.backend == "x11") {
      EXPECT_FALSE(asked);
    }
  }
}

}  // namespace
}  // namespace host_desktop
