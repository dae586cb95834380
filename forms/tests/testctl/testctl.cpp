// A control library for the host's tests: one model, "HostProbe", with a
// property for each flag path and an event with parameters of every type.
#include <cstring>

#include "controls/host/control_interface.h"
#include "platform/user/controls/button.h"
#include "platform/user/messages/messages.h"
#include "platform/user/windows/window.h"

namespace {

#pragma pack(push, 2)
// The order and sizes here must match the data offsets in the PROPINFO records below: level 0,
// shown 2, count 4, picture 8, echo 10, hooked 12, siblings 14. The last three counters have no
// property, so new fields without one can go at the end without moving an offset.
struct ProbeData {
  std::int16_t level;         // Level: host writes and reads, checked
  std::int16_t shown;         // Shown: host writes and reads, set message
  std::int32_t count;         // Count: host writes and reads, hidden
  HPIC picture;               // Picture: checked, freed on destroy
  std::int16_t echo;          // Echo: the control's own, set and get by message
  std::int16_t hooked;        // Hooked: host writes, set message ignored at design time
  std::int16_t siblings;      // Siblings: the last scan's count
  std::int16_t setMessages;   // set messages seen for Shown
  std::int16_t draws;         // VBN_DRAWITEM seen
  std::int16_t hookedWrites;  // run-time writes of Hooked
};
#pragma pack(pop)

// Each number is the position of that property in the properties list. Eleven standard entries
// take 0 to 10, so Level is 11. Adding or moving an entry there means renumbering here.
constexpr WORD kLevel = 11, kShown = 12, kCount = 13, kPicture = 14, kEcho = 15, kHooked = 16, kScan = 17,
               kSiblings = 18;

PROPINFO level{"Level", DT_SHORT | PF_fSetData | PF_fGetData | PF_fSetCheck | PF_fSaveData, 0, 0, 7, nullptr, 0};
PROPINFO shown{"Shown", DT_BOOL | PF_fSetData | PF_fGetData | PF_fSetMsg | PF_fSaveData, 2, 0, 0, nullptr, 0};
PROPINFO count{"Count", DT_LONG | PF_fSetData | PF_fGetData | PF_fNoShow, 4, 0, 0, nullptr, 0};
PROPINFO picture{"Picture", DT_PICTURE | PF_fSetData | PF_fGetData | PF_fSetCheck | PF_fSaveData, 8, 0, 0, nullptr, 0};
// No data flags are set, so probeProc stores and returns this value itself in its kEcho cases.
PROPINFO echo{"Echo", DT_SHORT | PF_fSetMsg, 10, 0, 0, nullptr, 0};
PROPINFO hooked{"Hooked", DT_SHORT | PF_fSetData | PF_fGetData | PF_fSetMsg | PF_fNoShow, 12, 0, 0, nullptr, 0};
PROPINFO scan{"Scan", DT_SHORT | PF_fSetMsg | PF_fNoShow, 0, 0, 0, nullptr, 0};
PROPINFO siblings{"Siblings", DT_SHORT | PF_fGetData | PF_fNoShow, 14, 0, 0, nullptr, 0};

const LISTENTRY properties[] = {STDENTRY(IPROP_STD_NAME),    STDENTRY(IPROP_STD_INDEX),
                                STDENTRY(IPROP_STD_HWND),    STDENTRY(IPROP_STD_BACKCOLOR),
                                STDENTRY(IPROP_STD_CAPTION), STDENTRY(IPROP_STD_LEFT),
                                STDENTRY(IPROP_STD_TOP),     STDENTRY(IPROP_STD_WIDTH),
                                STDENTRY(IPROP_STD_HEIGHT),  STDENTRY(IPROP_STD_ENABLED),
                                STDENTRY(IPROP_STD_VISIBLE), LISTRECORD(level),
                                LISTRECORD(shown),           LISTRECORD(count),
                                LISTRECORD(picture),         LISTRECORD(echo),
                                LISTRECORD(hooked),          LISTRECORD(scan),
                                LISTRECORD(siblings),        0};

// Types in declared order: Amount, Total, Note. raiseChanged fills its slots in the opposite
// order, so a change here needs both edited.
const WORD changedTypes[] = {ET_I2, ET_I4, ET_SD};
EVENTINFO changed{"Changed", 3, 6, changedTypes, "Amount As Integer,Total As Long,Note As String", 0};
// Changed must stay first, because raiseChanged fires event number 0.
const LISTENTRY events[] = {LISTRECORD(changed), STDENTRY(IEVENT_STD_CLICK), STDENTRY(IEVENT_STD_KEYPRESS), 0};

LONG probeProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The three values at the end are positions in the two lists: 4 is Caption in properties, 0 is
// Changed in events, and kLevel is Level. BS_OWNERDRAW on the BUTTON base is what makes draw
// notifications reach probeProc.
MODEL model{VB_VERSION,
            MODEL_fFocusOk | MODEL_fMnemonic,
            probeProc,
            CS_VREDRAW | CS_HREDRAW,
            BS_OWNERDRAW,
            sizeof(ProbeData),
            8000,
            "Probe",
            "HostProbe",
            "BUTTON",
            properties,
            events,
            4,
            0,
            kLevel};
const MODEL* models[] = {&model, nullptr};
MODELINFO modelInfo{VB_VERSION, models};
// Set by LIBMAIN and read by VBINITCC, so LIBMAIN has to run first.
HINSTANCE libraryInstance = 0;

// Looks the data up from the handle on every call. The result is not checked, so hctl must be a
// live control of this model.
ProbeData& dataOf(HCTL hctl) { return *static_cast<ProbeData*>(VBDerefControl(hctl)); }

// Raises Changed with Level, Count and the caption, then keeps what the handler wrote.
void raiseChanged(HCTL hctl, HWND hwnd) {
  ProbeData& d = dataOf(hctl);
  // Works on local copies, because the handler gets their addresses and d is not used again once
  // the event has fired.
  std::int16_t amount = d.level;
  std::int32_t total = d.count;
  char caption[200] = {};
  int length = GetWindowText(hwnd, caption, sizeof caption);
  HLSTR note = VBCreateHlstr(caption, static_cast<WORD>(length));
  // The slots run from the last parameter to the first: Note, Total, Amount. The string goes as
  // its handle, while the two numbers go by address so that the handler can change them.
  EVENTSLOT block[3] = {static_cast<EVENTSLOT>(note), reinterpret_cast<EVENTSLOT>(&total),
                        reinterpret_cast<EVENTSLOT>(&amount)};
  VBFireEvent(hctl, 0, block);
  // Written back through the host instead of into the data, so Level takes the path its
  // PF_fSetCheck flag asks for. The note is not written back, only released.
  VBSetControlProperty(hctl, kLevel, amount);
  VBSetControlProperty(hctl, kCount, total);
  VBDestroyHlstr(note);
}

// Counts the controls the walk returns, sets Shown to 0 on the other probes, and stores the count
// in Siblings.
void scanContainer(HCTL hctl) {
  std::int16_t seen = 0;
  for (HCTL other = VBGetControl(hctl, GC_FIRSTSAMEFORM); other; other = VBGetControl(other, GC_NEXTSAMEFORM)) {
    // Counted before the self test, so this control is part of the total although its own Shown is
    // left alone.
    ++seen;
    if (other == hctl) continue;
    char name[200] = {};
    GetClassName(VBGetControlHwnd(other), name, 199);
    // The name compared is the model's class name behind a "Thunder" prefix, so renaming the model
    // means changing this string too.
    if (std::strcmp(name, "ThunderHostProbe") == 0) VBSetControlProperty(other, kShown, 0);
  }
  dataOf(hctl).siblings = seen;
}

// A case that returns has dealt with the message fully; one that breaks passes it on to
// VBDefControlProc. For the property messages, wp is the position in the properties list.
LONG probeProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case VBM_CHECKPROPERTY:
      // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused.
      if (wp == kLevel && (lp < 0 || lp > 100)) return ERR_InvalidPropertyValue;
      if (wp == kPicture) {
        PIC pic;
        VBGetPic(static_cast<HPIC>(lp), &pic);
        return pic.picType == PICTYPE_METAFILE ? ERR_InvalidPropertyValue : 0;
      }
      break;
    case VBM_SETPROPERTY:
      switch (wp) {
        case kShown:
          // Keeps only the low byte, so an lp of -1 is stored as 255 and 0 stays 0.
          dataOf(hctl).shown = static_cast<std::int16_t>(lp & 0xFF);
          ++dataOf(hctl).setMessages;
          return 0;
        case kEcho: dataOf(hctl).echo = static_cast<std::int16_t>(lp); return 0;
        case kHooked:
          // At design time the write is left out of hookedWrites, which counts run-time writes
          // only.
          if (VBGetMode() == MODE_DESIGN) return 0;
          ++dataOf(hctl).hookedWrites;
          return 0;
        // Scan keeps no value: assigning anything to it starts the walk.
        case kScan: scanContainer(hctl); return 0;
        default: break;
      }
      break;
    case VBM_GETPROPERTY:
      // Here lp is the address for the answer. The 16-bit field is widened with its sign, so -5 is
      // returned as -5.
      if (wp == kEcho) {
        *reinterpret_cast<std::int32_t*>(lp) = dataOf(hctl).echo;
        return 0;
      }
      break;
    case VBN_COMMAND:
      // The notification code is in the high word of lp; codes other than a click end here.
      if (HIWORD(static_cast<std::uint32_t>(lp)) != BN_CLICKED) return 0;
      raiseChanged(hctl, hwnd);
      return 0;
    case VBM_MNEMONIC: raiseChanged(hctl, hwnd); return 0;
    case VBN_DRAWITEM: ++dataOf(hctl).draws; return 0;
    case WM_DESTROY: {
      // Default handling runs while the picture still exists; the picture is freed afterwards and
      // the default result returned.
      LONG result = VBDefControlProc(hctl, hwnd, msg, wp, lp);
      VBFreePic(dataOf(hctl).picture);
      return result;
    }
    default: break;
  }
  return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int LIBMAIN(HINSTANCE instance, WORD, WORD, const char*) {
  libraryInstance = instance;
  return 1;
}

__attribute__((visibility("default"))) BOOL VBINITCC(WORD version, BOOL) {
  if (version < VB_VERSION) return FALSE;
  return VBRegisterModel(libraryInstance, &model);
}

__attribute__((visibility("default"))) const MODELINFO* VBGETMODELINFO(WORD version) {
  // modelInfo has static storage, so the caller can keep the pointer while the library stays
  // loaded.
  return version < VB_VERSION ? nullptr : &modelInfo;
}

__attribute__((visibility("default"))) int WEP(int) { return 1; }
}
