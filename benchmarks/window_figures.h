// Figures of the real window as a user gets it, on an X server of its own at
// 1920 x 1080: a wallpaper change from the key to the pixels on the server
// (against tools that set the same server's root), the start to the first
// frame, the peak memory (with a wallpaper of the screen's size and with a
// far larger one) and the close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "benchmarks/measure.h"

namespace bench {

struct WindowDrives {
  std::string launcher;
  std::string work;     // scratch directory
  std::string changes;  // drive C: with the two wallpapers and the 100-entry list, alternating
  std::string large;    // drive C: whose list shows only a 4096 x 4096 wallpaper
};

class WindowFigures {
 public:
  explicit WindowFigures(const WindowDrives& drives);
  ~WindowFigures();
  // Starts the X server.
  void prepare();
  // One run of each figure; `changes` Ctrl+N presses.
  void measure(Samples& samples, int changes);
  // The reference tools' samples ("NAME_ms", "NAME_mb") of those whose every
  // round showed its pixels; a line for each tool left out.
  std::vector<std::string> settleReferences(Samples& samples) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace bench
