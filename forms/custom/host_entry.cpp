// The one entry through which the control libraries reach the host.
#include <cstring>

#include "controls/host/control_interface.h"
#include "forms/custom/control_host.h"
#include "forms/custom/custom_control.h"
#include "forms/form.h"
#include "forms/program.h"
#include "forms/runtime_error.h"
#include "platform/user/input/input.h"
#include "platform/user/messages/messages.h"

namespace forms {
namespace {

// Null comes back both for a handle that maps to no control and for a control that is not a
// CustomControl, so the operations below need a single test.
CustomControl* custom(std::intptr_t hctl) {
  return dynamic_cast<CustomControl*>(ControlHost::system().controlOf(static_cast<HCTL>(hctl)));
}

Control* anyControl(std::intptr_t hctl) { return ControlHost::system().controlOf(static_cast<HCTL>(hctl)); }

// The controls that share a container with `control`, in declaration order.
const std::vector<Control*>& siblingsOf(Control& control) {
  // A control declared without a container has the form itself as parent, so outer and nested
  // controls are looked up alike.
  Control* parent = control.container() ? control.container() : &control.form();
  return parent->children();
}

HCTL containerControl(std::intptr_t hctl, WORD code) {
  Control* control = anyControl(hctl);
  if (!control) return 0;
  const std::vector<Control*>& siblings = siblingsOf(*control);
  ControlHost& host = ControlHost::system();
  if (code == GC_FIRSTSAMEFORM) return siblings.empty() ? 0 : host.handleOf(*siblings.front());
  if (code == GC_NEXTSAMEFORM) {
    // Writing the bound as i + 1 < size() keeps siblings[i + 1] valid and also holds for an empty
    // list, where size() - 1 would wrap. With three siblings i takes 0 and 1, so the last control
    // matches nothing and the result is 0, the end of the walk.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
      if (siblings[i] == control) return host.handleOf(*siblings[i + 1]);
    }
  }
  return 0;
}

}  // namespace
}  // namespace forms

// The arguments are plain integers whose meaning depends on op, and each case casts them back to
// the handle, pointer or number it expects. Cases that look up a control test the result before
// using it, and an unknown op returns 0.
extern "C" std::intptr_t VBHOSTENTRY(WORD op, std::intptr_t a1, std::intptr_t a2, std::intptr_t a3, std::intptr_t a4,
                                     std::intptr_t a5) {
  using namespace forms;
  ControlHost& host = ControlHost::system();
  switch (op) {
    case vbop::RegisterModel: return host.registerModel(static_cast<HINSTANCE>(a1), reinterpret_cast<const MODEL*>(a2));
    case vbop::DerefControl: {
      CustomControl* c = custom(a1);
      return c ? reinterpret_cast<std::intptr_t>(c->instanceData()) : 0;
    }
    case vbop::DefControlProc: {
      CustomControl* c = custom(a1);
      // When the handle gives no custom control, the message still gets default handling through
      // the window passed in a2.
      return c ? c->defaultProc(static_cast<UINT>(a3), static_cast<WPARAM>(a4), a5)
               : DefWindowProc(static_cast<HWND>(a2), static_cast<UINT>(a3), static_cast<WPARAM>(a4), a5);
    }
    case vbop::FireEvent: {
      CustomControl* c = custom(a1);
      return c ? c->fireEvent(static_cast<int>(a2), reinterpret_cast<void*>(a3)) : rt::InvalidProcedureCall;
    }
    case vbop::SetControlProperty: {
      CustomControl* c = custom(a1);
      return c ? c->setProperty(static_cast<int>(a2), a3) : rt::InvalidPropertyValue;
    }
    case vbop::GetControlProperty: {
      CustomControl* c = custom(a1);
      return c ? c->getProperty(static_cast<int>(a2), reinterpret_cast<void*>(a3)) : rt::InvalidPropertyValue;
    }
    case vbop::GetControlHwnd: {
      Control* c = anyControl(a1);
      return c ? c->hWnd() : 0;
    }
    case vbop::SendControlMsg: {
      Control* c = anyControl(a1);
      // A control can exist before its window does; the message is then dropped with 0, as for an
      // unknown handle.
      return c && c->hWnd() ? SendMessage(c->hWnd(), static_cast<UINT>(a2), static_cast<WPARAM>(a3), a4) : 0;
    }
    case vbop::GetMode: return Program::system().designMode() ? MODE_DESIGN : MODE_RUN;
    case vbop::CreateHlstr: {
      const char* text = reinterpret_cast<const char*>(a1);
      // The length is passed in a2, so the text may hold zero bytes. A null pointer gives an empty
      // string whatever a2 says.
      return host.createString(text ? std::string_view(text, static_cast<std::size_t>(a2)) : std::string_view());
    }
    case vbop::DestroyHlstr: host.destroyString(static_cast<HLSTR>(a1)); return 0;
    case vbop::FreePic: host.releasePicture(static_cast<HPIC>(a1)); return 0;
    case vbop::GetPic: {
      auto* pic = reinterpret_cast<PIC*>(a2);
      Picture picture = host.picture(static_cast<HPIC>(a1));
      // The caller may pass no structure; it then just gets its handle back.
      if (pic) {
        pic->picType = static_cast<BYTE>(picture.kind());
        pic->handle = picture.handle();
      }
      return a1;
    }
    case vbop::SetCapture: {
      Control* c = anyControl(a1);
      if (c && c->hWnd()) SetCapture(c->hWnd());
      return 0;
    }
    case vbop::GetControl: return containerControl(a1, static_cast<WORD>(a2));
    default: return 0;
  }
}
