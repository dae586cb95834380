/*
 * Composes the whole screen and the pointer into a temporary surface and writes that surface as a
 * PNG file.
 */
#include "platform/display/screenshot.h"

#include "platform/display/frame.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/screen.h"

namespace display {

bool writeScreenshot(const std::string& hostPath) {
  gdi::Surface frame;
  composeFrame(gdi::Screen::system().surface(), frame);
  return gdi::writePng(frame, hostPath);
}

}  // namespace display
