// The topics seen in the help window, most recent last, for 戻る.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace help {

struct Visit {
  int topic = 0;
  int top = 0;  // the first line shown when it was left
};

class History {
 public:
  // Older visits go once the history is this long.
  static constexpr std::size_t kLimit = 100;

  void push(Visit visit);
  std::optional<Visit> back();
  bool empty() const { return visits_.empty(); }
  void clear() { visits_.clear(); }

 private:
  std::vector<Visit> visits_;
};

}  // namespace help
