#include "app/mainwindow/file_lists.h"

#include <string>

#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/main_commands.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/display_modes.h"
#include "app/settings/group_list.h"
#include "app/settings/text_routines.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "app/wallpaper/file_list_path.h"
#include "app/wallpaper/rotation.h"
#include "forms/list_box.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/messages/messages.h"

namespace app {

namespace {

constexpr WPARAM NormalFiles = 0;
constexpr WPARAM DrivesAndDirectoriesOnly = 0xC010;
// Every picture the desktop shows, in one list.
constexpr const char* PicturePatterns =
    "*.bmp;*.dib;*.jpg;*.jpeg;*.jpe;*.png;*.webp;*.gif;*.heic;*.heif;*.avif;*.jxl;*.tif;*.tiff";

// The exact form the listing gives a drive, "[-c-]": a directory "-XY" is
// listed as "[-xy]" and must not be taken for drive X.
bool isDriveLine(const std::string& line) {
  return line.size() == 5 && line.starts_with("[-") && line.ends_with("-]") && line[2] >= 'a' && line[2] <= 'z';
}

}  // namespace

void ClearListControl(forms::Control& control) {
  if (dynamic_cast<forms::ListBox*>(&control))
    SendMessage(control.hWnd(), LB_RESETCONTENT, 0, reinterpret_cast<LPARAM>("0"));
}

void RefreshFileLists() {
  FrmMain& f = frmMain();
  f.pnlDirLabel.Caption = text::toLower(forms::CurDir());
  ClearListControl(f.lstFileList);
  ClearListControl(f.lstDirList);
  SendMessage(f.lstFileList.hWnd(), LB_DIR, NormalFiles, reinterpret_cast<LPARAM>(PicturePatterns));
  SendMessage(f.lstDirList.hWnd(), LB_DIR, DrivesAndDirectoriesOnly, reinterpret_cast<LPARAM>("*.*"));
}

void GroupListDoubleClick() {
  // Pasting comes before deleting: with both switches on, the entry must still be in the list when
  // it is pasted.
  if (isOn(AppSettings.EnvGroupListWPChange)) PasteWallpaper();
  if (isOn(AppSettings.EnvGroupListDelete)) DeleteEntryCommand();
  RefreshCaptionAndPreview();
}

void FileListDoubleClick() {
  if (isOn(AppSettings.EnvFileListWPChange)) {
    if (FindDisplayMode(AppSettings.MainIndicateType)) ApplyWallpaper(FileListPath(), AppSettings.MainIndicateType);
  }
  if (isOn(AppSettings.EnvFileListLoad)) AddGroupEntry(FileListPath());
  RefreshCaptionAndPreview();
}

void FileListMouseDown() {
  FrmMain& f = frmMain();
  // GroupListDragOver() changes this same property during a drag, so the starting picture is set
  // again here.
  f.lstFileList.DragIcon = f.lstDirList.DragIcon;
  f.lstFileList.Drag(forms::vbBeginDrag);
}

void GroupListDragOver(short state) {
  FrmMain& f = frmMain();
  if (state == forms::vbEnter) f.lstFileList.DragIcon = f.lstGroupList.DragIcon;
  if (state == forms::vbLeave) f.lstFileList.DragIcon = f.lstDirList.DragIcon;
}

void GroupListDragDrop() {
  AddGroupEntry(FileListPath());
  RefreshCaptionAndPreview();
}

void DirListDoubleClick() {
  std::string line = frmMain().lstDirList.Text;
  std::string remembered;
  forms::onError(
      [&] {
        if (isDriveLine(line)) {
          // Kept before the change of drive, so that the handler below can go back to it.
          remembered = forms::CurDir();
          forms::ChDrive(text::mid(line, 3, 1));
        } else {
          // Positions count from 1: "[name]" has 6 characters, so 4 are taken from position 2,
          // giving "name". On a drive line position 3 is the letter, "c" in "[-c-]".
          forms::ChDir(text::mid(line, 2, text::charCount(line) - 2));
        }
      },
      [&](const forms::RuntimeError&) {
        std::string letter = text::toUpper(text::mid(line, 3, 1));
        if (AppMsgBox("ドライブ " + ToFullWidth(letter) + " の準備ができていません。",
                      forms::vbRetryCancel + forms::vbExclamation) == forms::vbCancelAnswer)
          forms::resumeNext([&] { forms::ChDrive(text::left(remembered, 1)); });
      });
  // Reached after a failure too, so the label and the lists show the directory that is then
  // current.
  RefreshFileLists();
}

}  // namespace app
