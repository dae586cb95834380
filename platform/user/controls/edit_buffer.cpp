/*
 * Keeps the edited text with an anchor and a caret, the selection being whatever lies between
 * them. Typing and deleting all end in replaceSelection, which enforces the byte limit, while
 * caret movement ends in place(). Deleting one character works by first selecting it.
 */
#include "platform/user/controls/edit_buffer.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace user {

void EditBuffer::setText(std::string_view text) {
  text_ = text::cutToBytes(text, limit_);
  anchor_ = caret_ = 0;
  pendingLead_ = -1;
}

std::size_t EditBuffer::snap(long pos) const {
  // Any negative position means the end of the text.
  if (pos < 0 || static_cast<std::size_t>(pos) >= text_.size()) return text_.size();
  return text::charStart(text_, static_cast<std::size_t>(pos));
}

void EditBuffer::setSelection(long anchor, long caret) {
  // A negative anchor means the start, though a negative caret means the end.
  anchor_ = anchor < 0 ? 0 : snap(anchor);
  caret_ = snap(caret);
  pendingLead_ = -1;
}

bool EditBuffer::replaceSelection(std::string_view s) {
  std::size_t start = selectionStart();
  std::size_t end = selectionEnd();
  // The selected bytes count as free: limit 10, 8 bytes of text and 3 selected leave room for 5.
  // The inner min keeps the unsigned subtraction from wrapping when the text is longer than a
  // lowered limit.
  std::size_t room = limit_ - std::min(limit_, text_.size() - (end - start));
  std::string fitting = text::cutToBytes(s, room);
  // With a selection and no room, the selection is still deleted and the answer is true.
  if (fitting.empty() && start == end) return false;
  text_.replace(start, end - start, fitting);
  anchor_ = caret_ = start + fitting.size();
  return true;
}

bool EditBuffer::typeByte(unsigned char byte) {
  // Both bytes go in together, so the limit takes or refuses the pair as a whole.
  if (pendingLead_ >= 0) {
    char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(byte)};
    pendingLead_ = -1;
    return replaceSelection(std::string_view(pair, 2));
  }
  if (text::isLeadByte(byte)) {
    pendingLead_ = byte;
    return false;
  }
  char one = static_cast<char>(byte);
  return replaceSelection(std::string_view(&one, 1));
}

bool EditBuffer::backspace() {
  if (!hasSelection()) {
    if (caret_ == 0) return false;
    anchor_ = text::charStart(text_, caret_ - 1);
  }
  return replaceSelection({});
}

bool EditBuffer::deleteForward() {
  if (!hasSelection()) {
    if (caret_ >= text_.size()) return false;
    anchor_ = caret_ + text::charLength(text_, caret_);
  }
  return replaceSelection({});
}

void EditBuffer::place(std::size_t pos, bool extend) {
  caret_ = pos;
  if (!extend) anchor_ = pos;
  pendingLead_ = -1;
}

void EditBuffer::moveLeft(bool extend) {
  // Without `extend`, a selection collapses to its edge and the caret goes no further.
  if (!extend && hasSelection()) return place(selectionStart(), false);
  place(caret_ == 0 ? 0 : text::charStart(text_, caret_ - 1), extend);
}

void EditBuffer::moveRight(bool extend) {
  if (!extend && hasSelection()) return place(selectionEnd(), false);
  place(caret_ >= text_.size() ? text_.size() : caret_ + text::charLength(text_, caret_), extend);
}

void EditBuffer::moveHome(bool extend) { place(0, extend); }
void EditBuffer::moveEnd(bool extend) { place(text_.size(), extend); }
void EditBuffer::moveTo(std::size_t pos, bool extend) { place(snap(static_cast<long>(pos)), extend); }

}  // namespace user
