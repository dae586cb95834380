// Screenshots: the screen as shown, pointer and drag icon included.
#pragma once

#include <string>

namespace display {

// PNG; false when the file cannot be written.
bool writeScreenshot(const std::string& hostPath);

}  // namespace display
