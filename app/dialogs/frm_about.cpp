/*
 * Builds the About box, fills it with product and system details on loading, and shows it modally
 * over the main window. ShowAboutBox takes the main window out of the topmost state, and the
 * form's own unload handler puts that state back, so the two must stay paired. The single instance
 * lives in a FormSlot, which supplies a fresh form for a load after an unload.
 */
#include "app/dialogs/frm_about.h"

#include <cmath>

#include "app/dialogs/form_slot.h"
#include "app/dialogs/layout.h"
#include "app/dialogs/main_topmost.h"
#include "app/mainwindow/frm_main.h"
#include "app/resources/pictures.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_settings.h"
#include "app/settings/center_over.h"
#include "forms/conversions.h"
#include "platform/kernel/system_info.h"

namespace app {

namespace {

constexpr COLORREF LightGrey = RGB(192, 192, 192);

// A label that sizes itself to its text.
void placeText(forms::Label& label, int left, int top) {
  // No size is given, since the texts arrive in Form_Load and AutoSize fits the label to them.
  label.Move(left, top);
  label.AutoSize = true;
  label.BackColor = LightGrey;
}

}  // namespace

FrmAbout::FrmAbout()
    : DialogForm("frmAbout"),
      ImgAboutIcon(add<forms::Image>("ImgAboutIcon")),
      lblAppname(add<forms::Label>("lblAppname")),
      lblAppVersion(add<forms::Label>("lblAppVersion")),
      lblCopyright(add<forms::Label>("lblCopyright")),
      Line2(add<forms::Line>("Line2")),
      lblModeField(add<forms::Label>("lblModeField")),
      lblMemory(add<forms::Label>("lblMemory")),
      lblMemoryField(add<forms::Label>("lblMemoryField")),
      lblResources(add<forms::Label>("lblResources")),
      lblResourcesField(add<forms::Label>("lblResourcesField")),
      cmdOk(add<forms::CommandButton>("cmdOk")) {
  BorderStyle = forms::vbFixedDouble;
  MinButton = false;
  MaxButton = false;
  // Follows the border and button settings, because the frame they give is added to this client
  // size.
  setClientSize(6915, 5445);

  place(ImgAboutIcon, 405, 315, 480, 480);
  ImgAboutIcon.Picture = MainIcon();
  placeText(lblAppname, 1350, 180);
  placeText(lblAppVersion, 1350, 540);
  placeText(lblCopyright, 1350, 900);
  Line2.X1 = 1350;
  Line2.Y1 = 3960;
  Line2.X2 = 6525;
  Line2.Y2 = 3960;
  placeText(lblModeField, 1350, 4140);
  place(lblMemory, 1350, 4545, 810, 270);
  lblMemory.Caption = "メモリ:";
  lblMemory.BackColor = LightGrey;
  placeText(lblMemoryField, 3645, 4545);
  place(lblResources, 1350, 4950, 2100, 270);
  lblResources.Caption = "システム リソース:";
  lblResources.BackColor = LightGrey;
  placeText(lblResourcesField, 3645, 4950);

  place(cmdOk, 5625, 180, 1110, 435);
  cmdOk.Caption = "OK";
  cmdOk.Default = true;
  // With Default and Cancel on the same button, both Enter and Esc close the box.
  cmdOk.Cancel = true;
  cmdOk.TabIndex = 0;
  cmdOk.Click = [this] { Unload(); };
}

std::string FreeMemoryText(std::uint32_t freeBytes) {
  // With the default rounding mode a half goes to the even neighbour: 2560 bytes are 2.5 and show
  // as 2 KB, while 3584 bytes are 3.5 and show as 4 KB. 1048576 bytes give 1024, printed as
  // "1,024".
  double kilobytes = std::nearbyint(static_cast<double>(freeBytes) / 1024);
  return forms::Format(kilobytes, "#,#") + " KB 使用可能";
}

// The system figures are read once per load, so they do not change while the box is open.
void FrmAbout::Form_Load() {
  lblModeField.Caption = (GetWinFlags() & WF_ENHANCED) ? "エンハンスド モード" : "スタンダード モード";
  lblMemoryField.Caption = FreeMemoryText(GetFreeSpace(0));
  // The "#" format prints no digit for 0, which would leave just the percent sign and the words
  // after it.
  lblResourcesField.Caption = forms::Format(GetFreeSystemResources(GFSR_SYSTEMRESOURCES), "#") + "% 使用可能";
  Caption = std::string(AppName) + " のバージョン情報";
  lblAppname.Caption = AppName;
  lblAppVersion.Caption = AppSettings.AboutAppVersion;
  lblCopyright.Caption = CopyrightNotice;
}

// Runs however the box is closed, so the lift made in ShowAboutBox is undone on each of those
// ways.
void FrmAbout::Form_QueryUnload(std::int16_t&, std::int16_t) { ApplyAlwaysOnTop(); }

FrmAbout& frmAbout() { return FormSlot<FrmAbout>::system().get(); }
FrmAbout& LoadFrmAbout() { return FormSlot<FrmAbout>::system().load(); }
void DiscardAboutForm() { FormSlot<FrmAbout>::system().discard(); }

void ShowAboutBox() {
  FrmAbout& about = LoadFrmAbout();
  // Centring needs the loaded form, and both it and the lift must precede Show, which does not
  // return until the modal box closes.
  CenterOver(frmMain(), about);
  LiftAlwaysOnTop();
  about.Show(forms::vbModal);
}

}  // namespace app
