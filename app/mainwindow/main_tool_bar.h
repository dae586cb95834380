// The tool bar of the main window: three stacked strips and a white line
// that give it a raised look, and on the top strip twelve push bars and six
// option bars (the display modes) from the control libraries.
#pragma once

#include <array>
#include <vector>

#include "forms/custom/custom_control.h"
#include "forms/form.h"
#include "forms/picture_box.h"

namespace app {

struct MainToolBar {
  explicit MainToolBar(forms::Form& form);

  // picToolBer by its index: 1 the button strip, 2 the dark line, 3 the gap, 0 the white top line.
  std::array<forms::PictureBox*, 4> picToolBer{};

  forms::CustomControl& cmdNewFile;
  forms::CustomControl& cmdFileOpen;
  forms::CustomControl& cmdFileSave;
  forms::CustomControl& cmdFileListLoad;
  forms::CustomControl& cmdFileListDelete;
  forms::CustomControl& cmdIndicatePaste;
  forms::CustomControl& cmdIndicateRemove;
  forms::CustomControl& cmdIndicatePrev;
  forms::CustomControl& cmdIndicateNext;
  forms::CustomControl& optIndicateCenter;
  forms::CustomControl& optIndicateTile;
  forms::CustomControl& optIndicateFill;
  forms::CustomControl& optIndicateFit;
  forms::CustomControl& optIndicateStretch;
  forms::CustomControl& optIndicateSpan;
  forms::CustomControl& cmdItemSetting;
  forms::CustomControl& cmdSettingOther;
  forms::CustomControl& cmdHelpCommand;

  // The eighteen buttons from left to right.
  std::vector<forms::CustomControl*> buttons() const;
  // The option bar of a display mode, IndicateCenter to IndicateSpan.
  forms::CustomControl& optionBar(std::int16_t mode) const;

  // The settings the control libraries keep (pictures, delays, Stretch...),
  // once the form's windows exist; Value stays as the controls start it,
  // since setting it clicks a push bar.
  void applyButtonSettings();
};

}  // namespace app
