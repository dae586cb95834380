/*
 * Formats a pixel's low 24 bits as "#" and six lower-case hex digits.
 */
#include "platform/host_desktop/backend.h"

#include <cstdio>

namespace host_desktop {

std::string hexColour(std::uint32_t pixel) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", pixel & 0xFFFFFF);
  return text;
}

}  // namespace host_desktop
