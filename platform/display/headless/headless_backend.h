// The screen in memory: nothing is shown, no input comes from the host.
#pragma once

#include "platform/display/backend.h"

namespace display {

class HeadlessBackend : public Backend {
 public:
  void present() override {}
  // Nothing can arrive: sleeps for `ms` (returns at once for -1).
  void waitForInput(std::int32_t ms) override;
  bool takeQuitRequest() override { return false; }
  bool screenshot(const std::string& hostPath) override;
};

}  // namespace display
