// The library's entry points as the host looks them up by name.
#include "controls/host/control_interface.h"
#include "controls/pushbar/caption_window.h"
#include "controls/pushbar/control_data.h"
#include "controls/pushbar/model.h"
#include "controls/toolbox/toolbox_bitmaps.h"
#include "platform/user/windows/window.h"

#define PUSHBAR_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pushbar;

// The library's start: the loader calls it once, before VBINITCC.
PUSHBAR_EXPORT int LIBMAIN(HINSTANCE instance, WORD, WORD, const char*) {
  registerCaptionClass(instance);
  return 1;
}

PUSHBAR_EXPORT BOOL VBINITCC(WORD, BOOL) { return VBRegisterModel(captionState().instance, &model()); }

PUSHBAR_EXPORT const MODELINFO* VBGETMODELINFO(WORD) { return &modelInfo(); }

// The library's code goes away with it: so do its caption and, when this
// library made it, the caption class whose procedure is here.
PUSHBAR_EXPORT int WEP(int) {
  CaptionState& state = captionState();
  if (IsWindow(state.captionWindow) &&
      GetWindowLong(state.captionWindow, GWL_WNDPROC) == user::procToLong(&CAPTIONPROC))
    DestroyWindow(state.captionWindow);
  state.captionWindow = 0;
  WNDCLASS wc;
  if (GetClassInfo(state.instance, kCaptionClass, &wc) && wc.lpfnWndProc == &CAPTIONPROC)
    UnregisterClass(kCaptionClass, state.instance);
  return 1;
}

PUSHBAR_EXPORT const RESOURCEENTRY* RESOURCETABLE() {
  static const toolbox::ToolboxBitmaps bitmaps(kOptionBar ? toolbox::Subject::LandscapeInThree
                                                          : toolbox::Subject::Landscape);
  return bitmaps.table();
}
