/*
 * Carries property settings, property reads and events between the program and a control library
 * that knows the control only by a handle and by positions in its model's lists. Access by name is
 * turned into a list position, then setProperty or getProperty works on the instance data, on
 * messages to the library's control procedure, or on both, as the property's flags say. Standard
 * properties take another path: with a window they go to the library, and what it passes back
 * reaches defaultProc and applyStandard. The model is fetched on first use, and the lists,
 * instance data and window all depend on it. Events come the other way, through fireEvent, to
 * handlers stored by lower-case name.
 */
#include "forms/custom/custom_control.h"

#include <array>
#include <cstring>

#include "forms/form.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "forms/twips.h"
#include "platform/text/cp932.h"
#include "platform/user/controls/classic_paint.h"
#include "platform/user/messages/messages.h"
#include "platform/user/painting/paint.h"

namespace forms {
namespace {

// Names of the standard properties by number.
constexpr std::array<const char*, 26> kStandardNames{
    "Name",     "Index",      "hWnd",           "BackColor",     "ForeColor",    "Left",     "Top",
    "Width",    "Height",     "Enabled",        "Visible",       "MousePointer", "Caption",  "FontName",
    "FontBold", "FontItalic", "FontStrikethru", "FontUnderline", "FontSize",     "TabIndex", "Parent",
    "DragMode", "DragIcon",   "BorderStyle",    "TabStop",       "Tag"};

// Indexed by standard event number, so the order of the entries must not change.
constexpr std::array<const char*, 12> kStandardEvents{"Click",     "DblClick",  "DragDrop",  "DragOver",
                                                      "GotFocus",  "KeyDown",   "KeyPress",  "KeyUp",
                                                      "LostFocus", "MouseDown", "MouseMove", "MouseUp"};

// These standard properties travel as character pointers when set and as host string handles when
// read; the others are plain numbers.
bool isTextStandard(int n) {
  return n == IPROP_STD_NAME || n == IPROP_STD_CAPTION || n == IPROP_STD_FONTNAME || n == IPROP_STD_TAG;
}

// Basic's True is -1, with all bits set, not 1.
std::int32_t truth(bool b) { return b ? -1 : 0; }

}  // namespace

// The reference leads straight to the library's variable, so assigning to it changes what the
// library sees. Another parameter type raises a type mismatch, and an index out of range throws
// from at().
std::int16_t& EventArgs::integer(int i) {
  if (type(i) != ET_I2) raise(rt::TypeMismatch);
  return *static_cast<std::int16_t*>(places_.at(static_cast<std::size_t>(i)));
}

std::int32_t& EventArgs::longValue(int i) {
  if (type(i) != ET_I4) raise(rt::TypeMismatch);
  return *static_cast<std::int32_t*>(places_.at(static_cast<std::size_t>(i)));
}

// Gives the handler's working copy; fireEvent stores it back into the host string once the handler
// has returned.
std::string& EventArgs::text(int i) {
  if (type(i) != ET_SD) raise(rt::TypeMismatch);
  return texts_.at(i);
}

// No model is looked up here, because ClassName is filled in only after construction.
CustomControl::CustomControl(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container) {
  s_.backColor = RGB(192, 192, 192);
}

// The window goes first, while this class's windowProc is still the active override and the handle
// is still registered, so messages sent during destruction can reach the library with a valid
// handle.
CustomControl::~CustomControl() {
  destroyWindow();
  ControlHost::system().forgetControl(*this);
}

HCTL CustomControl::hctl() { return ControlHost::system().handleOf(*this); }

// Looks the model up once; later changes to ClassName have no effect. If modelFor raises, model_
// stays null and the next call tries again. model_ must be set before initialiseData runs, since
// that walks the model's property list.
const RegisteredModel& CustomControl::ensureModel() {
  if (!model_) {
    model_ = &ControlHost::system().modelFor(ClassName);
    initialiseData();
  }
  return *model_;
}

// Starts from zeroed bytes and then stores the declared defaults. Picture and string properties
// stay 0, because their data holds handles that must come from the host, not plain values.
void CustomControl::initialiseData() {
  data_.assign(model_->model->cbCtlExtra, 0);
  for (int i = 0;; ++i) {
    LISTENTRY e = propertyEntry(i);
    if (e == 0) break;
    const PROPINFO* p = record(i);
    if (p && (p->fl & PF_fSetData) && (p->fl & PF_datatype) != DT_PICTURE && (p->fl & PF_datatype) != DT_HSZ)
      writeData(*p, p->dataDefault);
  }
}

// The list ends with a 0 entry and carries no length, so each earlier entry is checked before the
// requested one is read. With two entries, index 5 stops at list[2] and gives 0. Without a model
// the result is also 0, so loops over the list end at once.
LISTENTRY CustomControl::propertyEntry(int index) const {
  const LISTENTRY* list = model_ ? model_->model->npproplist : nullptr;
  if (!list || index < 0) return 0;
  for (int i = 0; i < index; ++i) {
    if (list[i] == 0) return 0;
  }
  return list[index];
}

// Null means either the end of the list or a standard property, so loops must test propertyEntry
// for the end and treat a null record as one to skip.
const PROPINFO* CustomControl::record(int index) const {
  LISTENTRY e = propertyEntry(index);
  if (e == 0 || isStandardEntry(e)) return nullptr;
  return reinterpret_cast<const PROPINFO*>(e);
}

// Compares without regard to case, taking standard names from the table and others from their
// records. Gives -1 when the name is not in this model's list, even if it is a standard name.
int CustomControl::propertyIndex(std::string_view property) const {
  for (int i = 0;; ++i) {
    LISTENTRY e = propertyEntry(i);
    if (e == 0) return -1;
    const char* name = isStandardEntry(e) ? (standardNumber(e) < static_cast<int>(kStandardNames.size())
                                                 ? kStandardNames[static_cast<std::size_t>(standardNumber(e))]
                                                 : nullptr)
                                          : reinterpret_cast<const PROPINFO*>(e)->npszName;
    if (name && text::equalsIgnoreCase(name, property)) return i;
  }
}

// Longs and string handles take 4 bytes, other types the low 2. A write that would pass the end of
// the data is dropped: with 10 bytes of data, a long at offset 8 would need 12. memcpy is used
// because the offset need not be aligned.
void CustomControl::writeData(const PROPINFO& p, std::intptr_t value) {
  std::uint8_t* place = data_.data() + p.offsetData;
  std::size_t size = (p.fl & PF_datatype) == DT_LONG || (p.fl & PF_datatype) == DT_HSZ ? 4 : 2;
  if (p.offsetData + size > data_.size()) return;
  if (size == 4) {
    auto v = static_cast<std::int32_t>(value);
    std::memcpy(place, &v, 4);
  } else {
    auto v = static_cast<std::int16_t>(value);
    std::memcpy(place, &v, 2);
  }
}

// Uses the same widths as writeData and gives 0 for a place outside the data. Two-byte values are
// sign-extended, except picture handles: stored bits 0xC000 come back as 49152, not -16384, so the
// handle still matches the host's.
std::int32_t CustomControl::readData(const PROPINFO& p) const {
  const std::uint8_t* place = data_.data() + p.offsetData;
  DWORD type = p.fl & PF_datatype;
  if (type == DT_LONG || type == DT_HSZ) {
    if (p.offsetData + 4u > data_.size()) return 0;
    std::int32_t v;
    std::memcpy(&v, place, 4);
    return v;
  }
  if (p.offsetData + 2u > data_.size()) return 0;
  std::int16_t v;
  std::memcpy(&v, place, 2);
  return type == DT_PICTURE ? static_cast<std::uint16_t>(v) : v;
}

// Calls the library's procedure directly. Without a window it reports success, so checks pass and
// a value being read keeps what the caller put there.
ERR CustomControl::sendToControl(UINT msg, WPARAM wp, LPARAM lp) {
  if (!hwnd_) {
    // Before the window exists the host applies settings itself.
    return 0;
  }
  return static_cast<ERR>(model_->model->pctlproc(hctl(), hwnd_, msg, wp, lp));
}

// Returns 0 or an error number and does not raise for a refused value; setByName turns the number
// into a run-time error. Text is copied into captionBuffer_, which the next text setting
// overwrites, so the pointer handed to the control is good only for this call.
ERR CustomControl::setProperty(int index, std::intptr_t value) {
  ensureModel();
  LISTENTRY e = propertyEntry(index);
  if (e == 0) return rt::InvalidPropertyValue;
  if (isStandardEntry(e)) {
    int standard = standardNumber(e);
    std::string text;
    if (isTextStandard(standard)) {
      // The control may cut the text in the host's own buffer.
      captionBuffer_ = value ? reinterpret_cast<const char*>(value) : "";
      captionBuffer_.push_back('\0');
      value = reinterpret_cast<std::intptr_t>(captionBuffer_.data());
    }
    // Without a window sendToControl would drop the setting, so it is applied here directly.
    if (!hwnd_) {
      applyStandard(standard, value);
      return 0;
    }
    return sendToControl(VBM_SETPROPERTY, static_cast<WPARAM>(index), value);
  }
  const PROPINFO& p = *reinterpret_cast<const PROPINFO*>(e);
  DWORD type = p.fl & PF_datatype;
  if (type == DT_HSZ && value) {
    captionBuffer_ = reinterpret_cast<const char*>(value);
    captionBuffer_.push_back('\0');
    value = reinterpret_cast<std::intptr_t>(captionBuffer_.data());
  }
  // The check comes before any data is touched, so a refusal here needs nothing undone.
  if (p.fl & PF_fSetCheck) {
    ERR err = sendToControl(VBM_CHECKPROPERTY, static_cast<WPARAM>(index), value);
    if (err) return err;
  }
  // The old value is kept, and its handle not yet released, so that a refusal of VBM_SETPROPERTY
  // can put it back.
  std::int32_t old = (p.fl & PF_fSetData) ? readData(p) : 0;
  if (p.fl & PF_fSetData) {
    if (type == DT_PICTURE) {
      // The property takes a hold of its own, so the caller may release its handle as soon as the
      // setting is done.
      HPIC held = ControlHost::system().holdPicture(ControlHost::system().picture(static_cast<HPIC>(value)));
      writeData(p, held);
    } else if (type == DT_HSZ) {
      writeData(p, ControlHost::system().createString(reinterpret_cast<const char*>(value)));
    } else {
      writeData(p, value);
    }
  }
  // The data already holds the new value when this message arrives, so the control can read it
  // from there.
  if (p.fl & PF_fSetMsg) {
    ERR err = sendToControl(VBM_SETPROPERTY, static_cast<WPARAM>(index), value);
    if (err) {
      // Undoes the setting: the handle just stored is given up first, while readData can still
      // find it, and then the old value is written back.
      if (p.fl & PF_fSetData) {
        if (type == DT_PICTURE) ControlHost::system().releasePicture(static_cast<HPIC>(readData(p)));
        if (type == DT_HSZ) ControlHost::system().destroyString(static_cast<HLSTR>(readData(p)));
        writeData(p, old);
      }
      return err;
    }
  }
  // Only now is the old handle given up. When the same picture is set again, its holds go from one
  // to two and back to one, never through zero.
  if (p.fl & PF_fSetData) {
    if (type == DT_PICTURE) ControlHost::system().releasePicture(static_cast<HPIC>(old));
    if (type == DT_HSZ) ControlHost::system().destroyString(static_cast<HLSTR>(old));
  }
  return 0;
}

// Reached from setProperty while there is no window and from defaultProc when the library passes a
// setting on. Text values must be zero-terminated; a null pointer counts as empty text.
void CustomControl::applyStandard(int standard, std::intptr_t value) {
  auto text = [&] { return value ? std::string(reinterpret_cast<const char*>(value)) : std::string(); };
  switch (standard) {
    case IPROP_STD_BACKCOLOR: BackColor = static_cast<COLORREF>(value); break;
    case IPROP_STD_FORECOLOR: ForeColor = static_cast<COLORREF>(value); break;
    case IPROP_STD_LEFT: Control::Left = static_cast<int>(value); break;
    case IPROP_STD_TOP: Control::Top = static_cast<int>(value); break;
    case IPROP_STD_WIDTH: Control::Width = static_cast<int>(value); break;
    case IPROP_STD_HEIGHT: Control::Height = static_cast<int>(value); break;
    case IPROP_STD_ENABLED: Enabled = value != 0; break;
    case IPROP_STD_VISIBLE: Visible = value != 0; break;
    case IPROP_STD_MOUSEPOINTER: MousePointer = static_cast<int>(value); break;
    // The qualified call skips this class's writeCaption, which would send the caption to the
    // control again and loop.
    case IPROP_STD_CAPTION: Control::writeCaption(text()); break;
    case IPROP_STD_FONTNAME: FontName = text(); break;
    case IPROP_STD_FONTBOLD: FontBold = value != 0; break;
    case IPROP_STD_FONTITALIC: FontItalic = value != 0; break;
    case IPROP_STD_FONTSTRIKE: FontStrikethru = value != 0; break;
    case IPROP_STD_FONTUNDER: FontUnderline = value != 0; break;
    case IPROP_STD_FONTSIZE: FontSize = static_cast<double>(value); break;
    case IPROP_STD_TABINDEX: TabIndex = static_cast<int>(value); break;
    case IPROP_STD_DRAGMODE: DragMode = static_cast<int>(value); break;
    case IPROP_STD_DRAGICON: DragIcon = ControlHost::system().picture(static_cast<HPIC>(value)); break;
    case IPROP_STD_TABSTOP: TabStop = value != 0; break;
    case IPROP_STD_TAG: Tag = text(); break;
    default: break;  // name, index, window, parent and the rest are the host's own
  }
}

// For text properties isText is set, the text goes into textValue and the result is 0. Other
// values are returned as numbers; a font size loses its fraction, so 8.25 reads as 8.
std::intptr_t CustomControl::standardValue(int standard, bool& isText, std::string& textValue) {
  isText = isTextStandard(standard);
  switch (standard) {
    case IPROP_STD_NAME: textValue = name(); return 0;
    case IPROP_STD_INDEX: return index();
    case IPROP_STD_HWND: return hwnd_;
    case IPROP_STD_BACKCOLOR: return static_cast<std::int32_t>(s_.backColor);
    case IPROP_STD_FORECOLOR: return static_cast<std::int32_t>(s_.foreColor);
    case IPROP_STD_LEFT: return Control::Left.get();
    case IPROP_STD_TOP: return Control::Top.get();
    case IPROP_STD_WIDTH: return Control::Width.get();
    case IPROP_STD_HEIGHT: return Control::Height.get();
    case IPROP_STD_ENABLED: return truth(s_.enabled);
    case IPROP_STD_VISIBLE: return truth(s_.visible);
    case IPROP_STD_MOUSEPOINTER: return s_.mousePointer;
    case IPROP_STD_CAPTION: textValue = readCaption(); return 0;
    case IPROP_STD_FONTNAME: textValue = s_.font.name; return 0;
    case IPROP_STD_FONTBOLD: return truth(s_.font.bold);
    case IPROP_STD_FONTITALIC: return truth(s_.font.italic);
    case IPROP_STD_FONTSTRIKE: return truth(s_.font.strikethru);
    case IPROP_STD_FONTUNDER: return truth(s_.font.underline);
    case IPROP_STD_FONTSIZE: return static_cast<std::int32_t>(s_.font.size);
    case IPROP_STD_TABINDEX: return s_.tabIndex;
    case IPROP_STD_PARENT: return form().hWnd();
    case IPROP_STD_DRAGMODE: return s_.dragMode;
    case IPROP_STD_TABSTOP: return truth(s_.tabStop);
    case IPROP_STD_TAG: textValue = s_.tag; return 0;
    default: return 0;
  }
}

// The caller's place must fit the type: 4 bytes for standard properties, longs and strings, 2 for
// the rest. A text arrives as a newly created host string that the caller must destroy.
ERR CustomControl::getProperty(int index, void* place) {
  ensureModel();
  LISTENTRY e = propertyEntry(index);
  if (e == 0 || !place) return rt::InvalidPropertyValue;
  if (isStandardEntry(e)) {
    bool isText = false;
    std::string textValue;
    std::intptr_t v = standardValue(standardNumber(e), isText, textValue);
    if (isText) {
      HLSTR h = ControlHost::system().createString(textValue);
      std::memcpy(place, &h, sizeof h);
    } else {
      auto v32 = static_cast<std::int32_t>(v);
      std::memcpy(place, &v32, sizeof v32);
    }
    return 0;
  }
  const PROPINFO& p = *reinterpret_cast<const PROPINFO*>(e);
  DWORD type = p.fl & PF_datatype;
  std::int32_t value = 0;
  if (p.fl & PF_fGetData) {
    value = readData(p);
  } else {
    ERR err = sendToControl(VBM_GETPROPERTY, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&value));
    if (err) return err;
  }
  if (type == DT_HSZ) {
    std::string* s = (p.fl & PF_fGetData) ? ControlHost::system().string(static_cast<HLSTR>(value)) : nullptr;
    // A fresh copy is made, so destroying the result leaves the property's own string alone.
    HLSTR h = ControlHost::system().createString(s ? *s : std::string());
    std::memcpy(place, &h, sizeof h);
  } else if (type == DT_LONG) {
    std::memcpy(place, &value, 4);
  } else {
    auto v16 = static_cast<std::int16_t>(value);
    std::memcpy(place, &v16, 2);
  }
  return 0;
}

// Raises both for an unknown name and for any error setProperty reports, so a normal return means
// the value was accepted.
ERR CustomControl::setByName(std::string_view property, std::intptr_t value) {
  ensureModel();
  int index = propertyIndex(property);
  if (index < 0) raise(rt::InvalidPropertyValue);
  ERR err = setProperty(index, value);
  if (err) raise(err);
  return 0;
}

void CustomControl::set(std::string_view property, std::int32_t value) { setByName(property, value); }

void CustomControl::set(std::string_view property, const std::string& value) {
  setByName(property, reinterpret_cast<std::intptr_t>(value.c_str()));
}

void CustomControl::set(std::string_view property, const Picture& picture) {
  ControlHost& host = ControlHost::system();
  // The program's copy is held only while the property is being set.
  HPIC hpic = host.holdPicture(picture);
  // Releases the hold on every way out, including when setByName raises.
  struct Release {
    HPIC h;
    ~Release() { ControlHost::system().releasePicture(h); }
  } release{hpic};
  setByName(property, hpic);
}

// Also tells the caller the type, with standard properties reported as text or long. A DT_HSZ
// result is a string handle the caller now owns.
std::intptr_t CustomControl::getRaw(std::string_view property, DWORD& type) {
  ensureModel();
  int index = propertyIndex(property);
  if (index < 0) raise(rt::InvalidPropertyValue);
  const PROPINFO* p = record(index);
  type = p ? (p->fl & PF_datatype) : (isTextStandard(standardNumber(propertyEntry(index))) ? DT_HSZ : DT_LONG);
  std::int32_t place = 0;
  ERR err = getProperty(index, &place);
  if (err) raise(err);
  // Only 2 bytes were written into the zeroed place, so the sign must be restored: -1 arrives as
  // 65535 and the cast makes it -1 again.
  if (type == DT_SHORT || type == DT_BOOL) return static_cast<std::int16_t>(place & 0xFFFF);
  if (type == DT_PICTURE) return static_cast<std::uint16_t>(place & 0xFFFF);
  return place;
}

std::int32_t CustomControl::getNumber(std::string_view property) {
  DWORD type = 0;
  std::intptr_t v = getRaw(property, type);
  if (type == DT_HSZ) {
    // The string made for this read is destroyed before raising, or it would stay in the host's
    // table.
    ControlHost::system().destroyString(static_cast<HLSTR>(v));
    raise(rt::TypeMismatch);
  }
  return static_cast<std::int32_t>(v);
}

// Numbers are given as decimal text. The string is copied out before its handle is destroyed.
std::string CustomControl::getText(std::string_view property) {
  DWORD type = 0;
  std::intptr_t v = getRaw(property, type);
  if (type != DT_HSZ) return std::to_string(v);
  std::string* s = ControlHost::system().string(static_cast<HLSTR>(v));
  std::string result = s ? *s : std::string();
  ControlHost::system().destroyString(static_cast<HLSTR>(v));
  return result;
}

Picture CustomControl::getPicture(std::string_view property) {
  DWORD type = 0;
  std::intptr_t v = getRaw(property, type);
  if (type != DT_PICTURE) raise(rt::TypeMismatch);
  return ControlHost::system().picture(static_cast<HPIC>(v));
}

// A second handler for the same event replaces the first.
void CustomControl::on(std::string_view event, CustomEventHandler handler) {
  handlers_[text::toLower(event)] = std::move(handler);
}

// Does nothing at design time. An index at or past the list's closing 0 is an error, while an
// event without a handler is not: it returns 0 and leaves the parameter block unread.
ERR CustomControl::fireEvent(int index, void* params) {
  ensureModel();
  if (Program::system().designMode()) return 0;
  const LISTENTRY* list = model_->model->npeventlist;
  if (!list || index < 0) return rt::InvalidProcedureCall;
  for (int i = 0; i < index; ++i) {
    if (list[i] == 0) return rt::InvalidProcedureCall;
  }
  LISTENTRY e = list[index];
  if (e == 0) return rt::InvalidProcedureCall;
  if (isStandardEntry(e)) {
    fireStandardEvent(standardNumber(e), params);
    return 0;
  }
  const EVENTINFO& info = *reinterpret_cast<const EVENTINFO*>(e);
  auto it = handlers_.find(text::toLower(info.npszName));
  if (it == handlers_.end() || !it->second) return 0;
  EventArgs args;
  auto* slots = static_cast<EVENTSLOT*>(params);
  // With three parameters, parameter 0 is in slots[2] and parameter 2 in slots[0]. When the model
  // gives no type list, each one is taken as a 16-bit integer.
  for (int i = 0; i < info.cParms; ++i) {
    WORD type = info.npParmTypes ? info.npParmTypes[i] : ET_I2;
    // The block holds the last parameter first.
    EVENTSLOT slot = slots[info.cParms - 1 - i];
    args.types_.push_back(type);
    if (type == ET_SD) {
      // The null entry keeps places_ in step with types_, so both are indexed by parameter number.
      args.places_.push_back(nullptr);
      std::string* s = ControlHost::system().string(static_cast<HLSTR>(slot));
      args.texts_[i] = s ? *s : std::string();
    } else {
      // The slot holds the address of the library's variable, which the handler then changes in
      // place.
      args.places_.push_back(reinterpret_cast<void*>(slot));
    }
  }
  // Calls a copy, because the handler may call on() for the same event and so replace the stored
  // function while it is running.
  CustomEventHandler handler = it->second;
  handler(args);
  // Handler changes to texts go back into the library's strings. The handle is looked up again,
  // and a string that no longer exists is skipped.
  for (int i = 0; i < info.cParms; ++i) {
    if (args.types_[static_cast<std::size_t>(i)] != ET_SD) continue;
    if (std::string* s = ControlHost::system().string(static_cast<HLSTR>(slots[info.cParms - 1 - i])))
      *s = args.texts_[i];
  }
  return 0;
}

// Raises the control's own event first, where there is a case for it, then the handler registered
// by name, so a program using both gets two calls. The named handler receives no parameters, even
// for key and mouse events.
void CustomControl::fireStandardEvent(int standard, void* params) {
  auto* slots = static_cast<EVENTSLOT*>(params);
  switch (standard) {
    case IEVENT_STD_CLICK: fire(Click); break;
    case IEVENT_STD_DBLCLICK: fire(DblClick); break;
    case IEVENT_STD_GOTFOCUS: fire(GotFocus); break;
    case IEVENT_STD_LOSTFOCUS: fire(LostFocus); break;
    case IEVENT_STD_KEYPRESS:
      if (KeyPress && slots) KeyPress(*reinterpret_cast<std::int16_t*>(slots[0]));
      break;
    default: break;
  }
  auto it = handlers_.find(text::toLower(kStandardEvents[static_cast<std::size_t>(standard) % kStandardEvents.size()]));
  if (it != handlers_.end() && it->second) {
    EventArgs none;
    it->second(none);
  }
}

// Standard settings take effect here, so a library that does not pass VBM_SETPROPERTY on keeps
// them from changing. For record properties there is nothing left to do, as setProperty has
// already stored the data. The 0 returned for VBM_CHECKPROPERTY means the value is accepted.
LRESULT CustomControl::defaultProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case VBM_SETPROPERTY: {
      LISTENTRY e = propertyEntry(wp);
      if (e && isStandardEntry(e)) applyStandard(standardNumber(e), lp);
      return 0;
    }
    case VBM_GETPROPERTY:
    case VBM_CHECKPROPERTY:
    case VBM_MNEMONIC:
    case VBN_DRAWITEM:
    case VBN_COMMAND: return 0;
    default: return Control::windowProc(msg, wp, lp);
  }
}

// Needs the model, which createWindow loads first. The class name pointer refers to the registered
// model's own string.
Control::WindowSpec CustomControl::windowSpec() const {
  const MODEL& m = *model_->model;
  DWORD style = m.flWndStyle | ((m.fl & MODEL_fFocusOk) ? WS_TABSTOP : 0);
  return {model_->windowClass.c_str(), style, 0, false};
}

// The model must be there before the base class creates the window, because windowSpec and
// windowProc use it without a check. Controls marked invisible at run time are still shown at
// design time.
void CustomControl::createWindow() {
  ensureModel();
  setBaseProc(model_->parentProc);
  if ((model_->model->fl & MODEL_fInvisAtRun) && !Program::system().designMode()) s_.visible = false;
  Control::createWindow();
}

bool CustomControl::canFocus() const { return model_ && (model_->model->fl & MODEL_fFocusOk); }

// Claims the key only if the model asks for mnemonics and the caption's access key matches; false
// leaves it to other controls.
bool CustomControl::accessKeyPressed(unsigned char key) {
  if (!model_ || !(model_->model->fl & MODEL_fMnemonic) || key == 0) return false;
  if (user::paint::accessKeyOf(readCaption()) != key) return false;
  sendToControl(VBM_MNEMONIC, key, 0);
  return true;
}

// The library sees each message first and decides what to pass on to the host's default handling.
LRESULT CustomControl::windowProc(UINT msg, WPARAM wp, LPARAM lp) {
  return model_->model->pctlproc(hctl(), hwnd_, msg, wp, lp);
}

LRESULT CustomControl::drawItem(LPARAM lp) { return windowProc(VBN_DRAWITEM, 0, lp); }

LRESULT CustomControl::command(WPARAM wp, LPARAM lp) { return windowProc(VBN_COMMAND, wp, lp); }

// With a window and a Caption in the model's list, the text goes through setProperty so that the
// library can see or refuse it. The new caption is then stored by applyStandard, if the library
// passes the message on.
void CustomControl::writeCaption(const std::string& text) {
  int index = model_ ? propertyIndex("Caption") : -1;
  if (index < 0 || !hwnd_) {
    Control::writeCaption(text);
    return;
  }
  ERR err = setProperty(index, reinterpret_cast<std::intptr_t>(text.c_str()));
  if (err) raise(err);
}

// Standard properties have no record and are left out. The list is empty until the model has been
// loaded.
std::vector<std::string> CustomControl::designProperties() const {
  std::vector<std::string> names;
  for (int i = 0;; ++i) {
    LISTENTRY e = propertyEntry(i);
    if (e == 0) break;
    const PROPINFO* p = record(i);
    if (p && !(p->fl & PF_fNoShow)) names.emplace_back(p->npszName);
  }
  return names;
}

// Values are read through getText, so they may come from the library by message rather than from
// the data. This does not load the model itself: before that, the loop ends at once and nothing is
// returned.
std::vector<std::pair<std::string, std::string>> CustomControl::savedProperties() {
  std::vector<std::pair<std::string, std::string>> saved;
  for (int i = 0;; ++i) {
    LISTENTRY e = propertyEntry(i);
    if (e == 0) break;
    const PROPINFO* p = record(i);
    if (p && (p->fl & PF_fSaveData)) saved.emplace_back(p->npszName, getText(p->npszName));
  }
  return saved;
}

}  // namespace forms
