// The text of a single-line edit with its caret and selection, in CP932:
// every position is a character boundary, and a double-byte character typed
// as two WM_CHAR bytes goes in whole or not at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace user {

class EditBuffer {
 public:
  static constexpr std::size_t defaultLimit = 30000;

  const std::string& text() const { return text_; }
  // Replaces everything (cut to the limit); the caret goes to the start.
  void setText(std::string_view text);

  std::size_t limit() const { return limit_; }
  // 0 restores the default.
  void setLimit(std::size_t bytes) { limit_ = bytes == 0 ? defaultLimit : bytes; }

  // Byte offsets, start <= end. The caret is at `caret()`, the other end at the anchor.
  std::size_t selectionStart() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  std::size_t caret() const { return caret_; }
  bool hasSelection() const { return anchor_ != caret_; }
  // Positions are clamped and snapped back to character starts; end -1 = to the end.
  void setSelection(long anchor, long caret);

  // Replaces the selection by as much of `s` as fits the limit (whole characters).
  // Returns true when the text changed.
  bool replaceSelection(std::string_view s);
  // One typed byte. A lead byte waits for its trail byte; returns true when the text changed.
  bool typeByte(unsigned char byte);
  bool backspace();
  bool deleteForward();

  // Caret movement; `extend` keeps the anchor (shift held).
  void moveLeft(bool extend);
  void moveRight(bool extend);
  void moveHome(bool extend);
  void moveEnd(bool extend);
  void moveTo(std::size_t pos, bool extend);

 private:
  std::size_t snap(long pos) const;
  void place(std::size_t pos, bool extend);

  std::string text_;
  std::size_t limit_ = defaultLimit;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  int pendingLead_ = -1;
};

}  // namespace user
