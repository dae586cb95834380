/*
 * Stands in for a real display by sleeping where others wait for input.
 */
#include "platform/display/headless/headless_backend.h"

#include <poll.h>

#include "platform/display/screenshot.h"

namespace display {

bool HeadlessBackend::screenshot(const std::string& hostPath) { return writeScreenshot(hostPath); }

void HeadlessBackend::waitForInput(std::int32_t ms) {
  // With no descriptors poll is a plain sleep; a negative time would block for good, so it is
  // skipped.
  if (ms > 0) poll(nullptr, 0, ms);
}

}  // namespace display
