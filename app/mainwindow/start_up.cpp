// The start-up of the program: frmMain's load.
#include <cstdlib>
#include <string>

#include "app/dialogs/main_topmost.h"
#include "app/dialogs/preview.h"
#include "app/dialogs/view_position.h"
#include "app/mainwindow/file_lists.h"
#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/system_menu.h"
#include "app/mainwindow/window_settings.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/file_search.h"
#include "app/settings/group_list.h"
#include "app/settings/path_text.h"
#include "app/settings/settings_store.h"
#include "app/wallpaper/auto_change.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "platform/shell/shell.h"
#include "platform/sound/sound.h"
#include "platform/user/msgbox/message_box.h"
#include "platform/text/cp932.h"

namespace app {

// Shown before this instance has a window: the active window, which MsgBox
// would take as owner and disable, may be the running instance's.
void ShowAlreadyRunning() {
  ErrorText = "すでに同一のアプリケーションが起動されています．";
  MessageBox(0, ErrorText.c_str(), AppName, forms::vbCritical);
}

namespace {

[[noreturn]] void fatalExit() {
  AppMsgBox(ErrorText, forms::vbCritical);
  forms::End();
}

void startWithNewList() {
  DlgPath.clear();
  DlgFileName.clear();
  NewGroupList();
}

// The group list named in the settings, and the change it may bring.
void loadStartupGroupList() {
  if (!isOn(AppSettings.EnvWinStartGroupList)) {
    startWithNewList();
    return;
  }
  DlgPath = text::toLower(text::trim(AppSettings.EnvWinGroupListNameField));
  DlgFileName = text::toLower(FileNamePart(DlgPath));
  forms::onError(
      [] {
        if (text::toLower(DirFileName(DlgPath)) == DlgFileName) {
          LoadGroupList();
          ChangeAtStartup();
        } else {
          AppMsgBox("起動時に読み込むグループリストのファイルが見つかりません. ", forms::vbExclamation);
          startWithNewList();
        }
      },
      [](const forms::RuntimeError&) {
        AppMsgBox("起動時に読み込むグループリストのディレクトリが見つかりません. ", forms::vbExclamation);
        startWithNewList();
      });
}

}  // namespace

void FrmMain::Form_Load() {
  // A system ended from outside (exit) takes this window down while the
  // window system, which came up after the form's holder, still stands.
  static const bool discardedAtExit = (std::atexit(DiscardMainForm), true);
  (void)discardedAtExit;
  if (forms::App().PrevInstance) {
    ShowAlreadyRunning();
    forms::End();
  }
  if (!EnsureSettingsFile()) fatalExit();
  ReadMainPos();
  ReadViewPos();
  ReadMainSettings();
  ReadEnvSettings();
  ReadOtherSettings();
  ApplyMainPos();
  ApplyViewPos();
  ApplyMainState();

  // A backspace in front of its caption moves the help menu to the right end of the bar.
  forms::MenuItem& help = menu("mnuHelp");
  help.Caption = "\b" + help.Caption.get();
  forms::App().HelpFile = HelpFileName;
  toolBar.applyButtonSettings();
  Show();

  if (isOn(AppSettings.OtherSoundStart))
    sndPlaySound(text::trim(AppSettings.OtherSoundStartNameField).c_str(), SND_ASYNC);
  DragAcceptFiles(hWnd(), TRUE);
  uvekDragDrop.set("SubClassHwnd", static_cast<std::int32_t>(hWnd()));
  BuildSystemMenu();
  ApplyAlwaysOnTop();
  RefreshFileLists();
  loadStartupGroupList();
  RestartChangeInterval();
  ToggleViewWindow();
}

}  // namespace app
