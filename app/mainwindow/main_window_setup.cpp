#include "app/mainwindow/main_window_setup.h"

#include <functional>

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/frm_about.h"
#include "app/dialogs/other_dialog.h"
#include "app/mainwindow/file_lists.h"
#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/main_menus.h"
#include "app/mainwindow/system_menu.h"
#include "app/settings/display_modes.h"
#include "app/resources/pictures.h"
#include "app/wallpaper/rotation.h"

namespace app {

namespace {

void wireMenus(FrmMain& f) {
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"mnuFile", FileMenuOpening},
      {"mnuFileNew", NewListCommand},
      {"mnuFileOpen", OpenListCommand},
      {"mnuFileSave", SaveListCommand},
      {"mnuFileListLoad", AddFileCommand},
      {"mnuFileListDelete", DeleteEntryCommand},
      {"mnuFileListAllLoad", AddAllFilesCommand},
      {"mnuFileEdit", EditWallpaperCommand},
      {"mnuFileExit", ExitCommand},
      {"mnuIndicate", IndicateMenuOpening},
      {"mnuIndicatePaste", PasteWallpaper},
      {"mnuIndicateRemove", RemoveWallpaper},
      {"mnuIndicatePrev", PreviousWallpaper},
      {"mnuIndicateNext", NextWallpaper},
      {"mnuIndicateView", PreviewWindowCommand},
      {"mnuSettingItem", ShowEnvDialog},
      {"mnuSettingOther", ShowOtherDialog},
      {"mnuSettingToolBar", ToolBarItemCommand},
      {"mnuHelpCommand", HelpContentsCommand},
      {"mnuHelpSerh", HelpSearchCommand},
      {"mnuHelpAbout", ShowAboutBox},
  };
  for (const auto& [name, command] : commands) f.menu(name).Click = command;
  for (const DisplayMode& m : DisplayModes()) f.menu(m.menuName).Click = [mode = m.value] { DisplayModeCommand(mode); };
}

void wireToolBar(MainToolBar& t) {
  const std::pair<forms::CustomControl*, std::function<void()>> commands[] = {
      {&t.cmdNewFile, NewListCommand},
      {&t.cmdFileOpen, OpenListCommand},
      {&t.cmdFileSave, SaveListCommand},
      {&t.cmdFileListLoad, AddFileCommand},
      {&t.cmdFileListDelete, DeleteEntryCommand},
      {&t.cmdIndicatePaste, PasteWallpaper},
      {&t.cmdIndicateRemove, RemoveWallpaper},
      {&t.cmdIndicatePrev, PreviousWallpaper},
      {&t.cmdIndicateNext, NextWallpaper},
      {&t.cmdItemSetting, ShowEnvDialog},
      {&t.cmdSettingOther, ShowOtherDialog},
      {&t.cmdHelpCommand, HelpContentsCommand},
  };
  for (const auto& [button, command] : commands) button->on("Click", [command](forms::EventArgs&) { command(); });
  for (const DisplayMode& m : DisplayModes())
    t.optionBar(m.value).on("Click", [mode = m.value](forms::EventArgs&) { DisplayModeCommand(mode); });
}

// The drag handlers drop the control being dragged and the position: GroupListDragDrop() takes its
// file from FileListPath(), and a dropped entry is not placed by where the mouse was.
void wireLists(FrmMain& f) {
  f.lstGroupList.DblClick = GroupListDoubleClick;
  // Any key or button in the group list: the title and the preview follow its selection.
  f.lstGroupList.KeyUp = [](std::int16_t&, std::int16_t) { RefreshCaptionAndPreview(); };
  f.lstGroupList.MouseDown = [](std::int16_t, std::int16_t, float, float) { RefreshCaptionAndPreview(); };
  f.lstGroupList.DragOver = [](forms::Control&, float, float, std::int16_t state) { GroupListDragOver(state); };
  f.lstGroupList.DragDrop = [](forms::Control&, float, float) { GroupListDragDrop(); };
  // A double click on the list's name works like the open command, including the offer to save
  // changes.
  f.lblGroupListNameField.DblClick = OpenListCommand;
  f.lstFileList.DblClick = FileListDoubleClick;
  // Pressing a button in the file list starts a drag at once, whichever button it is.
  f.lstFileList.MouseDown = [](std::int16_t, std::int16_t, float, float) { FileListMouseDown(); };
  f.lstDirList.DblClick = DirListDoubleClick;
}

}  // namespace

// Runs inside the form's constructor, so it works on the form passed in and does not ask frmMain()
// for it.
void SetUpMainWindow(FrmMain& f) {
  f.Icon = MainIcon();
  f.lstGroupList.DragIcon = GroupListDragIcon();
  // The file list gets no picture here: it borrows this one when a drag starts and the group
  // list's while over that list.
  f.lstDirList.DragIcon = DirListDragIcon();
  f.uvekDragDrop.ClassName = "UVEKSC2";
  // The handlers are in place before the hook has a window to watch; Form_Load() hands it the
  // handle later, once the window is shown.
  f.uvekDragDrop.on("BeforMsg", HookBeforeMessage);
  f.uvekDragDrop.on("AfterMsg", HookAfterMessage);
  // Must come before wireMenus(), which looks the items up by name.
  f.setMenus(MainMenuTable());
  wireMenus(f);
  wireToolBar(f.toolBar);
  wireLists(f);
}

}  // namespace app
