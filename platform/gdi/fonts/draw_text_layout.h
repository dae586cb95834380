// Line breaking, tab expansion and access-key prefixes of DrawText.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/fonts/text_run.h"

namespace gdi::fonts {

struct DrawTextOptions {
  bool singleLine = false;
  bool wordBreak = false;
  bool expandTabs = false;
  bool prefixes = true;  // "&" underlines the next character, "&&" is one "&"
  int width = 0;         // of the rectangle, for word breaking
};

struct LaidOutLine {
  TextRun run;
  std::vector<std::pair<int, int>> accessKeys;  // x ranges within the run to underline
};

// Lines of `text` (CP932) as DrawText places them, left-aligned.
std::vector<LaidOutLine> layoutDrawText(RealizedFont& font, std::string_view text, const DrawTextOptions& options);

}  // namespace gdi::fonts
