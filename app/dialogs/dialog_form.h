// A window of the program whose size is given by its client area.
#pragma once

#include <string>

#include "forms/form.h"

namespace app {

class DialogForm : public forms::Form {
 public:
  using forms::Form::Form;

 protected:
  // Sizes the window so that its client area is `width` x `height` twips
  // under the frame its BorderStyle and buttons give it.
  void setClientSize(int width, int height);
};

}  // namespace app
