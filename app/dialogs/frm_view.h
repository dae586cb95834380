// frmView, the preview window: the selected entry's picture stretched into a
// fixed frame, with its file name below.
#pragma once

#include "app/dialogs/dialog_form.h"
#include "forms/picture_box.h"
#include "forms/threed.h"

namespace app {

class FrmView : public DialogForm {
 public:
  FrmView();

  forms::SSPanel& pnlView;
  forms::SSPanel& pnlViewField;
  forms::Image& imgViewField;
  forms::SSPanel& pnlViewName;

  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;
};

FrmView& frmView();
FrmView& LoadFrmView();
bool ViewFormLoaded();
void DiscardViewForm();

}  // namespace app
