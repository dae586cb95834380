#include "controls/subclass/model.h"

#include "controls/subclass/control_proc.h"
#include "platform/user/windows/window.h"

namespace subclass {
namespace {

// Host writes and reads the instance word, sends the set message; neither listed nor saved.
const PROPINFO subClassHwnd{
    "SubClassHwnd", DT_SHORT | PF_fSetData | PF_fSetMsg | PF_fNoShow | PF_fGetData, 0, 0, 0, nullptr, 0};  // 0x2E02

const LISTENTRY properties[] = {
    STDENTRY(IPROP_STD_NAME),   STDENTRY(IPROP_STD_LEFT), STDENTRY(IPROP_STD_TOP),  STDENTRY(IPROP_STD_INDEX),
    STDENTRY(IPROP_STD_PARENT), STDENTRY(IPROP_STD_HWND), LISTRECORD(subClassHwnd), 0};

const WORD beforTypes[] = {ET_I2, ET_I2, ET_I2, ET_I4, ET_I2, ET_I4};
const EVENTINFO beforMsg{"BeforMsg",
                         6,
                         12,
                         beforTypes,
                         "hwindow As Integer,msg As Integer,wp As Integer,lp As Long,post As Integer,Retcod As Long",
                         0};
const WORD afterTypes[] = {ET_I2, ET_I2, ET_I4};
const EVENTINFO afterMsg{"AfterMsg", 3, 6, afterTypes, "post As Integer,wp As Integer,lp As Long", 0};

// The order gives kBeforMsg = 0 and kAfterMsg = 1.
const LISTENTRY events[] = {LISTRECORD(beforMsg), LISTRECORD(afterMsg), 0};

const MODEL theModel{VB_VERSION,
                     MODEL_fInvisAtRun,
                     &UVEKSC2CTLPROC,
                     CS_VREDRAW | CS_HREDRAW,
                     0,
                     sizeof(WORD),
                     8000,
                     "UvekSc",
                     "UVEKSC2",
                     nullptr,
                     properties,
                     events,
                     0,
                     0,
                     0};

const MODEL* const models[] = {&theModel, nullptr};
const MODELINFO theModelInfo{VB_VERSION, models};

}  // namespace

const MODEL& model() { return theModel; }
const MODELINFO& modelInfo() { return theModelInfo; }

}  // namespace subclass
