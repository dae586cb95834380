// The item messages that list boxes and combo boxes share (add, insert,
// delete, find, select, text, item data, the directory listing), answered
// over the control's ListModel.
#pragma once

#include <optional>
#include <utility>

#include "platform/base/win16.h"
#include "platform/user/controls/list_model.h"

namespace user {

enum class ItemMessage {
  Add,
  Insert,
  Delete,
  Reset,
  Count,
  GetSelection,
  SetSelection,
  GetText,
  GetTextLength,
  Find,
  FindExact,
  SelectString,
  GetData,
  SetData,
  Directory,
};

struct ItemAnswer {
  LRESULT value = -1;    // LB_ERR and CB_ERR are both -1
  bool changed = false;  // items or selection changed: the control repaints
};

ItemAnswer answerItemMessage(ListModel& model, ItemMessage what, WPARAM wp, LPARAM lp);

// A control's own message numbers for the shared messages.
using ItemMessageTable = std::pair<UINT, ItemMessage>[15];
std::optional<ItemMessage> findItemMessage(const ItemMessageTable& table, UINT msg);

}  // namespace user
