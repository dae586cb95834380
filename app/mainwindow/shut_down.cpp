// The end of the program: frmMain's query-close.
#include "app/dialogs/frm_view.h"
#include "app/dialogs/view_position.h"
#include "app/mainwindow/frm_main.h"
#include "app/mainwindow/main_commands.h"
#include "app/mainwindow/window_settings.h"
#include "app/settings/app_messages.h"
#include "app/settings/app_settings.h"
#include "app/settings/settings_store.h"
#include "forms/program.h"
#include "platform/help/help.h"
#include "platform/sound/sound.h"
#include "platform/text/cp932.h"

namespace app {

void FrmMain::Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) {
  // A session that ends without a query asks nothing: unsaved changes to the
  // group list are not saved, the window places and state are.
  const bool ask = !(UnloadMode == forms::vbAppWindows && forms::Program::system().sessionEnding());
  if (ask && isOn(AppSettings.OtherMsgEnd) &&
      AppMsgBox("Tessivo を終了しますか？", forms::vbYesNo + forms::vbQuestion) == forms::vbNo) {
    Cancel = 1;
    return;
  }
  if (ask && !OfferToSaveChanges()) {
    Cancel = 1;
    return;
  }
  if (isOn(AppSettings.OtherSoundEnd)) sndPlaySound(text::trim(AppSettings.OtherSoundEndNameField).c_str(), SND_ASYNC);

  CaptureMainPos();
  if (ViewFormLoaded()) CaptureViewPos();
  CaptureMainState();
  // Settings that cannot be saved are said so; the program ends all the same.
  WriteReportingFailure([] {
    WriteMainPos();
    WriteViewPos();
    WriteMainSettings();
  });

  WinHelp(hWnd(), "", HELP_QUIT, 0);
  forms::End();
}

}  // namespace app
