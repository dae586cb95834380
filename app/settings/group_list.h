// The group list: its lines in frmMain.lstGroupList, its ".glt" file, and the
// main window's caption that names it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Entry k of a file (k from 1) at index k - 1; used only while loading and saving.
extern std::vector<std::string> EntryModes;
extern std::vector<std::string> EntryPaths;
// Entries read by the last load.
extern std::int16_t EntryCount;
// The selection read from a file's header, or taken before saving.
extern std::int16_t SavedListIndex;
// The list differs from its file.
extern bool ListModified;
// The list's file in lower case; "" for a new list.
extern std::string CurListPath;
extern std::string CurListName;
// The list's file as the full path it named when the list was bound to it, in
// lower case: saving compares it, however either path was written.
extern std::string CurListFullPath;
// The file to load or save, and its file name part (from the file dialog or the settings).
extern std::string DlgPath;
extern std::string DlgFileName;

// Back to the state of a program just started.
void ResetGroupListState();

// Reads DlgPath into the list; a file that is not a group list is refused.
void LoadGroupList();
// Writes the list to DlgPath (".glt" added to a name without a "."), asking
// before it replaces another existing file.
void SaveGroupList();
// Empties the list and forgets its file.
void NewGroupList();
// Adds `path` with the display mode MainIndicateType before the selected
// entry, or at the end when the last entry or none is selected.
void AddGroupEntry(std::string_view path);
// Removes the entry at `index` and selects the one now there, or the one before.
void RemoveGroupEntry(int index);

// List box -> EntryModes, EntryPaths, SavedListIndex.
void CollectEntries();
// EntryModes, EntryPaths, EntryCount, SavedListIndex -> list box.
void FillGroupList();

// The main window's caption by EnvCaptionTitleIndicate: the list's file name,
// the selected wallpaper or the program's name alone.
void UpdateMainCaption();

}  // namespace app
