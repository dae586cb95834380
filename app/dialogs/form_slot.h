// The one instance of a form that is loaded for a use and unloaded after it:
// each load after an unload starts again from a fresh form, as designed.
#pragma once

#include <cstdlib>
#include <memory>

namespace app {

template <class F>
class FormSlot {
 public:
  static FormSlot& system() {
    static FormSlot slot;
    return slot;
  }

  // The present instance, loaded or not (made on first use).
  F& get() {
    if (!form_) form_ = std::make_unique<F>();
    return *form_;
  }
  // Loads the form; an instance that is not loaded is replaced by a fresh one first.
  F& load() {
    if (!form_ || !form_->loaded()) form_ = std::make_unique<F>();
    form_->Load();
    emptyAtExit();
    return *form_;
  }
  bool loaded() const { return form_ && form_->loaded(); }
  void discard() { form_.reset(); }

 private:
  // A process that exits with the form up takes its windows down while the
  // window system still stands: the handler is registered after everything
  // the form's windows use has come up, so it runs before that goes.
  static void emptyAtExit() {
    static const bool registered = (std::atexit([] { system().discard(); }), true);
    (void)registered;
  }

  std::unique_ptr<F> form_;
};

}  // namespace app
