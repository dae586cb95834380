/*
 * Changes the group list in the main window's list box, which itself holds the entries. Adding and
 * removing keep a selection where they can and set ListModified; starting a new list also drops
 * the file's names and clears that flag.
 */
#include "app/dialogs/preview.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/group_entry.h"
#include "app/settings/group_list.h"

namespace app {

void NewGroupList() {
  FrmMain& main = frmMain();
  main.lstGroupList.Clear();
  CurListPath.clear();
  CurListName.clear();
  CurListFullPath.clear();
  main.lblGroupListNameField.Caption = "";
  // The caption is built from CurListName, so the name has to be cleared before this call.
  UpdateMainCaption();
  UpdatePreview();
  ListModified = false;
}

void AddGroupEntry(std::string_view path) {
  FrmMain& main = frmMain();
  forms::ListBox& list = main.lstGroupList;
  if (list.ListCount >= GroupListMax) {
    ShowHint("グループファイルの最大登録件数を越えています. ");
    return;
  }
  if (main.lstFileList.ListIndex < 0) {
    ShowHint("ファイルリストから壁紙ファイルを選択してください. ");
    return;
  }
  // A value of no display mode (an edited settings file) adds nothing.
  std::string line = EntryLine(AppSettings.MainIndicateType, path);
  if (line.empty()) return;
  int selected = list.ListIndex;
  // With 5 entries, a selection of 2 inserts at 2; a selection of 4 (the last) or -1 (none)
  // appends at 5.
  int position = selected >= 0 && selected < list.ListCount - 1 ? selected : list.ListCount;
  list.AddItem(line, position);
  list.ListIndex = position;
  ListModified = true;
}

void RemoveGroupEntry(int index) {
  forms::ListBox& list = frmMain().lstGroupList;
  if (list.ListCount == 0) {
    ShowHint("グループリストから壁紙ファイルを選択してください. ");
    return;
  }
  list.RemoveItem(index);
  // Removing index 2 of 3 entries leaves two, so 1 is selected; removing the only entry gives -1,
  // no selection.
  list.ListIndex = list.ListCount > index ? index : index - 1;
  ListModified = true;
}

}  // namespace app
