// The group, file and directory lists of the main window: filling the file
// lists, their double clicks, and dragging a file onto the group list.
#pragma once

namespace forms {
class Control;
}

namespace app {

// Clears a list box through its window; other controls are left alone.
void ClearListControl(forms::Control& control);
// The current directory in the label, its bitmap files and its
// subdirectories and drives in the two lists.
void RefreshFileLists();

void GroupListDoubleClick();
void FileListDoubleClick();
// Starts dragging the selected file with the directory list's picture.
void FileListMouseDown();
// The dragged file's picture: the group list's while over it, the directory list's elsewhere.
void GroupListDragOver(short state);
void GroupListDragDrop();
// A double click on a drive line ([-x-]) or a directory line ([name]).
void DirListDoubleClick();

}  // namespace app
