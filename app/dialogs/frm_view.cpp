/*
 * Builds the preview window and tidies up when it closes. The window starts empty: UpdatePreview
 * fills in the picture and the name, and ToggleViewWindow opens and closes it. Closing stores the
 * position and clears the menu check mark, which ToggleViewWindow reads to choose between opening
 * and closing.
 */
#include "app/dialogs/frm_view.h"

#include "app/dialogs/form_slot.h"
#include "app/dialogs/layout.h"
#include "app/dialogs/view_position.h"
#include "app/mainwindow/frm_main.h"

namespace app {

FrmView::FrmView()
    : DialogForm("frmView"),
      pnlView(add<forms::SSPanel>("pnlView")),
      pnlViewField(add<forms::SSPanel>("pnlViewField", &pnlView)),
      imgViewField(add<forms::Image>("imgViewField", &pnlViewField)),
      pnlViewName(add<forms::SSPanel>("pnlViewName", &pnlView)) {
  BorderStyle = forms::vbFixedSingle;
  MinButton = false;
  MaxButton = false;
  setClientSize(3435, 3885);
  place(pnlView, 0, 0, 3435, 3885);
  place(pnlViewField, 135, 135, 3165, 3075);
  pnlViewField.BevelOuter = forms::ssBevelInset;
  // Leaves 45 twips of the panel on each side: 3165 - 90 = 3075 and 3075 - 90 = 2985.
  place(imgViewField, 45, 45, 3075, 2985);
  imgViewField.Stretch = true;
  place(pnlViewName, 135, 3285, 3165, 465);
  pnlViewName.BevelOuter = forms::ssBevelInset;
}

// The position has to be read while the window still exists.
void FrmView::Form_QueryUnload(std::int16_t&, std::int16_t) {
  CaptureViewPos();
  frmMain().menu("mnuIndicateView").Checked = false;
}

FrmView& frmView() { return FormSlot<FrmView>::system().get(); }
FrmView& LoadFrmView() { return FormSlot<FrmView>::system().load(); }
bool ViewFormLoaded() { return FormSlot<FrmView>::system().loaded(); }
void DiscardViewForm() { FormSlot<FrmView>::system().discard(); }

}  // namespace app
