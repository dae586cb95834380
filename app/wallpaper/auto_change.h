// The automatic change of the wallpaper every N minutes.
#pragma once

#include <cstdint>

namespace app {

// Whole minutes since the system started: the tick count as a signed 32-bit
// number, divided by 1000 and by 60, each truncating toward zero.
std::int32_t MinuteCount();

// The minute at which the present interval of the automatic change began.
extern std::int32_t LastChangeMinute;

// Starts the interval again from now (start-up, a dropped file, a change).
void RestartChangeInterval();

// Timer1, once a minute: while EnvWPChangeFixedTime is on and no screen saver
// runs, the next wallpaper once the interval is over; while it is off, the
// interval follows the present minute.
void AutoChangeTick();

// True while the timed change runs: a change nobody asked for just now.
bool TimedChangeRunning();

// After the start-up group list was loaded: the next wallpaper when EnvWPChangeStart is on.
void ChangeAtStartup();

}  // namespace app
