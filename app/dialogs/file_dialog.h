// The program's file dialog as its callers use it: the purpose is set in
// FileDlgMode before it is loaded, and the confirmed path comes back in
// DlgPath and DlgFileName (group_list.h) after the mode's action has run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/text_box.h"

namespace app {

// Purposes of the file dialog.
inline constexpr std::int16_t FileDlgOpenList = 10;
inline constexpr std::int16_t FileDlgSaveList = 11;
inline constexpr std::int16_t FileDlgStartupList = 20;
inline constexpr std::int16_t FileDlgStartSound = 30;
inline constexpr std::int16_t FileDlgChangeSound = 31;
inline constexpr std::int16_t FileDlgEndSound = 32;
inline constexpr std::int16_t FileDlgPaintTool = 33;

// The purpose of the current (or last) file dialog.
extern std::int16_t FileDlgMode;

struct FileType {
  const char* name;     // the line of the file-type list
  const char* pattern;  // what it lists
};

// The caption of the dialog in `mode`; "" for a mode without one.
std::string FileDialogCaption(std::int16_t mode);
// The file types offered in `mode`, in list order.
std::vector<FileType> FileDialogTypes(std::int16_t mode);

// Sets FileDlgMode, loads the dialog, centres it over the main window,
// captions it and shows it modally.
void ShowFileDialog(std::int16_t mode);
// The file dialog for opening or saving a group list, with the main window
// out of the topmost state while it is up.
void ShowOpenListDialog();
void ShowSaveListDialog();

// Puts DlgPath into `target` when the directory search for it finds the file
// DlgFileName names; a name with wildcards, a missing file or any error
// leaves `target` as it was.
void AcceptPickedFile(forms::TextBox& target);

}  // namespace app
