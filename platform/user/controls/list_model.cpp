/*
 * Keeps the items of a list together with the selected index and the top index, and adjusts both
 * as items come and go. Sorted adding finds its place with compareListText and then uses the plain
 * insert, while the two searches share one wrapping loop. The model does not know the window's
 * height, so callers pass the visible line count whenever the top has to be limited.
 */
#include "platform/user/controls/list_model.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/user/input/input.h"

namespace user {

namespace {

unsigned char foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

// Walks both texts one character at a time. "Ab" and "ab" compare equal, "a" comes before "B", and
// a text that is the beginning of the other comes first. Where character lengths differ, a missing
// byte counts as -1, below a real byte.
int compareListText(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t la = text::charLength(a, i);
    std::size_t lb = text::charLength(b, j);
    for (std::size_t k = 0; k < std::max(la, lb); ++k) {
      // A trail byte may look like a letter: fold single-byte characters only.
      int ca = k < la ? (la == 1 ? foldAscii(a[i + k]) : static_cast<unsigned char>(a[i + k])) : -1;
      int cb = k < lb ? (lb == 1 ? foldAscii(b[j + k]) : static_cast<unsigned char>(b[j + k])) : -1;
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    i += la;
    j += lb;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int ListModel::add(std::string_view text) {
  if (!sorted_) return insert(none, text);
  // Text that arrives in order (a directory listing) goes at the end without a search.
  if (items_.empty() || compareListText(text, items_.back().text) >= 0) return insert(none, text);
  // A binary search, so the items must already be in compareListText order; insert() at a chosen
  // position can break that order.
  auto at = std::upper_bound(items_.begin(), items_.end(), text,
                             [](std::string_view t, const Item& item) { return compareListText(t, item.text) < 0; });
  int index = static_cast<int>(at - items_.begin());
  return insert(index, text);
}

int ListModel::insert(int index, std::string_view text) {
  if (index == none) index = count();
  if (index < 0 || index > count()) return none;
  items_.insert(items_.begin() + index, Item{std::string(text), 0});
  // Keeps the same item selected: with selection 2, an insert at 1 makes it 3. A selection of none
  // is below every index accepted here and stays none.
  if (selection_ >= index) ++selection_;
  return index;
}

int ListModel::remove(int index) {
  if (!valid(index)) return none;
  items_.erase(items_.begin() + index);
  if (selection_ == index) selection_ = none;
  else if (selection_ > index) --selection_;
  // Keeps the top on an existing item, or at 0 when the list is empty; the tighter limit by
  // visible lines needs setTopIndex.
  if (top_ >= count()) top_ = std::max(0, count() - 1);
  return count();
}

void ListModel::clear() {
  items_.clear();
  selection_ = none;
  top_ = 0;
}

bool ListModel::setData(int index, std::int32_t data) {
  if (!valid(index)) return false;
  items_[static_cast<std::size_t>(index)].data = data;
  return true;
}

template <class Match>
int ListModel::findFrom(int start, Match match) const {
  int n = count();
  if (n == 0) return none;
  // The start item is tried last: start 2 of 5 checks 3, 4, 0, 1, 2. From the last item, first
  // equals n and the modulo brings it back to 0.
  int first = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    if (match(items_[static_cast<std::size_t>(i)].text)) return i;
  }
  return none;
}

int ListModel::findPrefix(std::string_view prefix, int start) const {
  return findFrom(start, [&](const std::string& t) {
    if (t.size() < prefix.size()) return false;
    // The prefix must end on a character boundary of the text, or a lone lead byte would match
    // half of a double-byte character.
    if (prefix.size() < t.size() && text::charStart(t, prefix.size()) != prefix.size()) return false;
    return text::equalsIgnoreCase(std::string_view(t).substr(0, prefix.size()), prefix);
  });
}

int ListModel::findExact(std::string_view whole, int start) const {
  return findFrom(start, [&](const std::string& t) { return text::equalsIgnoreCase(t, whole); });
}

bool ListModel::select(int index) {
  if (!valid(index)) {
    selection_ = none;
    return false;
  }
  selection_ = index;
  return true;
}

void ListModel::setTopIndex(int index, int visibleLines) {
  int maxTop = std::max(0, count() - std::max(1, visibleLines));
  top_ = std::clamp(index, 0, maxTop);
}

void ListModel::scrollIntoView(int index, int visibleLines) {
  if (!valid(index)) return;
  int lines = std::max(1, visibleLines);
  if (index < top_) setTopIndex(index, lines);
  else if (index >= top_ + lines) setTopIndex(index - lines + 1, lines);
}

std::optional<int> keyedSelection(WORD key, int current, int count, int page) {
  int target = current;
  switch (key) {
    case VK_UP: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = current < 0 ? 0 : current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_PRIOR:
      if (page <= 0) return std::nullopt;
      target = current < 0 ? 0 : current - page;
      break;
    case VK_NEXT:
      if (page <= 0) return std::nullopt;
      target = current < 0 ? 0 : current + page;
      break;
    default: return std::nullopt;
  }
  return std::clamp(target, 0, count - 1);
}

}  // namespace user
