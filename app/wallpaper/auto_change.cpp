#include "app/wallpaper/auto_change.h"

#include "app/settings/app_settings.h"
#include "app/wallpaper/change_in_progress.h"
#include "app/wallpaper/rotation.h"
#include "platform/kernel/clock.h"
#include "platform/user/windows/window.h"

namespace app {

namespace {

constexpr const char* ScreenSaverClass = "WindowsScreenSaverClass";

// The minute count runs from 0 up to 35791, jumps to -35791 when the tick
// count changes sign and climbs back to 0 when it wraps: 71583 values over
// the 71582.79 minutes of the 32-bit count. The two values at the change of
// sign last 23.6 seconds each; taken as one minute, the values lie on a
// circle of 71582 minutes, on which the distance between two of them is the
// time between them across the change of sign and the wrap alike. It is off
// by one minute at most, where minute 0 lasts two (-59.999 s to 59.999 s).
constexpr std::int32_t MinuteCircle = 71582;

// Due when the distance from the due minute (LastChangeMinute + N) to the
// present one, forward on the circle, is less than half of it: the present
// minute is at or past the due one. Intervals up to the largest the settings
// hold (32767 minutes) stay on the waiting half.
bool changeIsDue(std::int32_t nowMinute, std::int32_t dueMinute) {
  std::int32_t forward = ((nowMinute - dueMinute) % MinuteCircle + MinuteCircle) % MinuteCircle;
  return forward < MinuteCircle / 2;
}

// Set while the timer's own change runs.
bool timedChangeRunning = false;

}  // namespace

std::int32_t LastChangeMinute = 0;

bool TimedChangeRunning() { return timedChangeRunning; }

std::int32_t MinuteCount() { return static_cast<std::int32_t>(GetTickCount()) / 1000 / 60; }

void RestartChangeInterval() { LastChangeMinute = MinuteCount(); }

void AutoChangeTick() {
  if (!isOn(AppSettings.EnvWPChangeFixedTime)) {
    RestartChangeInterval();
    return;
  }
  // A change whose question or hint still waits, the timer's own or another's:
  // without this each tick until the answer would stack one more question on it.
  if (WallpaperChangeInProgress() || FindWindow(ScreenSaverClass, nullptr)) return;
  std::int32_t now = MinuteCount();
  if (changeIsDue(now, LastChangeMinute + AppSettings.EnvWPChangeFixedTimeTimeField)) {
    timedChangeRunning = true;
    NextWallpaper();
    timedChangeRunning = false;
    RestartChangeInterval();
  }
}

void ChangeAtStartup() {
  if (isOn(AppSettings.EnvWPChangeStart)) NextWallpaper();
}

}  // namespace app
