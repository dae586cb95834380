// Which entry each monitor shows while each monitor has its own.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/user/desktop/monitors.h"

namespace app {

struct MonitorSlot {
  HMONITOR handle = 0;
  bool portrait = false;  // taller than wide
};

// The host's monitors, the primary first.
std::vector<MonitorSlot> MonitorSlots();

// True while EnvWPEachMonitor is on and there is more than one monitor.
bool EachMonitorActive();

// True for a picture taller than wide, false for one as wide or wider;
// nothing when its header cannot be read.
std::optional<bool> PortraitPicture(std::string_view dosPath);

// The entries for the monitors, one each, from `candidates` in their order
// (repeated in order when there are more monitors). With `byOrientation`, and
// entries of both shapes among the candidates, each monitor takes the first
// unused candidate of its own shape (`portrait` tells an entry's; unknown
// counts as neither), else the first unused one.
std::vector<int> AssignEntries(const std::vector<MonitorSlot>& monitors, const std::vector<int>& candidates,
                               bool byOrientation, const std::function<std::optional<bool>(int)>& portrait);

}  // namespace app
