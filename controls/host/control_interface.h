// The custom-control interface, version 0x0200: the records a control library
// hands the host, the host's operations and messages.
//
// The host reaches a library only through its capitalised exports, looked up
// by name (VBINITCC, VBGETMODELINFO, VBTERMCC, LIBMAIN, WEP). A library reaches
// the host only through the one dispatcher entry VBHOSTENTRY, chosen by
// operation number; the inline functions below wrap it. The entry is defined
// by the forms run time in the program and resolved when the library is
// loaded, so a library never links against the host.
#pragma once

#include <cstdint>

#include "platform/base/win16.h"

using HCTL = std::uint32_t;   // a control of the host; 0 = none
using HLSTR = std::uint32_t;  // a host string; 0 = none
using HPIC = std::uint16_t;   // a host picture; 0 = none
using ERR = std::uint16_t;    // 0 = success, else a run-time error number

constexpr WORD VB_VERSION = 0x0200;
constexpr ERR ERR_InvalidPropertyValue = 380;

using PCTLPROC = LONG (*)(HCTL, HWND, UINT msg, WPARAM, LPARAM);

// PROPINFO.fl: the data type in the low byte, then the flags.
constexpr DWORD DT_SHORT = 2;
constexpr DWORD DT_LONG = 3;
constexpr DWORD DT_BOOL = 4;
constexpr DWORD DT_HSZ = 6;  // text; the set message gets a pointer to the host's buffer
constexpr DWORD DT_PICTURE = 12;
constexpr DWORD PF_datatype = 0x000000FF;
constexpr DWORD PF_fSetData = 0x00000200;   // the host writes the value into the instance data
constexpr DWORD PF_fSetMsg = 0x00000400;    // the host sends VBM_SETPROPERTY
constexpr DWORD PF_fNoShow = 0x00000800;    // not listed in the design-time property window
constexpr DWORD PF_fGetData = 0x00002000;   // the host reads the value from the instance data
constexpr DWORD PF_fSetCheck = 0x00008000;  // the host sends VBM_CHECKPROPERTY first
constexpr DWORD PF_fSaveData = 0x00010000;  // saved with the form
// Order of a set: VBM_CHECKPROPERTY (PF_fSetCheck; an error refuses the
// value), then the host stores it (PF_fSetData), then VBM_SETPROPERTY
// (PF_fSetMsg), so the control finds the new value in its data and may
// overwrite it; an error from VBM_SETPROPERTY puts the old value back.
// A property without PF_fGetData is read with VBM_GETPROPERTY.

struct PROPINFO {
  const char* npszName = nullptr;
  DWORD fl = 0;
  BYTE offsetData = 0;  // byte offset into the instance data
  BYTE infoData = 0;    // bit information
  LONG dataDefault = 0;
  const char* npszEnumList = nullptr;
  BYTE enumMax = 0;
};

// EVENTINFO parameter type codes.
constexpr WORD ET_I2 = 1;  // 16-bit integer, by reference
constexpr WORD ET_I4 = 2;  // 32-bit integer, by reference
constexpr WORD ET_SD = 6;  // text, as a host string

struct EVENTINFO {
  const char* npszName = nullptr;
  WORD cParms = 0;
  WORD cwParms = 0;
  const WORD* npParmTypes = nullptr;
  const char* npszParmProf = nullptr;
  DWORD fl = 0;
};

// An entry of a model's property or event list: the address of its record, or
// 0xFFFF - n for the host's standard property or event n. 0 ends the list.
using LISTENTRY = std::uintptr_t;
constexpr LISTENTRY STDENTRY(int n) { return static_cast<LISTENTRY>(0xFFFF - n); }
inline LISTENTRY LISTRECORD(const PROPINFO& p) { return reinterpret_cast<LISTENTRY>(&p); }
inline LISTENTRY LISTRECORD(const EVENTINFO& e) { return reinterpret_cast<LISTENTRY>(&e); }
constexpr bool isStandardEntry(LISTENTRY e) { return e >= 0xFF00 && e <= 0xFFFF; }
constexpr int standardNumber(LISTENTRY e) { return static_cast<int>(0xFFFF - e); }

// Standard properties (list value 0xFFFF - n).
constexpr int IPROP_STD_NAME = 0;
constexpr int IPROP_STD_INDEX = 1;
constexpr int IPROP_STD_HWND = 2;
constexpr int IPROP_STD_BACKCOLOR = 3;
constexpr int IPROP_STD_FORECOLOR = 4;
constexpr int IPROP_STD_LEFT = 5;
constexpr int IPROP_STD_TOP = 6;
constexpr int IPROP_STD_WIDTH = 7;
constexpr int IPROP_STD_HEIGHT = 8;
constexpr int IPROP_STD_ENABLED = 9;
constexpr int IPROP_STD_VISIBLE = 10;
constexpr int IPROP_STD_MOUSEPOINTER = 11;
constexpr int IPROP_STD_CAPTION = 12;
constexpr int IPROP_STD_FONTNAME = 13;
constexpr int IPROP_STD_FONTBOLD = 14;
constexpr int IPROP_STD_FONTITALIC = 15;
constexpr int IPROP_STD_FONTSTRIKE = 16;
constexpr int IPROP_STD_FONTUNDER = 17;
constexpr int IPROP_STD_FONTSIZE = 18;
constexpr int IPROP_STD_TABINDEX = 19;
constexpr int IPROP_STD_PARENT = 20;
constexpr int IPROP_STD_DRAGMODE = 21;
constexpr int IPROP_STD_DRAGICON = 22;
constexpr int IPROP_STD_BORDERSTYLE = 23;
constexpr int IPROP_STD_TABSTOP = 24;
constexpr int IPROP_STD_TAG = 25;

// Standard events (list value 0xFFFF - n).
constexpr int IEVENT_STD_CLICK = 0;
constexpr int IEVENT_STD_DBLCLICK = 1;
constexpr int IEVENT_STD_DRAGDROP = 2;
constexpr int IEVENT_STD_DRAGOVER = 3;
constexpr int IEVENT_STD_GOTFOCUS = 4;
constexpr int IEVENT_STD_KEYDOWN = 5;
constexpr int IEVENT_STD_KEYPRESS = 6;
constexpr int IEVENT_STD_KEYUP = 7;
constexpr int IEVENT_STD_LOSTFOCUS = 8;
constexpr int IEVENT_STD_MOUSEDOWN = 9;
constexpr int IEVENT_STD_MOUSEMOVE = 10;
constexpr int IEVENT_STD_MOUSEUP = 11;

// MODEL.fl.
constexpr DWORD MODEL_fFocusOk = 0x00000002;
constexpr DWORD MODEL_fMnemonic = 0x00000004;
constexpr DWORD MODEL_fInvisAtRun = 0x00000080;

struct MODEL {
  WORD usVersion = 0;
  DWORD fl = 0;
  PCTLPROC pctlproc = nullptr;
  WORD fsClassStyle = 0;
  DWORD flWndStyle = 0;
  WORD cbCtlExtra = 0;    // bytes of instance data
  WORD idBmpPalette = 0;  // toolbox bitmap; +1 pressed, +3 monochrome, +6 low resolution
  const char* npszDefCtlName = nullptr;
  const char* npszClassName = nullptr;  // the window class is "Thunder" + this name
  const char* npszParentClassName = nullptr;
  const LISTENTRY* npproplist = nullptr;
  const LISTENTRY* npeventlist = nullptr;
  BYTE nDefProp = 0;
  BYTE nDefEvent = 0;
  BYTE nValueProp = 0;
};

// VBGETMODELINFO's answer: the version and a null-ended list of models.
struct MODELINFO {
  WORD usVersion = 0;
  const MODEL* const* lplpmodel = nullptr;
};

// A picture record as VBGetPic fills it.
constexpr BYTE PICTYPE_NONE = 0;
constexpr BYTE PICTYPE_BITMAP = 1;
constexpr BYTE PICTYPE_METAFILE = 2;
constexpr BYTE PICTYPE_ICON = 3;
struct PIC {
  BYTE picType = PICTYPE_NONE;
  HANDLE handle = 0;  // the bitmap, metafile or icon
};

// Host messages to the control procedure.
constexpr UINT VBM_GETPROPERTY = 0x1003;    // wParam index, lParam pointer to a 32-bit place; returns 0
constexpr UINT VBM_CHECKPROPERTY = 0x1004;  // wParam index, lParam value; 0 accepts, 380 refuses
constexpr UINT VBM_SETPROPERTY = 0x1005;    // wParam index, lParam value or pointer to the text
constexpr UINT VBM_MNEMONIC = 0x100D;       // the control's access key was pressed
constexpr UINT VBN_DRAWITEM = 0x202B;       // the parent's WM_DRAWITEM passed on (lParam DRAWITEMSTRUCT*)
constexpr UINT VBN_COMMAND = 0x2111;        // the parent's WM_COMMAND passed on (high word of lParam: code)

// VBGetControl codes. The controls of a container are all of them, custom or
// not, in the order the form declares them.
constexpr WORD GC_FIRSTSAMEFORM = 0;  // the first control of the same container
constexpr WORD GC_NEXTSAMEFORM = 2;   // the next control of that container

// Operation numbers of the dispatcher.
namespace vbop {
constexpr WORD RegisterModel = 0;
constexpr WORD DerefControl = 4;
constexpr WORD DefControlProc = 8;
constexpr WORD FireEvent = 12;
constexpr WORD SetControlProperty = 16;
constexpr WORD GetControlProperty = 20;
constexpr WORD GetControlHwnd = 44;
constexpr WORD SendControlMsg = 56;
constexpr WORD GetMode = 72;
constexpr WORD CreateHlstr = 80;
constexpr WORD DestroyHlstr = 88;
constexpr WORD FreePic = 132;
constexpr WORD GetPic = 136;
constexpr WORD SetCapture = 228;
constexpr WORD GetControl = 236;
}  // namespace vbop

// VBGetMode answers.
constexpr WORD MODE_RUN = 0;
constexpr WORD MODE_DESIGN = 1;

// The dispatcher entry. Arguments travel pointer-sized in the order the
// operation lists them; unused ones are 0. Pointers travel as their address.
extern "C" std::intptr_t VBHOSTENTRY(WORD op, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4,
                                     std::intptr_t a5);

// Event parameter blocks (VBFireEvent): one pointer-sized slot per parameter,
// the last parameter first. An ET_I2 or ET_I4 slot holds the address of the
// variable (by reference: the host writes the handler's value back); an ET_SD
// slot holds the HLSTR itself (the host writes a changed text back into it).
using EVENTSLOT = std::intptr_t;

// The library's start and end procedures and the model exports, as looked up by name.
using PFN_LIBMAIN = int (*)(HINSTANCE instance, WORD dataSegment, WORD heapSize, const char* cmdLine);
using PFN_WEP = int (*)(int exitCode);
using PFN_VBINITCC = BOOL (*)(WORD usVersion, BOOL fRuntime);
using PFN_VBGETMODELINFO = const MODELINFO* (*)(WORD usVersion);
using PFN_VBTERMCC = void (*)();

// The host operations as the libraries call them.
inline BOOL VBRegisterModel(HINSTANCE instance, const MODEL* model) {
  return static_cast<BOOL>(VBHOSTENTRY(vbop::RegisterModel, instance, reinterpret_cast<std::intptr_t>(model), 0, 0, 0));
}
inline void* VBDerefControl(HCTL hctl) {
  return reinterpret_cast<void*>(VBHOSTENTRY(vbop::DerefControl, hctl, 0, 0, 0, 0));
}
inline LONG VBDefControlProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return static_cast<LONG>(VBHOSTENTRY(vbop::DefControlProc, hctl, hwnd, msg, wp, lp));
}
inline ERR VBFireEvent(HCTL hctl, WORD event, void* params) {
  return static_cast<ERR>(VBHOSTENTRY(vbop::FireEvent, hctl, event, reinterpret_cast<std::intptr_t>(params), 0, 0));
}
// `value`: the 32-bit value, or the address of the text for a text property.
inline ERR VBSetControlProperty(HCTL hctl, WORD index, std::intptr_t value) {
  return static_cast<ERR>(VBHOSTENTRY(vbop::SetControlProperty, hctl, index, value, 0, 0));
}
// Writes the value (2 bytes for DT_SHORT and DT_BOOL, 4 for DT_LONG, an HLSTR
// the caller destroys for text, an HPIC for a picture) at `place`.
inline ERR VBGetControlProperty(HCTL hctl, WORD index, void* place) {
  return static_cast<ERR>(
      VBHOSTENTRY(vbop::GetControlProperty, hctl, index, reinterpret_cast<std::intptr_t>(place), 0, 0));
}
inline HWND VBGetControlHwnd(HCTL hctl) {
  return static_cast<HWND>(VBHOSTENTRY(vbop::GetControlHwnd, hctl, 0, 0, 0, 0));
}
inline LONG VBSendControlMsg(HCTL hctl, UINT msg, WPARAM wp, LPARAM lp) {
  return static_cast<LONG>(VBHOSTENTRY(vbop::SendControlMsg, hctl, msg, wp, lp, 0));
}
inline WORD VBGetMode() { return static_cast<WORD>(VBHOSTENTRY(vbop::GetMode, 0, 0, 0, 0, 0)); }
inline HLSTR VBCreateHlstr(const void* text, WORD length) {
  return static_cast<HLSTR>(VBHOSTENTRY(vbop::CreateHlstr, reinterpret_cast<std::intptr_t>(text), length, 0, 0, 0));
}
inline void VBDestroyHlstr(HLSTR hlstr) { VBHOSTENTRY(vbop::DestroyHlstr, hlstr, 0, 0, 0, 0); }
inline void VBFreePic(HPIC hpic) { VBHOSTENTRY(vbop::FreePic, hpic, 0, 0, 0, 0); }
inline HPIC VBGetPic(HPIC hpic, PIC* pic) {
  return static_cast<HPIC>(VBHOSTENTRY(vbop::GetPic, hpic, reinterpret_cast<std::intptr_t>(pic), 0, 0, 0));
}
inline void VBSetCapture(HCTL hctl) { VBHOSTENTRY(vbop::SetCapture, hctl, 0, 0, 0, 0); }
inline HCTL VBGetControl(HCTL hctl, WORD code) {
  return static_cast<HCTL>(VBHOSTENTRY(vbop::GetControl, hctl, code, 0, 0, 0));
}
