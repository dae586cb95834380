// The items of a list box: texts with their item data, the selection and the
// first visible line, kept apart from the window so they can be reasoned about
// on their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win16.h"

namespace user {

class ListModel {
 public:
  static constexpr int none = -1;

  explicit ListModel(bool sorted = false) : sorted_(sorted) {}

  bool sorted() const { return sorted_; }
  int count() const { return static_cast<int>(items_.size()); }

  // Returns the index the item went to. Sorted lists place it after equal texts.
  int add(std::string_view text);
  // `index` -1 appends; an index past the end fails with `none`. Never sorts.
  int insert(int index, std::string_view text);
  // Returns the count left, or `none` for a bad index.
  int remove(int index);
  void clear();

  bool valid(int index) const { return index >= 0 && index < count(); }
  const std::string& text(int index) const { return items_.at(static_cast<std::size_t>(index)).text; }
  std::int32_t data(int index) const { return items_.at(static_cast<std::size_t>(index)).data; }
  bool setData(int index, std::int32_t data);

  // First item after `start` (wrapping, -1 = from the top) whose text begins
  // with `prefix`, or equals `whole`; ASCII case ignored. `none` if absent.
  int findPrefix(std::string_view prefix, int start = none) const;
  int findExact(std::string_view whole, int start = none) const;

  int selection() const { return selection_; }
  // An invalid index clears the selection; returns false for such an index.
  bool select(int index);

  int topIndex() const { return top_; }
  // Keeps the top within [0, count - visibleLines], never negative.
  void setTopIndex(int index, int visibleLines);
  // Scrolls the least so that `index` is within the visible lines.
  void scrollIntoView(int index, int visibleLines);

 private:
  struct Item {
    std::string text;
    std::int32_t data = 0;
  };
  template <class Match>
  int findFrom(int start, Match match) const;

  bool sorted_;
  std::vector<Item> items_;
  int selection_ = none;
  int top_ = 0;
};

// The order of a sorted list box: bytes compared with ASCII letters folded to
// lower case, so double-byte characters order by their CP932 codes.
int compareListText(std::string_view a, std::string_view b);

// The line a navigation key selects in a list of `count` lines (count > 0) from
// `current` (-1 for none): up, down, home, end, and page up/down by `page`
// lines when `page` is above 0. Nothing for any other key.
std::optional<int> keyedSelection(WORD key, int current, int count, int page);

}  // namespace user
