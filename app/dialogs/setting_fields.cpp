/*
 * Places the controls of the settings dialogs, attaches focus handlers to their text boxes and
 * opens the dialogs modally. The place functions only set properties, while the two focus
 * functions store handlers that run later, each working on the box it was given.
 */
#include "app/dialogs/setting_fields.h"

#include "app/dialogs/layout.h"
#include "app/dialogs/main_topmost.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/center_over.h"
#include "forms/conversions.h"
#include "forms/program.h"
#include "platform/help/help.h"

namespace app {

namespace {

constexpr int FieldInset = 90;
constexpr int FieldBoxHeight = 285;

}  // namespace

void placeCheck(forms::SSButton& box, const char* caption, int left, int top, int width, int height, int tab) {
  place(box, left, top, width, height);
  box.Caption = caption;
  box.TabIndex = tab;
}

void placeField(forms::SSPanel& panel, forms::TextBox& box, int left, int top, int width, int height, int boxWidth,
                int maxLength, int tab) {
  place(panel, left, top, width, height);
  panel.BevelOuter = forms::ssBevelInset;
  // The box is positioned inside its panel, so equal margins above and below need a panel 90 + 285
  // + 90 = 465 twips high.
  place(box, FieldInset, FieldInset, boxWidth, FieldBoxHeight);
  box.MaxLength = maxLength;
  box.TabIndex = tab;
}

void placeButton(forms::CommandButton& button, const char* caption, int left, int top, int width, int height, int tab) {
  place(button, left, top, width, height);
  button.Caption = caption;
  button.TabIndex = tab;
}

void selectAllOnFocus(forms::TextBox& box) {
  box.GotFocus = [&box] {
    box.SelStart = 0;
    box.SelLength = forms::Len(box.Text.get());
  };
}

void tidyOnLeave(forms::TextBox& box) {
  box.LostFocus = [&box] { box.Text = forms::LCase(forms::Trim(box.Text.get())); };
}

std::int16_t FlagOf(const forms::SSCheck& box) { return box.Value ? FlagOn : FlagOff; }

void ShowSettingsDialog(forms::Form& dialog, const char* caption, void (*fill)()) {
  forms::Screen().MousePointer = forms::vbHourglass;
  dialog.Caption = caption;
  CenterOver(frmMain(), dialog);
  fill();
  LiftAlwaysOnTop();
  // Show returns only when the dialog has closed, so the pointer must be restored first or the
  // hourglass would stay over the open dialog.
  forms::Screen().MousePointer = forms::vbDefault;
  dialog.Show(forms::vbModal);
}

void ShowSettingsHelp(int context) { WinHelp(frmMain().hWnd(), HelpFileName, HELP_CONTEXT, context); }

}  // namespace app
