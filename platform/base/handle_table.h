// A table of objects addressed by 16-bit handles.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace base {

// Handles count up and wrap past 0xFFFF, skipping 0 and live handles, so a
// freed handle is not handed out again until the other 65534 have been.
// A stale handle therefore finds nothing instead of someone else's object.
template <class T>
class HandleTable {
 public:
  // Returns 0 when every handle is taken.
  std::uint16_t add(std::unique_ptr<T> object) {
    for (int tries = 0; tries < 0xFFFF; ++tries) {
      next_ = static_cast<std::uint16_t>(next_ == 0xFFFF ? 1 : next_ + 1);
      if (!objects_.contains(next_)) {
        objects_.emplace(next_, std::move(object));
        return next_;
      }
    }
    return 0;
  }

  T* find(std::uint16_t handle) const {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second.get();
  }

  // Returns the object so the caller decides when it dies.
  std::unique_ptr<T> remove(std::uint16_t handle) {
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  std::size_t size() const { return objects_.size(); }
  void clear() { objects_.clear(); }

  template <class F>
  void forEach(F&& f) const {
    for (auto& [handle, object] : objects_) f(handle, *object);
  }

 private:
  std::unordered_map<std::uint16_t, std::unique_ptr<T>> objects_;
  std::uint16_t next_ = 0;
};

}  // namespace base
