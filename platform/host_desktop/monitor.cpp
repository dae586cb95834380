/*
 * Works out which picture belongs to a monitor and the box around a set of monitors, by comparing
 * rectangles. Both lookups read the first element unchecked, so the list passed in must not be
 * empty.
 */
#include "platform/host_desktop/monitor.h"

#include <algorithm>

namespace host_desktop {

namespace {

// Monitors that only touch, such as 0 to 1920 beside 1920 to 3840, give w = 0 and count as apart.
// Testing both sides keeps two negative ones from multiplying into a positive area.
long overlap(const Monitor& a, const Monitor& b) {
  const long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

const OwnPicture& pictureFor(const std::vector<OwnPicture>& own, const Monitor& m) {
  if (!m.name.empty())
    for (const OwnPicture& p : own)
      if (p.monitor.name == m.name) return p;
  for (const OwnPicture& p : own)
    if (p.monitor.x == m.x && p.monitor.y == m.y && p.monitor.width == m.width && p.monitor.height == m.height)
      return p;
  // Stays the answer when nothing overlaps; on a tie the earlier entry wins.
  const OwnPicture* best = &own.front();
  long most = 0;
  for (const OwnPicture& p : own)
    if (long o = overlap(p.monitor, m); o > most) best = &p, most = o;
  return *best;
}

Monitor boundingBox(const std::vector<Monitor>& monitors) {
  int left = monitors[0].x, top = monitors[0].y, right = left + monitors[0].width, bottom = top + monitors[0].height;
  for (const Monitor& m : monitors) {
    left = std::min(left, m.x);
    top = std::min(top, m.y);
    right = std::max(right, m.x + m.width);
    bottom = std::max(bottom, m.y + m.height);
  }
  return Monitor{left, top, right - left, bottom - top, "", false};
}

}  // namespace host_desktop
