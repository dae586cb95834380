// Each top-level window of the system as a host window of its own, on the
// host's desktop: the system's screen is the host's work area, and the
// system's desktop stays unseen behind the host's.
#pragma once

#include <memory>
#include <string>

#include "platform/display/backend.h"

namespace display {

class SeamlessBackend : public Backend {
 public:
  // Null, with `error` saying why, when no display can be opened. Scale 0 is the
  // host desktop's own, lowered so that the screen is at least 640x480.
  static std::unique_ptr<SeamlessBackend> open(int scale, std::string& error);
  ~SeamlessBackend() override;

  // The host's work area in system pixels: the size the system's screen should have.
  int screenWidth() const;
  int screenHeight() const;

  void present() override;
  void waitForInput(std::int32_t ms) override;
  bool takeQuitRequest() override;
  bool screenshot(const std::string& hostPath) override;

  struct Impl;

 private:
  explicit SeamlessBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
