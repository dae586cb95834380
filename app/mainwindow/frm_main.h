// frmMain, the program's main window: the group list with the name of its
// file, the file list of the current directory and the change timer.
#pragma once

#include "app/mainwindow/main_tool_bar.h"
#include "forms/custom/custom_control.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/threed.h"
#include "forms/timer.h"

namespace app {

class FrmMain : public forms::Form {
 public:
  FrmMain();

  forms::SSPanel& pnlMain;
  forms::SSFrame& fraGroupList;
  forms::Timer& Timer1;
  forms::SSPanel& pnlGroupListNameField;
  forms::Label& lblGroupListNameField;
  forms::SSPanel& pnlGroupList;
  forms::ListBox& lstGroupList;
  forms::SSFrame& fraFileList;
  forms::SSPanel& pnlDirLabel;
  forms::ListBox& lstFileList;
  forms::ListBox& lstDirList;
  // Hooks the window itself to see its system-menu commands, dropped files and right clicks.
  forms::CustomControl& uvekDragDrop;
  MainToolBar toolBar;

  // Start-up and shut-down of the program.
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;
};

// The message that refuses a second start of the program.
void ShowAlreadyRunning();

// The one main form of the program, made on first use.
FrmMain& frmMain();
// Drops the main form with its window; the next frmMain() makes a fresh one.
void DiscardMainForm();

}  // namespace app
