/*
 * Defines the state shared by loading, saving, editing and the caption. The reset clears these
 * variables only; the list box and the caption keep what they show.
 */
#include "app/settings/group_list.h"

namespace app {

std::vector<std::string> EntryModes;
std::vector<std::string> EntryPaths;
std::int16_t EntryCount = 0;
std::int16_t SavedListIndex = 0;
bool ListModified = false;
std::string CurListPath;
std::string CurListName;
std::string CurListFullPath;
std::string DlgPath;
std::string DlgFileName;

void ResetGroupListState() {
  EntryModes.clear();
  EntryPaths.clear();
  EntryCount = 0;
  SavedListIndex = 0;
  ListModified = false;
  CurListPath.clear();
  CurListName.clear();
  CurListFullPath.clear();
  DlgPath.clear();
  DlgFileName.clear();
}

}  // namespace app
