/*
 * Runs one file dialog for several purposes, told apart by the number in FileDlgMode. The mode
 * picks the caption and file types here, and the form reads it again when it loads and when the
 * user confirms. For the settings fields, AcceptPickedFile then copies the confirmed path into the
 * text box that asked for it.
 */
#include "app/dialogs/file_dialog.h"

#include "app/dialogs/frm_file_access.h"
#include "app/dialogs/main_topmost.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/center_over.h"
#include "app/settings/file_search.h"
#include "app/settings/group_list.h"
#include "forms/runtime_error.h"
#include "platform/text/cp932.h"

namespace app {

std::int16_t FileDlgMode = 0;

namespace {

constexpr FileType GroupListFiles{"Group List Files (*.glt)", "*.glt"};
constexpr FileType SoundFiles{"Sound Files (*.wav)", "*.wav"};

}  // namespace

std::string FileDialogCaption(std::int16_t mode) {
  switch (mode) {
    case FileDlgOpenList: return "グループリストを開く";
    case FileDlgSaveList: return "グループリストの保存";
    case FileDlgStartupList: return "グループリストの参照：起動時にグループリストを読み込む";
    case FileDlgStartSound: return "サウンドファイルの参照：起動時のサウンド";
    case FileDlgChangeSound: return "サウンドファイルの参照：壁紙貼り替え時のサウンド";
    case FileDlgEndSound: return "サウンドファイルの参照：終了時のサウンド";
    case FileDlgPaintTool: return "壁紙の編集に使用するﾍﾟｲﾝﾄﾂｰﾙ";
    default: return {};
  }
}

std::vector<FileType> FileDialogTypes(std::int16_t mode) {
  switch (mode) {
    case FileDlgOpenList:
    case FileDlgSaveList:
    case FileDlgStartupList: return {GroupListFiles};
    case FileDlgStartSound:
    case FileDlgChangeSound:
    case FileDlgEndSound: return {SoundFiles};
    // The order matters: the form fills its type list from this vector and uses the chosen
    // position as an index into it.
    case FileDlgPaintTool: return {{"Edit Files (*.exe)", "*.exe"}, {"Other Files (*.*)", "*.*"}};
    default: return {};
  }
}

namespace {

FrmFileAccess& loadFileDialog(std::int16_t mode) {
  // Must come before the load, because Form_Load builds the type list from FileDlgMode.
  FileDlgMode = mode;
  FrmFileAccess& dialog = LoadFrmFileAccess();
  CenterOver(frmMain(), dialog);
  dialog.Caption = FileDialogCaption(mode);
  return dialog;
}

void showListDialog(std::int16_t mode) {
  FrmFileAccess& dialog = loadFileDialog(mode);
  // Undone by the form's Form_QueryUnload, which calls ApplyAlwaysOnTop for the open and save
  // modes.
  LiftAlwaysOnTop();
  dialog.Show(forms::vbModal);
}

}  // namespace

void ShowFileDialog(std::int16_t mode) { loadFileDialog(mode).Show(forms::vbModal); }

void ShowOpenListDialog() { showListDialog(FileDlgOpenList); }
void ShowSaveListDialog() { showListDialog(FileDlgSaveList); }

void AcceptPickedFile(forms::TextBox& target) {
  forms::resumeNext([&] {
    std::string found = text::toLower(DirFileName(DlgPath));
    // DlgFileName was put in lower case by the form, so the found name is lowered before
    // comparing. A typed "*.wav" may find "ding.wav", which differs from the pattern, and the
    // target keeps its text.
    if (!found.empty() && found == DlgFileName) target.Text = DlgPath;
  });
}

}  // namespace app
