/*
 * Lists the monitors with their shapes, tells a picture's shape from its file, and deals list
 * entries out to the monitors. AssignEntries touches neither screen nor disk: the caller passes
 * the slots and a function that gives an entry's shape. Its result is parallel to the slots, so
 * index k in one belongs to index k in the other.
 */
#include "app/wallpaper/monitor_choice.h"

#include <algorithm>
#include <map>

#include "app/settings/app_settings.h"
#include "platform/gdi/dib_decoder.h"
#include "platform/kernel/drives.h"
#include "platform/user/windows/window_geometry.h"

namespace app {

namespace {

// `data` carries the address of the caller's vector. TRUE keeps the enumeration going, so a
// monitor without readable information is left out and the rest still follow.
BOOL collectMonitor(HMONITOR monitor, HDC, RECT*, LPARAM data) {
  MONITORINFO info;
  if (!GetMonitorInfo(monitor, &info)) return TRUE;
  auto& slots = *reinterpret_cast<std::vector<MonitorSlot>*>(data);
  slots.push_back(MonitorSlot{monitor, user::rectHeight(info.rcMonitor) > user::rectWidth(info.rcMonitor)});
  return TRUE;
}

}  // namespace

std::vector<MonitorSlot> MonitorSlots() {
  std::vector<MonitorSlot> slots;
  EnumDisplayMonitors(0, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&slots));
  return slots;
}

bool EachMonitorActive() { return isOn(AppSettings.EnvWPEachMonitor) && MonitorSlots().size() > 1; }

std::optional<bool> PortraitPicture(std::string_view dosPath) {
  kernel::ResolvedPath resolved = kernel::Drives::system().resolve(std::string(dosPath));
  if (resolved.error != kernel::DosError::None || !resolved.exists || resolved.isDirectory) return std::nullopt;
  gdi::DecodedDib dib;
  // The header is all that is wanted: one pixel of the picture is decoded.
  if (gdi::decodeBmpFile(resolved.hostPath, dib, [](int, int) { return gdi::PixelGrid::part(0, 0, 1, 1); }) !=
      gdi::ImageError::None)
    return std::nullopt;
  // A square picture counts as landscape, as a square monitor does in collectMonitor.
  return dib.pictureHeight > dib.pictureWidth;
}

std::vector<int> AssignEntries(const std::vector<MonitorSlot>& monitors, const std::vector<int>& candidates,
                               bool byOrientation, const std::function<std::optional<bool>(int)>& portrait) {
  std::vector<int> chosen;
  if (candidates.empty()) return chosen;
  // One shape for each entry, so a candidate listed twice is asked for once; the question may read
  // a file.
  std::map<int, std::optional<bool>> shapes;
  bool portraits = false, landscapes = false;
  if (byOrientation)
    for (int entry : candidates) {
      auto [at, fresh] = shapes.emplace(entry, std::nullopt);
      if (fresh) at->second = portrait(entry);
      // An unknown shape equals neither true nor false, so it sets neither flag.
      portraits = portraits || at->second == true;
      landscapes = landscapes || at->second == false;
    }
  const bool matchShapes = portraits && landscapes;
  std::vector<bool> used(candidates.size(), false);
  for (const MonitorSlot& monitor : monitors) {
    // Once all candidates are used a new round begins. As the list is not empty, one is free here,
    // and the second search below cannot fail.
    if (std::all_of(used.begin(), used.end(), [](bool u) { return u; })) used.assign(used.size(), false);
    std::size_t pick = candidates.size();
    // With candidates 4, 7, 9 of which only 7 is portrait, two portrait monitors get 7 and then,
    // no portrait being left, 4.
    for (std::size_t i = 0; matchShapes && i < candidates.size() && pick == candidates.size(); ++i)
      if (!used[i] && shapes[candidates[i]] == monitor.portrait) pick = i;
    for (std::size_t i = 0; i < candidates.size() && pick == candidates.size(); ++i)
      if (!used[i]) pick = i;
    used[pick] = true;
    chosen.push_back(candidates[pick]);
  }
  return chosen;
}

}  // namespace app
