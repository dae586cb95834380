// List boxes: the plain list, and the file and directory lists over the drives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/item_list.h"

namespace forms {

class ListBox : public ItemList {
 public:
  ListBox(Form* form, std::string name, int index, Control* container);
  Prop<int> TopIndex;
  void setList(int index, const std::string& text);

 protected:
  WindowSpec windowSpec() const override;
  void notify(WORD code) override;
  void selectionSet() override { fire(Click); }
};

// The files of a directory that match a pattern, as the system lists them.
class FileListBox : public ListBox {
 public:
  FileListBox(Form* form, std::string name, int index, Control* container);
  Prop<std::string> Path;      // a DOS directory; setting it lists it (PathChange)
  Prop<std::string> Pattern;   // "*.*" by default; setting it lists again (PatternChange)
  Prop<std::string> FileName;  // the selected file's name
  std::function<void()> PathChange, PatternChange;
  void Refresh();

 protected:
  void windowCreated() override;

 private:
  std::string path_;
  std::string pattern_ = "*.*";
};

// The directory path from the root down to the current directory, then its subdirectories.
class DirListBox : public ListBox {
 public:
  DirListBox(Form* form, std::string name, int index, Control* container);
  // A DOS directory, or a drive ("a:") for that drive's current directory.
  // Fails with the run-time error of a drive that is not ready or a missing path.
  Prop<std::string> Path;
  // The directory of line `index`.
  std::string DirPath(int index) const;

 protected:
  void windowCreated() override;
  void notify(WORD code) override;

 private:
  // The lower-case DOS directory a Path value names; raises as setting Path does.
  static std::string resolve(const std::string& path);
  void moveTo(const std::string& resolved);
  void fill();
  std::string path_;
  std::vector<std::string> paths_;
};

}  // namespace forms
