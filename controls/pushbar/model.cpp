/*
 * Describes the control to the host in constant tables: the records tie the control's own
 * properties to fields of ControlData, two lists put properties and events in order, and the model
 * joins them with the control procedure, styles and class names. VBINITCC registers the model, and
 * VBGETMODELINFO hands out the list that holds the same one. PUSHBAR_OPTION_BAR picks the names
 * and the order at compile time. The tables have to stay in step with ControlData and with the
 * indexes in prop.
 */
#include "controls/pushbar/model.h"

#include "controls/pushbar/control_data.h"
#include "controls/pushbar/pushbar_proc.h"
#include "platform/user/controls/button.h"
#include "platform/user/windows/window.h"

namespace pushbar {
namespace {

// The host stores the handle in the field itself, but PF_fSetCheck makes it ask first with
// VBM_CHECKPROPERTY, where checkPicture can refuse.
constexpr DWORD kPictureFlags = DT_PICTURE | PF_fSetData | PF_fGetData | PF_fSetCheck | PF_fSaveData;  // 0x1A20C
// PF_fSetMsg leaves the storing to the control, which gets VBM_SETPROPERTY and can repaint or
// raise Click. Reading needs no message, as the host takes the value from the field.
constexpr DWORD kBoolFlags = DT_BOOL | PF_fSetMsg | PF_fGetData | PF_fSaveData;                        // 0x12404
// Stored by the control as well. PopX and PopY are signed fields, but the delays are unsigned, so
// a Delay of -1 counts as 65535 ms.
constexpr DWORD kIntFlags = DT_SHORT | PF_fSetMsg | PF_fGetData | PF_fSaveData;                        // 0x12402

// The cast would cut an offset above 255 without a word; ControlData has 26 bytes, so its offsets
// fit.
constexpr BYTE at(std::size_t offset) { return static_cast<BYTE>(offset); }

const PROPINFO pictureUp{"PictureUp", kPictureFlags, at(offsetof(ControlData, pictureUp)), 0, 0, nullptr, 0};
const PROPINFO pictureDown{"PictureDown", kPictureFlags, at(offsetof(ControlData, pictureDown)), 0, 0, nullptr, 0};
const PROPINFO pictureEnabled{
    "PictureEnabled", kPictureFlags, at(offsetof(ControlData, pictureEnabled)), 0, 0, nullptr, 0};
const PROPINFO stretch{"Stretch", kBoolFlags, at(offsetof(ControlData, stretch)), 0, 0, nullptr, 0};
const PROPINFO enabledPic{"EnabledPic", kBoolFlags, at(offsetof(ControlData, enabledPic)), 0, 0, nullptr, 0};
const PROPINFO drawFocus{"DrawFocus", kBoolFlags, at(offsetof(ControlData, drawFocus)), 0, 0, nullptr, 0};
// From here on the offsets differ between the libraries, DelayFast being at 16 in the option bar
// and at 14 in the push bar; offsetof follows the layout, so one set of records serves both.
const PROPINFO delayFast{"DelayFast", kIntFlags, at(offsetof(ControlData, delayFast)), 0, 0, nullptr, 0};
const PROPINFO delay{"Delay", kIntFlags, at(offsetof(ControlData, delay)), 0, 0, nullptr, 0};
const PROPINFO parActive{"ParActive", kBoolFlags, at(offsetof(ControlData, parActive)), 0, 0, nullptr, 0};
const PROPINFO popX{"PopX", kIntFlags, at(offsetof(ControlData, popX)), 0, 0, nullptr, 0};
const PROPINFO popY{"PopY", kIntFlags, at(offsetof(ControlData, popY)), 0, 0, nullptr, 0};
// At offset 14 in the option bar, where it is the stored choice, and at 24 in the push bar, where
// setting it raises Click.
const PROPINFO value{"Value", kBoolFlags, at(offsetof(ControlData, value)), 0, 0, nullptr, 0};

// A property's position here, counted from 0, is the index that comes with VBM_SETPROPERTY, and
// standard entries count too: BackColor is 3, Caption 11, PictureUp 23. An entry added or moved
// shifts those after it, so prop has to change with it. The closing 0 ends the list.
const LISTENTRY properties[] = {STDENTRY(IPROP_STD_NAME),
                                STDENTRY(IPROP_STD_INDEX),
                                STDENTRY(IPROP_STD_PARENT),
                                STDENTRY(IPROP_STD_BACKCOLOR),
                                STDENTRY(IPROP_STD_LEFT),
                                STDENTRY(IPROP_STD_TOP),
                                STDENTRY(IPROP_STD_WIDTH),
                                STDENTRY(IPROP_STD_HEIGHT),
                                STDENTRY(IPROP_STD_ENABLED),
                                STDENTRY(IPROP_STD_VISIBLE),
                                STDENTRY(IPROP_STD_MOUSEPOINTER),
                                STDENTRY(IPROP_STD_CAPTION),
                                STDENTRY(IPROP_STD_FONTNAME),
                                STDENTRY(IPROP_STD_FONTSIZE),
                                STDENTRY(IPROP_STD_FONTBOLD),
                                STDENTRY(IPROP_STD_FONTITALIC),
                                STDENTRY(IPROP_STD_FONTSTRIKE),
                                STDENTRY(IPROP_STD_FONTUNDER),
                                STDENTRY(IPROP_STD_DRAGMODE),
                                STDENTRY(IPROP_STD_DRAGICON),
                                STDENTRY(IPROP_STD_TABINDEX),
                                STDENTRY(IPROP_STD_TABSTOP),
                                STDENTRY(IPROP_STD_TAG),
                                LISTRECORD(pictureUp),
                                LISTRECORD(pictureDown),
                                STDENTRY(IPROP_STD_HWND),
                                STDENTRY(31),
                                LISTRECORD(pictureEnabled),
                                LISTRECORD(stretch),
                                LISTRECORD(enabledPic),
                                LISTRECORD(drawFocus),
#if PUSHBAR_OPTION_BAR
                                LISTRECORD(value),
                                LISTRECORD(delayFast),
                                LISTRECORD(delay),
                                LISTRECORD(parActive),
                                LISTRECORD(popX),
                                LISTRECORD(popY),
#else
                                LISTRECORD(delayFast),
                                LISTRECORD(delay),
                                LISTRECORD(parActive),
                                LISTRECORD(popX),
                                LISTRECORD(popY),
                                LISTRECORD(value),
#endif
                                0};

const WORD clickTypes[] = {ET_SD};
// One argument, a string, which takes two words. The params array in raiseClick has to match this.
EVENTINFO click{"Click", 1, 2, clickTypes, "ButtonCaption as String", 0};

// VBFireEvent names an event by its position here, so Click has to stay first for kClickEvent,
// which is 0.
const LISTENTRY events[] = {LISTRECORD(click),
                            STDENTRY(IEVENT_STD_DRAGDROP),
                            STDENTRY(IEVENT_STD_DRAGOVER),
                            STDENTRY(IEVENT_STD_GOTFOCUS),
                            STDENTRY(IEVENT_STD_KEYDOWN),
                            STDENTRY(IEVENT_STD_KEYPRESS),
                            STDENTRY(IEVENT_STD_KEYUP),
                            STDENTRY(IEVENT_STD_LOSTFOCUS),
                            STDENTRY(IEVENT_STD_MOUSEMOVE),
                            0};

// BS_OWNERDRAW makes the underlying Button leave its painting to the control, which gets
// VBN_DRAWITEM for it. The host sets aside sizeof(ControlData) bytes for each control, the block
// that dataOf returns. clearGroup looks for the option bar's class name with Thunder in front, so
// the two strings change together. The closing 11, 0 and 11 are positions in the lists above:
// Caption as default property, Click as default event, Caption again as the value property.
const MODEL theModel{VB_VERSION,
                     MODEL_fFocusOk | MODEL_fMnemonic,
                     &PUSHCTLPROC,
                     CS_VREDRAW | CS_HREDRAW,
                     BS_OWNERDRAW,
                     sizeof(ControlData),
                     8000,
                     kOptionBar ? "PicOption" : "PicCommand",
                     kOptionBar ? "UVEKOptionBar" : "UVEKPushBar",
                     "Button",
                     properties,
                     events,
                     11,
                     0,
                     11};

// The null pointer ends the list. VBGETMODELINFO returns this one list whatever version it is
// asked for.
const MODEL* const models[] = {&theModel, nullptr};
const MODELINFO theModelInfo{VB_VERSION, models};

}  // namespace

const MODEL& model() { return theModel; }
const MODELINFO& modelInfo() { return theModelInfo; }

}  // namespace pushbar
