#include "app/wallpaper/rotation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/preview.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/display_modes.h"
#include "app/settings/group_entry.h"
#include "app/settings/group_list.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "app/wallpaper/change_in_progress.h"
#include "app/wallpaper/file_list_path.h"
#include "app/wallpaper/monitor_choice.h"
#include "app/wallpaper/shuffle_order.h"
#include "forms/program.h"
#include "platform/user/desktop/desktop.h"

namespace app {

namespace {

constexpr const char* NoWallpaper = "(なし)";

ShuffleOrder& shuffleOrder() {
  static ShuffleOrder order;
  return order;
}

// The entry of each monitor at the last paste across them, primary first.
std::vector<int>& shownEntries() {
  static std::vector<int> shown;
  return shown;
}

// Every entry once, from `first` on, wrapping at the list's end.
std::vector<int> entriesFrom(int first, int count) {
  std::vector<int> entries;
  for (int i = 0; i < count; ++i) entries.push_back((first + i) % count);
  return entries;
}

// Each monitor one of `candidates`; the primary last, so that WIN.INI ends
// with its arrangement, and the change sound once, with it.
void pasteOnMonitors(const std::vector<int>& candidates, bool sound) {
  forms::ListBox& list = frmMain().lstGroupList;
  std::vector<MonitorSlot> slots = MonitorSlots();
  std::vector<int> entries = AssignEntries(slots, candidates, isOn(AppSettings.EnvWPMonitorOrientation),
                                           [&](int i) { return PortraitPicture(ParseEntry(list.List(i)).path); });
  shownEntries() = entries;
  for (std::size_t k = entries.size(); k-- > 0;) {
    GroupEntry entry = ParseEntry(list.List(entries[k]));
    if (const DisplayMode* mode = DisplayModeOfMark(entry.mark))
      ApplyMonitorWallpaper(slots[k].handle, entry.path, mode->value, sound && k == 0);
  }
}

// `chosen`: the entries a shuffled step took, the selected one first; empty:
// those that follow the selection.
void paste(const std::vector<int>& chosen) {
  WallpaperChange change;
  if (isOn(AppSettings.OtherMsgWPChange) &&
      AppMsgBox("壁紙を貼り付けますか？", forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  FrmMain& main = frmMain();
  const int selected = main.lstGroupList.ListIndex;
  if (selected >= 0) {
    if (EachMonitorActive()) {
      pasteOnMonitors(chosen.empty() ? entriesFrom(selected, static_cast<int>(main.lstGroupList.ListCount)) : chosen,
                      true);
      return;
    }
    GroupEntry entry = ParseEntry(main.lstGroupList.Text.get());
    // An entry of no mode's mark is never pasted.
    if (const DisplayMode* mode = DisplayModeOfMark(entry.mark)) ApplyWallpaper(entry.path, mode->value);
    return;
  }
  if (AppMsgBox("グループリストから壁紙ファイルが選択されていません. ファイルリストから選択しますか？",
                forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  if (main.lstFileList.ListIndex < 0) {
    ShowHint("グループリストまたは、ファイルリストから壁紙ファイルを選択してください. ");
    return;
  }
  if (FindDisplayMode(AppSettings.MainIndicateType)) ApplyFileWallpaper(FileListPath(), AppSettings.MainIndicateType);
}

// How far next and previous move: one entry, or one for each monitor.
int stepSize() { return EachMonitorActive() ? static_cast<int>(MonitorSlots().size()) : 1; }

// Moves the selection by `direction` steps when an entry is selected (in the
// shuffled order while EnvWPShuffle is on), pastes, then refreshes the
// caption and the preview.
void stepWallpaper(int direction) {
  forms::ListBox& list = frmMain().lstGroupList;
  const int selected = list.ListIndex, count = static_cast<int>(list.ListCount);
  if (selected >= 0) {
    const int take = stepSize();
    std::vector<int> chosen;
    if (isOn(AppSettings.EnvWPShuffle))
      chosen = direction > 0 ? shuffleOrder().forward(count, selected, take)
                             : shuffleOrder().back(count, selected, take);
    // With no more entries than monitors, all of them show: they move on by one.
    const int step = direction * (take % count == 0 ? 1 : take % count);
    list.ListIndex = chosen.empty() ? ((selected + step) % count + count) % count : chosen.front();
    paste(chosen);
  }
  UpdateMainCaption();
  UpdatePreview();
}

}  // namespace

void PasteWallpaper() { paste({}); }

void ApplyFileWallpaper(std::string_view path, std::int16_t mode) {
  if (EachMonitorActive())
    ApplyMonitorWallpaper(MonitorFromWindow(frmMain().hWnd(), MONITOR_DEFAULTTONEAREST), path, mode, true);
  else ApplyWallpaper(path, mode);
}

void NextWallpaper() { stepWallpaper(1); }

void PreviousWallpaper() { stepWallpaper(-1); }

void ShowAgainOnMonitors() {
  forms::ListBox& list = frmMain().lstGroupList;
  const int count = static_cast<int>(list.ListCount), selected = list.ListIndex;
  if (!EachMonitorActive() || count <= 0) return;
  std::vector<int> candidates;
  for (int entry : shownEntries())
    if (entry < count && std::find(candidates.begin(), candidates.end(), entry) == candidates.end())
      candidates.push_back(entry);
  if (candidates.empty() && selected < 0) return;
  const int from = candidates.empty() ? selected : (candidates.back() + 1) % count;
  for (int entry : entriesFrom(from, count))
    if (std::find(candidates.begin(), candidates.end(), entry) == candidates.end()) candidates.push_back(entry);
  pasteOnMonitors(candidates, false);
}

void RemoveWallpaper() {
  // A copy, because the call takes a pointer to writable data.
  std::string none = NoWallpaper;
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, none.data(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}

}  // namespace app
