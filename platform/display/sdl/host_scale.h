// The scale the host's own desktop uses, for a window whose scale was not asked for.
#pragma once

#include <optional>
#include <string>

namespace display {

struct HostScaleHints {
  std::optional<std::string> gdkScale;  // GDK_SCALE as set
  std::optional<double> xftDpi;         // Xft.dpi of the X server's resources
  std::optional<double> monitorDpi;     // from the monitor's physical size
};

// GDK_SCALE when it is a whole number from 1 to 8, else Xft.dpi in steps of 96 (nearest),
// else the monitor's dots per inch in whole steps of 96; 1 when none says more.
int scaleFromHints(const HostScaleHints& hints);

// What the host says now: the environment, the X server of DISPLAY and SDL's first display.
// SDL's video must have started.
HostScaleHints hostScaleHints();

// `asked` when it is a scale (1 to 8), else the host's.
int chosenScale(int asked);

// The largest scale up to `wanted` at which the screen fits the display; at least 1.
int fittingScale(int wanted, int screenWidth, int screenHeight, int displayWidth, int displayHeight);

}  // namespace display
