/*
 * Shows message boxes through one function that supplies the title. Hints follow a setting looked
 * up at each call, while failed profile writes are reported whatever that setting says.
 */
#include "app/settings/app_messages.h"

#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "forms/program.h"

namespace app {

int AppMsgBox(std::string_view text, int style) { return forms::MsgBox(text, style, AppName); }

void ShowHint(std::string_view text) {
  if (isOn(AppSettings.OtherMsgOther)) AppMsgBox(text, forms::vbExclamation);
}

bool ReportFailedProfileWrite(kernel::DosError reason) {
  if (reason == kernel::DosError::None || reason == kernel::DosError::AccessDenied) return false;
  AppMsgBox(kernel::runtimeErrorFor(reason).text, forms::vbCritical);
  return true;
}

}  // namespace app
