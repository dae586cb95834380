/*
 * A bounded stack: a push onto a full one drops the oldest visit, back pops the newest.
 */
#include "platform/help/history.h"

namespace help {

void History::push(Visit visit) {
  if (visits_.size() == kLimit) visits_.erase(visits_.begin());
  visits_.push_back(visit);
}

std::optional<Visit> History::back() {
  if (visits_.empty()) return std::nullopt;
  Visit last = visits_.back();
  visits_.pop_back();
  return last;
}

}  // namespace help
