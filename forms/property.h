// A property of a form or control: reads and writes go through the object,
// so `lst.ListIndex = 2` selects and `int i = lst.ListIndex` asks the window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace forms {

template <class T>
class Prop {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Prop(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Prop(const Prop&) = delete;
  // One property assigned from another copies the value, as the language does.
  Prop& operator=(const Prop& other) { return *this = other.get(); }
  Prop& operator=(const T& value) {
    set_(value);
    return *this;
  }

  T get() const { return get_(); }
  operator T() const { return get_(); }
  T operator()() const { return get_(); }
  // A text property passes as a view of the value read now; the view lasts
  // until the property is read this way again.
  operator std::string_view() const requires std::is_same_v<T, std::string> {
    cache_ = get_();
    return cache_;
  }

  friend bool operator==(const Prop& a, const T& b) { return a.get() == b; }
  friend bool operator!=(const Prop& a, const T& b) { return !(a.get() == b); }
  friend T operator+(const Prop& a, const T& b) { return a.get() + b; }
  friend T operator+(const T& a, const Prop& b) { return a + b.get(); }

 private:
  Getter get_;
  Setter set_;
  mutable T cache_{};
};

}  // namespace forms
