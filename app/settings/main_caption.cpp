/*
 * Builds the main window's caption from the list's name or the selected entry, as the caption
 * setting chooses. It only reads that state, so it has to be called again after a change to it.
 */
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "app/settings/group_entry.h"
#include "app/settings/group_list.h"
#include "forms/conversions.h"

namespace app {

namespace {

// The values EnvCaptionTitleIndicate may hold.
constexpr std::int16_t TitleListName = 0;
constexpr std::int16_t TitleWallpaper = 1;
constexpr std::int16_t TitleAppNameOnly = 2;

}  // namespace

void UpdateMainCaption() {
  FrmMain& main = frmMain();
  std::string separator = std::string(AppName) + " - ";
  switch (AppSettings.EnvCaptionTitleIndicate) {
    case TitleListName:
      // A name of blanks alone counts as a new list.
      main.Caption = forms::Trim(CurListName).empty() ? separator + "[新規]" : separator + forms::LCase(CurListName);
      break;
    case TitleWallpaper:
      // The line's mode mark is cut off, so "[C]A.BMP" shows as "a.bmp".
      main.Caption = main.lstGroupList.ListIndex >= 0
                         ? separator + forms::LCase(ParseEntry(main.lstGroupList.Text.get()).path)
                         : separator + "未登録";
      break;
    case TitleAppNameOnly: main.Caption = AppName; break;
    // Another value leaves the caption as it was.
    default: break;
  }
}

}  // namespace app
