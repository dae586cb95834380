// The commands of the main window's menus; the tool-bar buttons run the same.
#pragma once

#include <cstdint>

namespace app {

// The title and the preview after the selection or the list changed.
void RefreshCaptionAndPreview();

// Opening the menus: the Enabled states of their items.
void FileMenuOpening();
void IndicateMenuOpening();

// Asks to save a changed list and, after Yes, shows the save dialog; false
// when the user cancels the question or the save, or the save fails. True at
// once for an unchanged list.
bool OfferToSaveChanges();

// The group list file.
void NewListCommand();
void OpenListCommand();
void SaveListCommand();
// Entries.
void AddFileCommand();
void DeleteEntryCommand();
void AddAllFilesCommand();
// Runs the configured paint program on the selected picture.
void EditWallpaperCommand();
void ExitCommand();

// The display mode for new entries and for files taken from the file list
// (IndicateCenter...).
void DisplayModeCommand(std::int16_t mode);
// Check marks and option bars from a mode; any other value changes nothing.
void ShowIndicateType(std::int16_t mode);
// The mode the menu's check shows; IndicateTile when none is checked.
std::int16_t CheckedIndicateType();

void PreviewWindowCommand();
void ToolBarItemCommand();
void HelpContentsCommand();
void HelpSearchCommand();

}  // namespace app
