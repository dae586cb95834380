/*
 * Carries out the item messages shared by list controls on a ListModel and packs the outcome into
 * an ItemAnswer: the value for the sender, and whether the control has to repaint. A control first
 * maps its own message number to an ItemMessage with findItemMessage, then passes that to
 * answerItemMessage. No window is touched here, so clamping the top line, scrolling and repainting
 * are left to the caller.
 */
#include "platform/user/controls/item_messages.h"

#include <cstring>
#include <string>

#include "platform/kernel/dir_search.h"
#include "platform/kernel/tasks.h"

namespace user {

namespace {

constexpr LRESULT kError = -1;

// The low 16 bits are read as signed, so 0xFFFF becomes -1: append for an insert, start from the
// top for a search.
int indexFrom(WPARAM wp) { return static_cast<std::int16_t>(wp); }
const char* textFrom(LPARAM lp) { return lp ? reinterpret_cast<const char*>(lp) : ""; }

}  // namespace

ItemAnswer answerItemMessage(ListModel& model, ItemMessage what, WPARAM wp, LPARAM lp) {
  int index = indexFrom(wp);
  switch (what) {
    case ItemMessage::Add: return {model.add(textFrom(lp)), true};
    case ItemMessage::Insert: {
      int at = model.insert(index, textFrom(lp));
      return {at == ListModel::none ? kError : at, at != ListModel::none};
    }
    case ItemMessage::Delete: {
      int left = model.remove(index);
      return {left == ListModel::none ? kError : left, left != ListModel::none};
    }
    case ItemMessage::Reset: model.clear(); return {0, true};
    case ItemMessage::Count: return {model.count(), false};
    case ItemMessage::GetSelection: return {model.selection(), false};
    case ItemMessage::SetSelection: {
      bool ok = model.select(index);
      // Index -1 clears the selection and answers -1, yet still counts as changed so that the old
      // highlight is repainted.
      return {ok ? index : kError, true};
    }
    case ItemMessage::GetText: {
      if (!model.valid(index)) return {kError, false};
      const std::string& t = model.text(index);
      // The terminating zero is copied too, so the caller's buffer needs one byte more than the
      // length returned.
      if (lp) std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
      return {static_cast<LRESULT>(t.size()), false};
    }
    case ItemMessage::GetTextLength:
      return {model.valid(index) ? static_cast<LRESULT>(model.text(index).size()) : kError, false};
    case ItemMessage::Find: return {model.findPrefix(textFrom(lp), index), false};
    case ItemMessage::FindExact: return {model.findExact(textFrom(lp), index), false};
    case ItemMessage::SelectString: {
      int found = model.findPrefix(textFrom(lp), index);
      if (found == ListModel::none) return {kError, false};
      model.select(found);
      return {found, true};
    }
    case ItemMessage::GetData: return {model.valid(index) ? model.data(index) : kError, false};
    case ItemMessage::SetData: return {model.setData(index, static_cast<std::int32_t>(lp)) ? 0 : kError, false};
    case ItemMessage::Directory: {
      kernel::DirListing listing = kernel::listDirectory(textFrom(lp), wp, kernel::currentTaskId());
      LRESULT last = kError;
      // The answer is where the last line went, which in a sorted list need not be the highest
      // index; with no lines it stays kError.
      for (const std::string& line : listing.lines) last = model.add(line);
      return {last, !listing.lines.empty()};
    }
  }
  return {};
}

std::optional<ItemMessage> findItemMessage(const ItemMessageTable& table, UINT msg) {
  for (const auto& [number, what] : table)
    if (number == msg) return what;
  return std::nullopt;
}

}  // namespace user
