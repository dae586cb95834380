// frmAbout, the About box: the product, its version and copyright, and the
// state of the system when it was opened.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/dialog_form.h"
#include "forms/command_button.h"
#include "forms/label.h"
#include "forms/picture_box.h"

namespace app {

inline constexpr const char* CopyrightNotice = "Copyright (C) Tessivo の開発者";

class FrmAbout : public DialogForm {
 public:
  FrmAbout();

  forms::Image& ImgAboutIcon;
  forms::Label& lblAppname;
  forms::Label& lblAppVersion;
  forms::Label& lblCopyright;
  forms::Line& Line2;
  forms::Label& lblModeField;
  forms::Label& lblMemory;
  forms::Label& lblMemoryField;
  forms::Label& lblResources;
  forms::Label& lblResourcesField;
  forms::CommandButton& cmdOk;

  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;
};

// The free-memory line for a GetFreeSpace result: kilobytes, a half to the
// even neighbour, with thousands separators and nothing for 0.
std::string FreeMemoryText(std::uint32_t freeBytes);

FrmAbout& frmAbout();
FrmAbout& LoadFrmAbout();
void DiscardAboutForm();

// Opens the About box modally over the main window.
void ShowAboutBox();

}  // namespace app
