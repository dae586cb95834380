// Loading and saving the group list file: a header "TESSIVOW,<selection>",
// then one "<mode>,<path>" line per entry, every line ended by CR LF.
#include <string>

#include "app/dialogs/preview.h"
#include "app/mainwindow/frm_main.h"
#include "app/settings/app_constants.h"
#include "app/settings/app_messages.h"
#include "app/settings/comma_fields.h"
#include "app/settings/display_modes.h"
#include "app/settings/file_search.h"
#include "app/settings/group_entry.h"
#include "app/settings/group_list.h"
#include "app/settings/path_text.h"
#include "forms/conversions.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/statements.h"
#include "platform/text/cp932.h"
#include "platform/user/messages/messages.h"

namespace app {

namespace {

constexpr const char* FileSignature = "TESSIVOW";
constexpr const char* DefaultExtension = ".glt";
constexpr int LinesRead = GroupListMax + 2;

void showFileError(const forms::RuntimeError& error) { AppMsgBox(error.text(), forms::vbCritical); }

void setPointer(int pointer) { forms::Screen().MousePointer = pointer; }

// The file `path` names, resolved against the current directories as they are
// now; the path itself when it cannot be resolved.
std::string fullPathOf(const std::string& path) {
  std::string full = path;
  forms::resumeNext([&] { full = forms::FullPath(path); });
  return forms::LCase(full);
}

// The list is now the file DlgPath.
void bindToFile() {
  CurListPath = forms::LCase(DlgPath);
  CurListName = forms::LCase(DlgFileName);
  CurListFullPath = fullPathOf(DlgPath);
  frmMain().lblGroupListNameField.Caption = CurListPath;
  UpdateMainCaption();
  UpdatePreview();
  setPointer(forms::vbDefault);
  ListModified = false;
}

void closeQuietly(int fileNumber) {
  forms::resumeNext([&] { forms::Close(fileNumber); });
}

// A mode text never holds "," (it ends the field), so "]", which would end
// the mark early, is shown as "," in the mark and read back from it.
std::string replaced(std::string_view s, char from, char to) {
  std::vector<std::string> pieces = text::split(s, from);
  std::string out = pieces.empty() ? std::string() : pieces.front();
  for (std::size_t k = 1; k < pieces.size(); ++k) out += std::string(1, to) + pieces[k];
  return out;
}

// A file that is not a group list: the list stays as it was.
void refuseFile(int fileNumber) {
  EntryCount = 0;
  setPointer(forms::vbDefault);
  AppMsgBox("選択したファイルを読むことができません. ", forms::vbQuestion);
  closeQuietly(fileNumber);
}

// Half a character at the end of the line, or of a field once its blanks are
// gone, or a zero byte, where a list line would end: a save would write a line
// that no load reads back.
bool writtenByNoProgram(const std::string& line, const CommaFields& fields) {
  return line.find('\0') != std::string::npos || text::endsInLeadByte(line) ||
         text::endsInLeadByte(forms::Trim(fields.first)) || text::endsInLeadByte(forms::Trim(fields.second));
}

}  // namespace

void LoadGroupList() {
  int file = forms::FreeFile();
  if (!forms::onError([&] { forms::OpenInput(DlgPath, file); }, showFileError)) return;
  setPointer(forms::vbHourglass);
  EntryCount = 0;
  EntryModes.clear();
  EntryPaths.clear();
  // A read that fails ends the reading; what was read is kept.
  std::string line;
  for (int i = 1; i <= LinesRead && !forms::Eof(file); ++i) {
    // A line past the longest a text line holds: no program wrote this file.
    bool tooLong = false;
    if (!forms::onError([&] { line = forms::LineInput(file); },
                        [&](const forms::RuntimeError& e) { tooLong = e.number() == forms::rt::OutOfMemory; })) {
      if (!tooLong) break;
      refuseFile(file);
      return;
    }
    CommaFields fields = SplitCommaFields(line);
    if (writtenByNoProgram(line, fields)) {
      refuseFile(file);
      return;
    }
    if (i == 1) {
      // A header whose index is out of range selects nothing.
      SavedListIndex = -1;
      forms::resumeNext([&] { SavedListIndex = forms::CInt(forms::Val(forms::Trim(fields.second))); });
      if (forms::Trim(fields.first) != FileSignature) {
        refuseFile(file);
        return;
      }
    } else if (i <= GroupListMax + 1) {
      EntryModes.push_back(forms::Trim(fields.first));
      EntryPaths.push_back(forms::Trim(fields.second));
      ++EntryCount;
    }
  }
  closeQuietly(file);
  FillGroupList();
  bindToFile();
}

void SaveGroupList() {
  // A "." in a directory's name is not an extension.
  if (forms::InStr(FileNamePart(DlgPath), ".") == 0) {
    DlgPath += DefaultExtension;
    DlgFileName += DefaultExtension;
  }
  // The file itself decides: a file of the same name in another directory is
  // another list and is not replaced without the question, and the list's own
  // file is its own however either path was written.
  if (CurListFullPath != fullPathOf(DlgPath) && FileFound(DlgPath)) {
    std::string question = "'" + forms::Trim(DlgFileName) + "'" + "\n" + "このファイル名はすでに存在します" + "\n\n" +
                           "上書きしますか？";
    if (AppMsgBox(question, forms::vbYesNoCancel + forms::vbQuestion) != forms::vbYes) return;
  }
  CollectEntries();
  int file = forms::FreeFile();
  if (!forms::onError([&] { forms::OpenOutput(DlgPath, file); }, showFileError)) return;
  setPointer(forms::vbHourglass);
  // The old file is replaced only when the whole new one is written: a write
  // that fails discards the new one when the file is closed.
  bool written = forms::onError(
      [&] {
        forms::Print(file, std::string(FileSignature) + "," + std::to_string(SavedListIndex));
        for (std::size_t k = 0; k < EntryModes.size(); ++k)
          forms::Print(file, forms::Trim(EntryModes[k]) + "," + forms::Trim(EntryPaths[k]));
        forms::Close(file);
      },
      [&](const forms::RuntimeError& error) {
        closeQuietly(file);
        setPointer(forms::vbDefault);
        showFileError(error);
      });
  if (written) bindToFile();
}

void CollectEntries() {
  FrmMain& main = frmMain();
  SavedListIndex = static_cast<std::int16_t>(main.lstGroupList.ListIndex);
  int count = main.lstGroupList.ListCount;
  EntryModes.assign(static_cast<std::size_t>(count), "");
  EntryPaths.assign(static_cast<std::size_t>(count), "");
  for (int k = 0; k < count; ++k) {
    GroupEntry entry = ParseEntry(main.lstGroupList.List(k));
    if (const DisplayMode* mode = DisplayModeOfMark(entry.mark)) EntryModes[k] = std::to_string(mode->value);
    // The mark of a value of no mode ("[7]", FillGroupList): the text between its brackets.
    else if (entry.mark.size() >= 2 && entry.mark.front() == '[')
      EntryModes[k] = replaced(entry.mark.substr(1, entry.mark.size() - 2), ',', ']');
    EntryPaths[k] = entry.path;
  }
}

void FillGroupList() {
  forms::ListBox& list = frmMain().lstGroupList;
  // Filled with its redraw off: painted once when whole, not once an entry.
  SendMessage(list.hWnd(), WM_SETREDRAW, FALSE, 0);
  list.Clear();
  for (int j = 0; j < EntryCount; ++j) {
    double mode = forms::Val(EntryModes[j]);
    std::string path = forms::Trim(EntryPaths[j]);
    // A value of no mode (an edited file) is its own mark, so that a save
    // writes it back; a "]" in it, which would end the mark early,
    // shows as ",", which no mode text holds.
    const bool modeValue = mode >= IndicateCenter && mode <= IndicateSpan && mode == static_cast<int>(mode);
    const DisplayMode* known = modeValue ? FindDisplayMode(static_cast<std::int16_t>(mode)) : nullptr;
    std::string line = known ? EntryLine(known->value, path) : "[" + replaced(EntryModes[j], ']', ',') + "]" + path;
    list.AddItem(line);
  }
  SendMessage(list.hWnd(), WM_SETREDRAW, TRUE, 0);
  forms::resumeNext([&] { list.ListIndex = SavedListIndex; });
}

}  // namespace app
