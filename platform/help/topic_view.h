// The help window's topic area: the topic's text laid out to the window's
// width, scrolled by a vertical bar, with jumps a click, or Tab and Enter, follow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/win16.h"
#include "platform/help/help_file.h"

namespace help {

constexpr const char* kTopicViewClass = "TessivoHelpTopic";

void registerTopicViewClass();

// Shows topic `topic` of `file` with line `top` at the top; the window text
// becomes the topic's title.
void showTopic(HWND view, std::shared_ptr<const HelpFile> file, int topic, int top);
// The first line shown.
int topLine(HWND view);
// Called with the target topic when a jump is followed.
void setJumpHandler(HWND view, std::function<void(int topic)> handler);

// What a person reads: every line of the topic as laid out, and where a jump
// with this text is (screen coordinates of its first piece; empty when it is
// not on screen).
std::vector<std::string> viewLines(HWND view);
RECT viewJumpRect(HWND view, const std::string& text);

}  // namespace help
