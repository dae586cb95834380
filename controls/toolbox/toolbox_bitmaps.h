// The toolbox pictures of a control library: 8000 raised, 8001 pressed and 8003
// monochrome at 28 x 28 pixels, 8006 at 28 x 22, as 16-colour .bmp files.
#pragma once

#include <cstdint>
#include <vector>

#include "controls/toolbox/resource_table.h"

namespace toolbox {

enum class Subject {
  Landscape,         // a framed landscape in one panel: plant, sun, ground
  LandscapeInThree,  // the same landscape cut into three panels side by side
  HookedWindow,      // a small window with a hook through it
};

constexpr WORD kRaised = 8000;
constexpr WORD kPressed = 8001;
constexpr WORD kMonochrome = 8003;
constexpr WORD kLowResolution = 8006;

// The four pictures of `subject`, drawn once, and the table naming them (null-ended).
class ToolboxBitmaps {
 public:
  explicit ToolboxBitmaps(Subject subject);
  const RESOURCEENTRY* table() const { return entries_; }

 private:
  std::vector<BYTE> files_[4];
  RESOURCEENTRY entries_[5];
};

}  // namespace toolbox
