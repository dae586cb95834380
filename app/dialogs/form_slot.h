// The one instance of a form that is loaded for a use and unloaded after it:
// each load after an unload starts again from a fresh form, as designed.
#pragma once

#include <memory>

namespace app {

template <class F>
class FormSlot {
 public:
  // The present instance, loaded or not (made on first use).
  F& get() {
    if (!form_) form_ = std::make_unique<F>();
    return *form_;
  }
  // Loads the form; an instance that is not loaded is replaced by a fresh one first.
  F& load() {
    if (!form_ || !form_->loaded()) form_ = std::make_unique<F>();
    form_->Load();
    return *form_;
  }
  bool loaded() const { return form_ && form_->loaded(); }
  void discard() { form_.reset(); }

 private:
  std::unique_ptr<F> form_;
};

}  // namespace app
