#include "app/mainwindow/main_commands.h"

#include <string>

#include "app/dialogs/file_dialog.h"
#include "app/dialogs/preview.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/display_modes.h"
#include "app/settings/group_entry.h"
#include "app/settings/group_list.h"
#include "app/wallpaper/file_list_path.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"
#include "platform/help/help.h"
#include "platform/text/cp932.h"

namespace app {

namespace {

constexpr const char* SelectFromFileList = "ファイルリストから壁紙ファイルを選択してください. ";
constexpr const char* SelectFromGroupList = "グループリストから壁紙ファイルを選択してください. ";
constexpr const char* SelectFromEither = "グループリストまたは、ファイルリストから壁紙ファイルを選択してください. ";
constexpr const char* SaveQuestion = "データが変更されています、保存しますか？";
constexpr int ShowNormal = 1;

// The picture's path as one word of a command line, blanks and all; a DOS
// path holds no quote.
std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// A ListIndex of -1 means that nothing is selected.
bool groupEntrySelected() { return frmMain().lstGroupList.ListIndex != -1; }
bool fileSelected() { return frmMain().lstFileList.ListIndex != -1; }

}  // namespace

void RefreshCaptionAndPreview() {
  UpdateMainCaption();
  UpdatePreview();
}

bool OfferToSaveChanges() {
  if (!ListModified) return true;
  switch (AppMsgBox(SaveQuestion, forms::vbYesNoCancel + forms::vbQuestion)) {
    case forms::vbYes:
      // A save that was cancelled or failed leaves the list modified, and counts as Cancel.
      ShowSaveListDialog();
      return !ListModified;
    case forms::vbNo: return true;
    default: return false;
  }
}

namespace {

// The menu's check and the pressed option bar on `mode`, off the others.
void setIndicateType(const DisplayMode& mode) {
  FrmMain& f = frmMain();
  for (const DisplayMode& m : DisplayModes()) {
    f.menu(m.menuName).Checked = &m == &mode;
    f.toolBar.optionBar(m.value).set("Value", &m == &mode ? -1 : 0);
  }
}

}  // namespace

void FileMenuOpening() {
  FrmMain& f = frmMain();
  bool entry = groupEntrySelected();
  f.menu("mnuFileListDelete").Enabled = entry;
  f.menu("mnuFileEdit").Enabled = entry;
  // Adding needs a selected file and room for at least one more entry, even for the command that
  // adds all files.
  bool canAdd = fileSelected() && f.lstGroupList.ListCount < GroupListMax;
  f.menu("mnuFileListLoad").Enabled = canAdd;
  f.menu("mnuFileListAllLoad").Enabled = canAdd;
}

void IndicateMenuOpening() {
  FrmMain& f = frmMain();
  bool entry = groupEntrySelected();
  f.menu("mnuIndicatePrev").Enabled = entry;
  f.menu("mnuIndicateNext").Enabled = entry;
}

void NewListCommand() {
  if (OfferToSaveChanges()) NewGroupList();
}

void OpenListCommand() {
  if (OfferToSaveChanges()) ShowOpenListDialog();
}

void SaveListCommand() { ShowSaveListDialog(); }

void AddFileCommand() {
  if (fileSelected()) {
    AddGroupEntry(FileListPath());
  } else {
    ShowHint(SelectFromFileList);
  }
  RefreshCaptionAndPreview();
}

void DeleteEntryCommand() {
  // The question comes before the check of the selection, so with the switch on it appears even
  // when nothing is selected. No leaves without a refresh.
  if (isOn(AppSettings.OtherMsgGroupListDelete) &&
      AppMsgBox("壁紙を削除しますか？", forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  if (groupEntrySelected()) {
    RemoveGroupEntry(frmMain().lstGroupList.ListIndex);
  } else {
    ShowHint(SelectFromGroupList);
  }
  RefreshCaptionAndPreview();
}

void AddAllFilesCommand() {
  FrmMain& f = frmMain();
  if (!fileSelected()) {
    ShowHint(SelectFromFileList);
    return;
  }
  int files = f.lstFileList.ListCount;
  // Yes goes on with the whole list, not just with what fits: with room for 5 entries and 8 files
  // listed, AddGroupEntry() is still called 8 times.
  if (f.lstGroupList.ListCount + files > GroupListMax &&
      AppMsgBox("すべての壁紙ファイルをグループファイルに登録できない可能性があります、よろしいですか？",
                forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  int selected = f.lstFileList.ListIndex;
  for (int i = 0; i < files; ++i) {
    // FileListPath() takes no argument, so the selection itself is moved through the files and put
    // back afterwards. The check at the top ensures that there was one to put back.
    f.lstFileList.ListIndex = i;
    AddGroupEntry(FileListPath());
  }
  f.lstFileList.ListIndex = selected;
  RefreshCaptionAndPreview();
}

// The group list's selection wins; the file list is used only when the group list has none and the
// user agrees. A tool named paint.exe and the picture C:\PIC\MY SKY.BMP give the command line
// paint.exe "C:\PIC\MY SKY.BMP".
void EditWallpaperCommand() {
  const std::string& tool = AppSettings.OtherFileEditToolNameField;
  if (tool.empty()) return;
  std::string commandLine;
  // The returns inside leave this block, not the command. An empty command line afterwards means
  // there is nothing to run: the user said No, nothing was selected, or an error cut the block
  // short.
  forms::resumeNext([&] {
    if (groupEntrySelected()) {
      commandLine = text::trim(tool) + " " + quoted(ParseEntry(frmMain().lstGroupList.Text.get()).path);
      return;
    }
    if (AppMsgBox("グループリストから壁紙ファイルが選択されていません. ファイルリストを検索しますか？",
                  forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
      return;
    if (fileSelected()) {
      commandLine = text::trim(tool) + " " + quoted(FileListPath());
    } else {
      ShowHint(SelectFromEither);
    }
  });
  if (commandLine.empty()) return;
  if (!forms::resumeNext([&] { forms::Shell(commandLine, ShowNormal); }))
    AppMsgBox("起動に失敗しました. ", forms::vbCritical);
}

// Unloads the form instead of ending the program directly, so that Form_QueryUnload() can ask its
// questions and save the settings.
void ExitCommand() { frmMain().Unload(); }

void DisplayModeCommand(std::int16_t mode) {
  const DisplayMode* chosen = FindDisplayMode(mode);
  if (!chosen) return;
  if (!frmMain().menu(chosen->menuName).Checked) setIndicateType(*chosen);
  AppSettings.MainIndicateType = mode;
}

void ShowIndicateType(std::int16_t mode) {
  if (const DisplayMode* shown = FindDisplayMode(mode)) setIndicateType(*shown);
}

std::int16_t CheckedIndicateType() {
  for (const DisplayMode& m : DisplayModes())
    if (frmMain().menu(m.menuName).Checked) return m.value;
  return IndicateTile;
}

void PreviewWindowCommand() {
  forms::MenuItem& view = frmMain().menu("mnuIndicateView");
  // The mark is turned over first, so ToggleViewWindow() runs with the new state already in place.
  view.Checked = !view.Checked;
  ToggleViewWindow();
}

void ToolBarItemCommand() {
  forms::MenuItem& item = frmMain().menu("mnuSettingToolBar");
  item.Checked = !item.Checked;
}

void HelpContentsCommand() { WinHelp(frmMain().hWnd(), HelpFileName, HELP_INDEX, 0); }

void HelpSearchCommand() { WinHelp(frmMain().hWnd(), HelpFileName, HELP_PARTIALKEY, reinterpret_cast<LPARAM>("")); }

}  // namespace app
