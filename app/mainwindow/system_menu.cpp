#include "app/mainwindow/system_menu.h"

#include <string>

#include "app/dialogs/env_dialog.h"
#include "app/dialogs/main_topmost.h"
#include "app/dialogs/other_dialog.h"
#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/main_commands.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/group_entry.h"
#include "app/settings/settings_store.h"
#include "app/wallpaper/apply_wallpaper.h"
#include "app/wallpaper/auto_change.h"
#include "app/wallpaper/file_list_path.h"
#include "app/wallpaper/rotation.h"
#include "forms/custom/custom_control.h"
#include "forms/program.h"
#include "platform/kernel/profile.h"
#include "platform/shell/shell.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace app {

namespace {

constexpr UINT DropBufferSize = 255;

// BeforMsg's parameters in their order.
enum BeforeArg { ArgWindow, ArgMessage, ArgWParam, ArgLParam, ArgPost, ArgRetcod };
// AfterMsg's.
enum AfterArg { AfterPost, AfterWParam, AfterLParam };

// PostNone stands for a command that is not the program's own, so the caller can leave the
// system's commands alone.
PostCode codeOfCommand(WORD command) {
  switch (command) {
    case SysCmdPreviousWallpaper: return PostPreviousWallpaper;
    case SysCmdNextWallpaper: return PostNextWallpaper;
    case SysCmdEnvSettings: return PostEnvSettings;
    case SysCmdOtherSettings: return PostOtherSettings;
    case SysCmdAlwaysOnTop: return PostAlwaysOnTop;
    default: return PostNone;
  }
}

}  // namespace

// The items go in before the task-switch item, in the order listed.
void BuildSystemMenu() {
  // FALSE asks for this window's own copy of the menu, which may be changed; TRUE would put the
  // default menu back.
  HMENU h = GetSystemMenu(frmMain().hWnd(), FALSE);
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND, SysCmdPreviousWallpaper, "前の壁紙を貼り付ける");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND, SysCmdNextWallpaper, "次の壁紙を貼り付ける");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND, SysCmdEnvSettings, "環境の設定...");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND, SysCmdOtherSettings, "その他の設定...");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND | MF_SEPARATOR, 0, "SP");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND, SysCmdAlwaysOnTop, "つねに手前に表示する");
  InsertMenu(h, SC_TASKLIST, MF_BYCOMMAND | MF_SEPARATOR, 0, "SP");
}

void ToggleAlwaysOnTop() {
  AppSettings.EnvWinAlwaysForwardIndicate = isOn(AppSettings.EnvWinAlwaysForwardIndicate) ? FlagOff : FlagOn;
  ApplyAlwaysOnTop();
  WriteReportingFailure(WriteEnvSettings);
}

void HookBeforeMessage(forms::EventArgs& args) {
  auto msg = static_cast<UINT>(static_cast<std::uint16_t>(args.integer(ArgMessage)));
  auto wp = static_cast<WORD>(args.integer(ArgWParam));
  std::int16_t& post = args.integer(ArgPost);
  if (msg == WM_SYSCOMMAND) {
    if (PostCode code = codeOfCommand(wp); code != PostNone) post = code;
  } else if (msg == WM_DROPFILES) {
    post = PostDroppedFile;
    args.longValue(ArgRetcod) = 0;
  } else if (msg == WM_NCRBUTTONDOWN) {
    post = PostRightClick;
  } else if (msg == WM_DISPLAYCHANGE) {
    post = PostDisplayChange;
  }
}

void HookAfterMessage(forms::EventArgs& args) {
  switch (args.integer(AfterPost)) {
    case PostAlwaysOnTop: ToggleAlwaysOnTop(); break;
    case PostOtherSettings: ShowOtherDialog(); break;
    case PostEnvSettings: ShowEnvDialog(); break;
    case PostNextWallpaper: NextWallpaper(); break;
    case PostPreviousWallpaper: PreviousWallpaper(); break;
    case PostDroppedFile: DroppedFile(static_cast<HDROP>(static_cast<WORD>(args.integer(AfterWParam)))); break;
    case PostRightClick: RightClickAction(); break;
    case PostDisplayChange: ShowAgainOnMonitors(); break;
    default: break;
  }
}

void DroppedFile(HDROP drop) {
  std::string buffer(DropBufferSize + 1, ' ');
  UINT n = DragQueryFile(drop, 0, buffer.data(), DropBufferSize);
  ApplyFileWallpaper(std::string_view(buffer).substr(0, n), IndicateTile);
  RestartChangeInterval();
  DragFinish(drop);
}

void RightClickAction() {
  switch (AppSettings.EnvIconRightClickSetting) {
    case 0: PreviousWallpaper(); break;
    case 1: NextWallpaper(); break;
    case 2: ToggleCentreTile(); break;
    case 3:
      AppSettings.EnvWPChangeFixedTime = FlagOff;
      WriteReportingFailure(WriteEnvSettings);
      break;
    case 4: ShowEnvDialog(); break;
    case 5: ExitCommand(); break;
    default: break;
  }
}

void ToggleCentreTile() {
  auto toggle = [](const std::string& path) {
    // Looks at the tiling state Windows has stored, not at the entry's own mode: 0, or no value,
    // leads to tile and 1 to centre. Other values change nothing.
    switch (GetProfileInt("Desktop", "TileWallpaper", 0)) {
      case 0: ApplyWallpaper(path, IndicateTile); break;
      case 1: ApplyWallpaper(path, IndicateCenter); break;
      default: break;
    }
  };
  FrmMain& f = frmMain();
  // A selected group entry wins without a question; the file list is used after a Yes.
  if (f.lstGroupList.ListIndex != -1) {
    toggle(ParseEntry(f.lstGroupList.Text.get()).path);
    return;
  }
  if (AppMsgBox("グループリストから壁紙ファイルが選択されていません. ファイルリストから選択しますか？",
                forms::vbYesNo + forms::vbQuestion) == forms::vbNo)
    return;
  if (f.lstFileList.ListIndex != -1) {
    toggle(FileListPath());
  } else {
    ShowHint("グループリストまたは、ファイルリストから壁紙ファイルを選択してください. ");
  }
}

}  // namespace app
