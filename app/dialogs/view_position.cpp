/*
 * Copies the preview form's left and top into the settings record and back, as they stand, without
 * any conversion.
 */
#include "app/dialogs/view_position.h"

#include "app/dialogs/frm_view.h"
#include "app/settings/app_settings.h"

namespace app {

void CaptureViewPos() {
  FrmView& view = frmView();
  AppSettings.ViewPosX = view.Left;
  AppSettings.ViewPosY = view.Top;
}

void ApplyViewPos() { frmView().Move(AppSettings.ViewPosX, AppSettings.ViewPosY); }

}  // namespace app
