/*
 * Presents the system's edit control as a set of properties. Text goes through the caption, while
 * the selection properties send messages and convert between the byte offsets the control uses and
 * the character positions the program sees. Without a window the selection reads as empty and
 * writes to it are dropped; MaxLength is remembered and sent once the window exists.
 */
#include "forms/text_box.h"

#include "platform/text/cp932.h"
#include "platform/user/controls/edit.h"
#include "platform/user/messages/messages.h"

namespace forms {
namespace {

// A two-byte character followed by "a" gives 2 for bytes = 3. A count past the end takes the whole
// string.
int charsBefore(const std::string& s, int bytes) {
  return static_cast<int>(text::charCount(std::string_view(s).substr(0, static_cast<std::size_t>(bytes))));
}

}  // namespace

TextBox::TextBox(Form* form, std::string name, int index, Control* container)
    : Control(form, std::move(name), index, container),
      Text([this] { return readCaption(); }, [this](const std::string& v) { writeCaption(v); }),
      MaxLength([this] { return maxLength_; },
                [this](const int& v) {
                  maxLength_ = v;
                  if (hwnd_) SendMessage(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(v), 0);
                }),
      SelStart([this] { return selection().first; }, [this](const int& v) { select(v, 0); }),
      SelLength([this] { return selection().second; }, [this](const int& v) { select(selection().first, v); }),
      SelText(
          [this] {
            auto [start, length] = selection();
            // The selection start counts from 0 and mid from 1, hence the added 1.
            return text::mid(readCaption(), static_cast<std::size_t>(start) + 1, static_cast<std::size_t>(length));
          },
          [this](const std::string& v) {
            if (hwnd_) SendMessage(hwnd_, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(v.c_str()));
          }) {}

Control::WindowSpec TextBox::windowSpec() const {
  DWORD style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  if (MultiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
  if (Locked) style |= ES_READONLY;
  return {"EDIT", style, 0, true};
}

void TextBox::windowCreated() {
  // Passes on a limit that was set before there was a window to receive it.
  if (maxLength_ > 0) SendMessage(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TextBox::notify(WORD code) {
  if (code == EN_CHANGE) fire(Change);
}

std::pair<int, int> TextBox::selection() const {
  if (!hwnd_) return {0, 0};
  auto range = static_cast<std::uint32_t>(SendMessage(hwnd_, EM_GETSEL, 0, 0));
  std::string s = readCaption();
  // With two double-byte characters and the second selected, the range 2 to 4 becomes characters 1
  // to 2, so the result is {1, 1}.
  int start = charsBefore(s, LOWORD(range)), end = charsBefore(s, HIWORD(range));
  return {start, end - start};
}

void TextBox::select(int start, int length) {
  if (!hwnd_) return;
  std::string s = readCaption();
  auto from = static_cast<WORD>(text::byteOffsetOfChar(s, static_cast<std::size_t>(start < 0 ? 0 : start)));
  // A negative length counts as 0, which leaves just a caret.
  auto to = static_cast<WORD>(text::byteOffsetOfChar(s, static_cast<std::size_t>(start + (length < 0 ? 0 : length))));
  SendMessage(hwnd_, EM_SETSEL, 0, MAKELPARAM(from, to));
}

}  // namespace forms
