/*
 * Works out by what whole number the window is enlarged. chosenScale keeps a scale that was asked
 * for, or else gathers the desktop's hints and lets scaleFromHints take the first usable one. That
 * function reads nothing but its argument, while hostScaleHints does the asking. fittingScale then
 * lowers a scale to what the display can hold.
 */
#include "platform/display/sdl/host_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace display {

namespace {

constexpr int kMaxScale = 8;
constexpr double kBaseDpi = 96;

// Uses an X connection of its own, closed again before returning.
std::optional<double> xftDpi() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return std::nullopt;
  Display* display = XOpenDisplay(name);
  if (!display) return std::nullopt;
  std::optional<double> dpi;
  // The resources xrdb loaded on the root window (RESOURCE_MANAGER).
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    if (XrmDatabase db = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        char* end = nullptr;
        // The text belongs to the database, so it is parsed before that is destroyed.
        double v = std::strtod(value.addr, &end);
        if (end != value.addr && v > 0) dpi = v;
      }
      XrmDestroyDatabase(db);
    }
  }
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

int scaleFromHints(const HostScaleHints& hints) {
  if (hints.gdkScale) {
    int scale = 0;
    const std::string& s = *hints.gdkScale;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
    // The whole text must be the number: "2" counts, while "1.5", "0" and "9" fall through to the
    // next hint.
    if (ec == std::errc() && end == s.data() + s.size() && scale >= 1 && scale <= kMaxScale) return scale;
  }
  auto steps = [](double dpi, bool nearest) {
    // 144 dpi is 1.5 steps: as Xft.dpi it rounds to 2, as a monitor's it drops to 1.
    double n = dpi / kBaseDpi;
    return std::clamp(static_cast<int>(nearest ? std::lround(n) : std::floor(n)), 1, kMaxScale);
  };
  if (hints.xftDpi && *hints.xftDpi > 0) return steps(*hints.xftDpi, true);
  // Monitors that report no size, or a nonsense one, say nothing.
  if (hints.monitorDpi && *hints.monitorDpi > 0 && *hints.monitorDpi < 1000) return steps(*hints.monitorDpi, false);
  return 1;
}

HostScaleHints hostScaleHints() {
  HostScaleHints hints;
  if (const char* gdk = std::getenv("GDK_SCALE"); gdk && *gdk) hints.gdkScale = gdk;
  hints.xftDpi = xftDpi();
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) hints.monitorDpi = diagonal;
  return hints;
}

int chosenScale(int asked) { return asked >= 1 ? asked : scaleFromHints(hostScaleHints()); }

// A 640 x 480 screen wanted at 3 on a 1366 x 768 display ends at 1, since 2 needs 960 rows.
int fittingScale(int wanted, int screenWidth, int screenHeight, int displayWidth, int displayHeight) {
  int scale = wanted;
  while (scale > 1 && (screenWidth * scale > displayWidth || screenHeight * scale > displayHeight)) --scale;
  return scale;
}

}  // namespace display
