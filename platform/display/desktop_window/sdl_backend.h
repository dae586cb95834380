// A real window on the host showing the screen at an integer scale; the
// host's mouse, keyboard, typed text, dropped files and audio.
#pragma once

#include <memory>
#include <string>

#include "platform/display/backend.h"

namespace display {

class SdlBackend : public Backend {
 public:
  // Null, with `error` saying why, when no display can be opened. Scale 0 is
  // the host desktop's own. A scale that would make the window larger than the
  // display is lowered until it fits, and `notice` says so for a scale asked
  // for (and why, when not even scale 1 fits).
  static std::unique_ptr<SdlBackend> open(int scale, std::string& error, std::string* notice = nullptr);
  // Opens the display the window will show on, as open() does first; false,
  // with `error` saying why, when there is none.
  static bool openDisplay(std::string& error);
  // Begins opening the display, as openDisplay does, while the caller goes on;
  // open() takes it over. False, with `error`, when there is none or it does not answer.
  static bool beginOpeningDisplay(std::string& error);
  ~SdlBackend() override;

  void present() override;
  void waitForInput(std::int32_t ms) override;
  bool takeQuitRequest() override;
  bool screenshot(const std::string& hostPath) override;

  struct Impl;

 private:
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
