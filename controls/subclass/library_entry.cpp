// The library's entry points as the host looks them up by name.
#include "controls/host/control_interface.h"
#include "controls/subclass/model.h"
#include "controls/toolbox/toolbox_bitmaps.h"

#define SUBCLASS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
HINSTANCE libraryInstance = 0;
}

SUBCLASS_EXPORT int LIBMAIN(HINSTANCE instance, WORD, WORD, const char*) {
  libraryInstance = instance;
  return 1;
}

SUBCLASS_EXPORT BOOL VBINITCC(WORD version, BOOL) {
  if (version < VB_VERSION) return FALSE;
  return VBRegisterModel(libraryInstance, &subclass::model());
}

SUBCLASS_EXPORT const MODELINFO* VBGETMODELINFO(WORD version) {
  return version < VB_VERSION ? nullptr : &subclass::modelInfo();
}

// The table and any hooks stay as they are.
SUBCLASS_EXPORT void VBTERMCC() {}

SUBCLASS_EXPORT int WEP(int) { return 1; }

SUBCLASS_EXPORT const RESOURCEENTRY* RESOURCETABLE() {
  static const toolbox::ToolboxBitmaps bitmaps(toolbox::Subject::HookedWindow);
  return bitmaps.table();
}
