// frmFileAccess, the program's own file dialog: a name box, the file list,
// the directory list, the file types of its purpose and the drive box.
#pragma once

#include "app/dialogs/dialog_form.h"
#include "forms/combo_box.h"
#include "forms/command_button.h"
#include "forms/label.h"
#include "forms/list_box.h"
#include "forms/text_box.h"
#include "forms/threed.h"

namespace app {

class FrmFileAccess : public DialogForm {
 public:
  FrmFileAccess();

  forms::SSPanel& Panel3D1;
  forms::SSPanel& pnlFileName;
  forms::SSPanel& pnlFileNameField;
  forms::TextBox& txtFileName;
  forms::SSPanel& pnlFilesField;
  forms::FileListBox& filFiles;
  forms::SSPanel& pnlDirectories;
  forms::Label& lblCurrentDir;
  forms::SSPanel& pnlDirsField;
  forms::DirListBox& dirDirs;
  forms::SSPanel& pnlFileType;
  forms::SSPanel& pnlFileTypeField;
  forms::ComboBox& cmbFileType;
  forms::SSPanel& pnlDrives;
  forms::SSPanel& pnlDrivesField;
  forms::DriveListBox& drvDrives;
  forms::CommandButton& cmdOk;
  forms::CommandButton& cmdCancel;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;

 private:
  void appear();
  void fileTypeChosen();
  void driveChanged();
  void directoryChanged();
  void confirm();
  void runModeAction();
  bool appeared_ = false;
};

// The file dialog as it stands, and loading a fresh one.
FrmFileAccess& frmFileAccess();
FrmFileAccess& LoadFrmFileAccess();
void DiscardFileAccessForm();

}  // namespace app
