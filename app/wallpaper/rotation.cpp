#include "app/wallpaper/rotation.h"

#include <string>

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
#include "forms/program.h"
#include "platform/user/desktop.h"

namespace app {

namespace {

constexpr const char* NoWallpaper = "(なし)";

// Moves the selection to `step(i, n)` when an entry is selected, pastes it,
// then refreshes the caption and the preview.
template <class Step>
void stepWallpaper(Step step) {
  forms::ListBox& list = frmMain().lstGroupList;
  int selected = list.ListIndex;
  if (selected >= 0) {
    list.ListIndex = step(selected, static_cast<int>(list.ListCount));
    PasteWallpaper();
  }
  UpdateMainCaption();
  UpdatePreview();
}

}  // namespace

void PasteWallpaper() {
  WallpaperChange change;
  if (isOn(AppSettings.OtherMsgWPChange) &&
      AppMsgBox("壁紙を貼り付けますか？", forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  FrmMain& main = frmMain();
  if (main.lstGroupList.ListIndex >= 0) {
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
  if (FindDisplayMode(AppSettings.MainIndicateType)) ApplyWallpaper(FileListPath(), AppSettings.MainIndicateType);
}

void NextWallpaper() {
  stepWallpaper([](int i, int n) { return i < n - 1 ? i + 1 : 0; });
}

void PreviousWallpaper() {
  stepWallpaper([](int i, int n) { return i > 0 ? i - 1 : n - 1; });
}

void RemoveWallpaper() {
  std::string none = NoWallpaper;
  SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, none.data(), SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}

}  // namespace app
