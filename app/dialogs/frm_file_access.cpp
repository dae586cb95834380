/*
 * Lays out the file dialog, keeps its drive, directory, file and type lists in step, and acts on
 * the confirmed name. Changes flow one way: the drive box sets the directory list's path, that
 * list sets the file list's path, and a new path or pattern puts the pattern back into the name
 * box. FileDlgMode ties it together: it picks the file types on loading, the action on confirming
 * and the clean-up on closing, so it must be set before the load and stay unchanged until the form
 * has gone.
 */
#include "app/dialogs/frm_file_access.h"

#include "app/dialogs/file_dialog.h"
#include "app/dialogs/form_slot.h"
#include "app/dialogs/frm_item_setting.h"
#include "app/dialogs/frm_other_setting.h"
#include "app/dialogs/layout.h"
#include "app/dialogs/main_topmost.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_messages.h"
#include "app/settings/group_list.h"
#include "app/settings/path_text.h"
#include "app/settings/text_routines.h"
#include "forms/conversions.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"

namespace app {

namespace {

// The length limit handed to AbbreviatePath for the directory label, which stays at its narrow
// designed width.
constexpr int CurrentDirLimit = 25;

// The left column is wider than designed, and everything right of it moves over, so
// that "Group List Files (*.glt)" shows whole in the file-type list.
constexpr int Widened = 300;

// A 3D panel that serves as a label: its caption on the grey, no bevel.
void makeLabel(forms::SSPanel& panel, const char* caption) {
  panel.Caption = caption;
  panel.BevelOuter = forms::ssBevelNone;
  panel.Alignment = forms::ssLeftMiddle;
}

}  // namespace

// Members are initialised in the order the header declares them, so each panel must be declared
// there before the controls that name it as their parent.
FrmFileAccess::FrmFileAccess()
    : DialogForm("frmFileAccess"),
      Panel3D1(add<forms::SSPanel>("Panel3D1")),
      pnlFileName(add<forms::SSPanel>("pnlFileName", &Panel3D1)),
      pnlFileNameField(add<forms::SSPanel>("pnlFileNameField", &Panel3D1)),
      txtFileName(add<forms::TextBox>("txtFileName", &pnlFileNameField)),
      pnlFilesField(add<forms::SSPanel>("pnlFilesField", &Panel3D1)),
      filFiles(add<forms::FileListBox>("filFiles", &pnlFilesField)),
      pnlDirectories(add<forms::SSPanel>("pnlDirectories", &Panel3D1)),
      lblCurrentDir(add<forms::Label>("lblCurrentDir", &Panel3D1)),
      pnlDirsField(add<forms::SSPanel>("pnlDirsField", &Panel3D1)),
      dirDirs(add<forms::DirListBox>("dirDirs", &pnlDirsField)),
      pnlFileType(add<forms::SSPanel>("pnlFileType", &Panel3D1)),
      pnlFileTypeField(add<forms::SSPanel>("pnlFileTypeField", &Panel3D1)),
      cmbFileType(add<forms::ComboBox>("cmbFileType", &pnlFileTypeField)),
      pnlDrives(add<forms::SSPanel>("pnlDrives", &Panel3D1)),
      pnlDrivesField(add<forms::SSPanel>("pnlDrivesField", &Panel3D1)),
      drvDrives(add<forms::DriveListBox>("drvDrives", &pnlDrivesField)),
      cmdOk(add<forms::CommandButton>("cmdOk", &Panel3D1)),
      cmdCancel(add<forms::CommandButton>("cmdCancel", &Panel3D1)) {
  // The border and buttons come before setClientSize, which works out the frame from them; set
  // later, they would leave the client area the wrong size.
  BorderStyle = forms::vbFixedDouble;
  MinButton = false;
  MaxButton = false;
  setClientSize(8520 + Widened, 4515);

  place(Panel3D1, 0, 0, 8520 + Widened, 4515);
  place(pnlFileName, 180, 180, 1290, 330);
  makeLabel(pnlFileName, "ファイル名:");
  place(pnlFileNameField, 135, 540, 2830 + Widened, 530);
  place(txtFileName, 65, 65, 2700 + Widened, 405);
  txtFileName.Text = "*.GLT";
  txtFileName.TabIndex = 0;

  place(pnlFilesField, 135, 1080, 2835 + Widened, 2325);
  place(filFiles, 60, 60, 2700 + Widened, 2190);
  // Only a starting value: fileTypeChosen() replaces it once a type of the current mode is
  // selected.
  filFiles.Pattern = "*.txt";
  filFiles.TabIndex = 1;

  place(pnlDirectories, 3105 + Widened, 225, 1530, 330);
  makeLabel(pnlDirectories, "ディレクトリ:");
  place(lblCurrentDir, 3195 + Widened, 630, 3420, 330);
  lblCurrentDir.BackColor = RGB(192, 192, 192);
  place(pnlDirsField, 3105 + Widened, 1080, 2835, 2265);
  place(dirDirs, 60, 60, 2700, 2130);
  dirDirs.TabIndex = 2;

  place(pnlFileType, 180, 3510, 1770, 330);
  makeLabel(pnlFileType, "ファイルの種類:");
  place(pnlFileTypeField, 135, 3825, 2835 + Widened, 525);
  place(cmbFileType, 60, 60, 2700 + Widened, 390);
  cmbFileType.TabIndex = 3;

  place(pnlDrives, 3105 + Widened, 3510, 1050, 330);
  makeLabel(pnlDrives, "ドライブ:");
  place(pnlDrivesField, 3105 + Widened, 3825, 2835, 525);
  place(drvDrives, 60, 60, 2700, 390);
  drvDrives.TabIndex = 4;

  place(cmdOk, 6930 + Widened, 225, 1230, 465);
  cmdOk.Caption = "OK";
  cmdOk.Default = true;
  cmdOk.TabIndex = 5;
  place(cmdCancel, 6930 + Widened, 810, 1230, 465);
  cmdCancel.Caption = "ｷｬﾝｾﾙ";
  cmdCancel.Cancel = true;
  cmdCancel.TabIndex = 6;

  // The handlers are attached after the initial values are in place, so none of the assignments
  // above runs one of them on a half-prepared form.
  cmbFileType.Click = [this] { fileTypeChosen(); };
  drvDrives.Change = [this] { driveChanged(); };
  dirDirs.Change = [this] { directoryChanged(); };
  filFiles.Click = [this] { txtFileName.Text = filFiles.FileName.get(); };
  filFiles.DblClick = [this] {
    txtFileName.Text = filFiles.FileName.get();
    confirm();
  };
  // After a change of directory or pattern the name in the box may belong to a file no longer
  // listed, so the pattern takes its place.
  filFiles.PathChange = [this] { txtFileName.Text = filFiles.Pattern.get(); };
  filFiles.PatternChange = [this] { txtFileName.Text = filFiles.Pattern.get(); };
  cmdOk.Click = [this] { confirm(); };
  // Leaving this way skips confirm(), so DlgPath and DlgFileName keep what they held before.
  cmdCancel.Click = [this] { Unload(); };
}

void FrmFileAccess::Form_Load() {
  // A program directory that cannot be read (its drive's folder went away)
  // leaves the list where it is: the drive change on appearing reports it.
  forms::resumeNext([&] { dirDirs.Path = forms::App().Path; });
  lblCurrentDir.Caption = dirDirs.Path.get();
  // The entries go in with the order of FileDialogTypes, because fileTypeChosen() uses the list
  // position as an index into that same vector.
  for (const FileType& type : FileDialogTypes(FileDlgMode)) cmbFileType.AddItem(type.name);
}

void FrmFileAccess::Form_Activate() {
  if (appeared_) return;
  // Set before appear(), which can put up a message box: an activation arriving meanwhile returns
  // at once. Later activations must not run appear() again either, as it would overwrite the name
  // and file type the user has chosen.
  appeared_ = true;
  appear();
}

// The order matters because the steps overwrite each other's text: the drive change and the first
// file type can each put a pattern into the name box, so the list's own name goes in after them,
// and the selection is made last, over the final text.
void FrmFileAccess::appear() {
  driveChanged();
  filFiles.Refresh();
  if (cmbFileType.ListCount > 0) cmbFileType.ListIndex = 0;
  // When saving, the current list's name is offered only if the main window shows a group list
  // name; otherwise the pattern stays.
  if (FileDlgMode == FileDlgSaveList && !frmMain().lblGroupListNameField.Caption.get().empty())
    txtFileName.Text = CurListName;
  txtFileName.SelStart = 0;
  txtFileName.SelLength = forms::Len(txtFileName.Text.get());
}

void FrmFileAccess::fileTypeChosen() {
  std::vector<FileType> types = FileDialogTypes(FileDlgMode);
  int position = cmbFileType.ListIndex;
  // Rejects the case of no selected entry, where the position is negative, as well as one past the
  // end of the mode's types.
  if (position < 0 || position >= static_cast<int>(types.size())) return;
  std::string pattern = types[static_cast<std::size_t>(position)].pattern;
  txtFileName.Text = pattern;
  filFiles.Pattern = pattern;
  filFiles.Refresh();
}

// Moves the directory list to the chosen drive. ChDrive is reached only if that worked; if either
// call fails, the message is shown and the drive box goes back to the drive of the directory list,
// so that the two agree again.
void FrmFileAccess::driveChanged() {
  forms::onError(
      [&] {
        dirDirs.Path = drvDrives.Drive.get();
        forms::ChDrive(drvDrives.Drive.get());
      },
      [&](const forms::RuntimeError& e) {
        AppMsgBox(e.text(), forms::vbCritical);
        // The directory list's drive may be the one that cannot be read.
        forms::resumeNext([&] { drvDrives.Drive = dirDirs.Path.get(); });
      });
}

// Besides refreshing the file list and the label, makes the directory the current one of the
// process. The label gets a shortened path, while the file list and ChDir need the full one.
void FrmFileAccess::directoryChanged() {
  std::string path = dirDirs.Path;
  filFiles.Path = path;
  lblCurrentDir.Caption = AbbreviatePath(forms::Trim(path), CurrentDirLimit);
  forms::ChDir(path);
}

// Name and directory are put into lower case, so " Spring.GLT " becomes "spring.glt". Both globals
// must be set before runModeAction(), since the actions are given no path as an argument. The form
// unloads after the action whether or not the file was accepted.
void FrmFileAccess::confirm() {
  std::string name = forms::LCase(forms::Trim(txtFileName.Text.get()));
  DlgPath = JoinPath(forms::LCase(dirDirs.Path.get()), name);
  DlgFileName = name;
  runModeAction();
  Unload();
}

// The browse modes fill a text box of the settings dialog that is still open, reached through its
// present instance, so the choice becomes a setting only if that dialog is confirmed. An unknown
// mode does nothing.
void FrmFileAccess::runModeAction() {
  switch (FileDlgMode) {
    case FileDlgOpenList: LoadGroupList(); break;
    case FileDlgSaveList: SaveGroupList(); break;
    case FileDlgStartupList: AcceptPickedFile(frmItemSetting().txtWinGroupListNameField); break;
    case FileDlgStartSound: AcceptPickedFile(frmOtherSetting().txtSoundStartNameField); break;
    case FileDlgChangeSound: AcceptPickedFile(frmOtherSetting().txtSoundWPChangeNameField); break;
    case FileDlgEndSound: AcceptPickedFile(frmOtherSetting().txtSoundEndNameField); break;
    case FileDlgPaintTool: AcceptPickedFile(frmOtherSetting().txtFileEditToolNameField); break;
    default: break;
  }
}

void FrmFileAccess::Form_QueryUnload(std::int16_t&, std::int16_t) {
  // A settings dialog that browses is still up behind this one and restores the
  // state when it closes; on top now, the main window would cover it.
  if (FileDlgMode == FileDlgOpenList || FileDlgMode == FileDlgSaveList) ApplyAlwaysOnTop();
}

// Gives the present instance without loading it, making one if there is none; the load function
// below replaces an instance that is not loaded, so nothing typed earlier carries over.
FrmFileAccess& frmFileAccess() { return FormSlot<FrmFileAccess>::system().get(); }
FrmFileAccess& LoadFrmFileAccess() { return FormSlot<FrmFileAccess>::system().load(); }
void DiscardFileAccessForm() { FormSlot<FrmFileAccess>::system().discard(); }

}  // namespace app
