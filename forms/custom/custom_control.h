// A control of a custom-control library on a form: a window of class
// "Thunder" + its class name, its instance data, its properties by the
// model's lists and its events raised by the library.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/host/control_interface.h"
#include "forms/control.h"
#include "forms/custom/control_host.h"

namespace forms {

// The parameters of a raised event, in declaration order. Integers are the
// library's own variables (by reference); texts are copies written back into
// the host string after the handler.
class EventArgs {
 public:
  int count() const { return static_cast<int>(types_.size()); }
  WORD type(int i) const { return types_.at(static_cast<std::size_t>(i)); }
  std::int16_t& integer(int i);
  std::int32_t& longValue(int i);
  std::string& text(int i);

 private:
  friend class CustomControl;
  std::vector<WORD> types_;
  std::vector<void*> places_;
  std::map<int, std::string> texts_;
};
using CustomEventHandler = std::function<void(EventArgs&)>;

class CustomControl : public Control {
 public:
  CustomControl(Form* form, std::string name, int index, Control* container);
  ~CustomControl() override;

  // The model's class name ("UVEKPushBar"); set before the form is loaded.
  std::string ClassName;

  // Properties by name (standard names such as "BackColor" included). A value
  // the control refuses raises run-time error 380.
  void set(std::string_view property, std::int32_t value);
  void set(std::string_view property, const std::string& text);
  void set(std::string_view property, const Picture& picture);
  std::int32_t getNumber(std::string_view property);
  std::string getText(std::string_view property);
  Picture getPicture(std::string_view property);

  // Handlers of the model's events by name.
  void on(std::string_view event, CustomEventHandler handler);

  // The property and event lists' positions, as the library knows them.
  int propertyIndex(std::string_view property) const;
  ERR setProperty(int index, std::intptr_t value);
  ERR getProperty(int index, void* place);
  ERR fireEvent(int index, void* params);
  // The host's default handling of a message (VBDefControlProc).
  LRESULT defaultProc(UINT msg, WPARAM wp, LPARAM lp);

  HCTL hctl();
  void* instanceData() { return data_.data(); }
  const RegisteredModel& model() const { return *model_; }
  // Design time: the record properties the property window lists (not hidden),
  // and those saved with the form, as name and value text.
  std::vector<std::string> designProperties() const;
  std::vector<std::pair<std::string, std::string>> savedProperties();

  void createWindow() override;
  bool canFocus() const override;
  bool accessKeyPressed(unsigned char key) override;

 protected:
  WindowSpec windowSpec() const override;
  LRESULT windowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  LRESULT drawItem(LPARAM lp) override;
  LRESULT command(WPARAM wp, LPARAM lp) override;
  void writeCaption(const std::string& text) override;

 private:
  const RegisteredModel& ensureModel();
  LISTENTRY propertyEntry(int index) const;
  const PROPINFO* record(int index) const;
  ERR sendToControl(UINT msg, WPARAM wp, LPARAM lp);
  ERR setStandard(int standard, std::intptr_t value);
  std::intptr_t standardValue(int standard, bool& isText, std::string& text);
  void applyStandard(int standard, std::intptr_t value);
  void writeData(const PROPINFO& p, std::intptr_t value);
  std::int32_t readData(const PROPINFO& p) const;
  void initialiseData();
  ERR setByName(std::string_view property, std::intptr_t value);
  std::intptr_t getRaw(std::string_view property, DWORD& type);
  void fireStandardEvent(int standard, void* params);

  const RegisteredModel* model_ = nullptr;
  std::vector<std::uint8_t> data_;
  std::string captionBuffer_;
  std::map<std::string, CustomEventHandler> handlers_;  // by lower-case name
};

}  // namespace forms
