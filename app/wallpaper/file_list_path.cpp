/*
 * Reads the main form's controls afresh on each call, so the path follows the selection of that
 * moment.
 */
#include "app/wallpaper/file_list_path.h"

#include "app/mainwindow/frm_main.h"
#include "app/settings/path_text.h"
#include "forms/conversions.h"

namespace app {

std::string FileListPath() {
  FrmMain& main = frmMain();
  return JoinPath(forms::Trim(main.pnlDirLabel.Caption.get()), forms::Trim(main.lstFileList.Text.get()));
}

}  // namespace app
