/*
 * Shows a fixed text picked by the ErrorMessage value, so the texts must keep the enumerators'
 * order.
 */
#include "controls/subclass/error_messages.h"

#include "platform/user/msgbox/message_box.h"

namespace subclass {

void showError(HWND owner, ErrorMessage which) {
  static constexpr const char* kTexts[] = {
      "サブクラス化の個数制限を越えました。",
      "サブクラス化できないハンドルです。",
      "内部障害が発生しました。",
  };
  MessageBox(owner, kTexts[which], "UVEKSC2.VBX Error", MB_OK);
}

}  // namespace subclass
