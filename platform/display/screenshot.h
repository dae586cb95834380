// Screenshots: the screen as shown, pointer included.
#pragma once

#include <string>

namespace display {

// PNG; false when the file cannot be written.
bool writeScreenshot(const std::string& hostPath);

}  // namespace display
