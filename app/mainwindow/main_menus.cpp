#include "app/mainwindow/main_menus.h"

namespace app {

std::vector<forms::MenuSpec> MainMenuTable() {
  constexpr int H = MenuHelpContext;
  auto item = [](const char* name, const char* caption, int level, int help, const char* shortcut = "") {
    forms::MenuSpec desc;
    desc.name = name;
    desc.caption = caption;
    desc.level = level;
    desc.shortcut = shortcut;
    desc.helpContextID = help;
    return desc;
  };
  auto hidden = [](forms::MenuSpec desc) {
    desc.visible = false;
    return desc;
  };
  return {
      item("mnuFile", "ﾌｧｲﾙ(&F&ﾌ)", 0, H),
      item("mnuFileNew", "グループリストを新規に作成する(&N&ｸ)", 1, H),
      item("mnuFileOpen", "グループリストを開く(&O&ﾋ)...", 1, H),
      item("mnuFileSave", "グループリストの保存(&S&ﾎ)...", 1, H),
      item("mnuFileLine1", "-", 1, 0),
      item("mnuFileListLoad", "グループリストに壁紙を登録する(&L&ﾄ)", 1, H),
      item("mnuFileListDelete", "グループリストから壁紙を削除する(&D&ｻ)", 1, H),
      hidden(item("mnuFileLine2", "-", 1, 0)),
      item("mnuFileListAllLoad", "すべての壁紙を登録する(&A&ｽ)", 1, 0),
      item("mnuFileLine3", "-", 1, 0),
      item("mnuFileEdit", "壁紙を編集する(&E&ﾍ)...", 1, H),
      item("mnuFileLine4", "-", 1, 0),
      item("mnuFileExit", "Tessivo の終了(&X&ｼ)", 1, H),
      item("mnuIndicate", "表示(&I&ﾋ)", 0, H),
      item("mnuIndicatePaste", "壁紙を貼り付ける(&W&ｶ)", 1, H, "Ctrl+W"),
      item("mnuIndicateRemove", "壁紙をはがす(&R&ﾊ)", 1, H),
      item("mnuIndicateLine1", "-", 1, 0),
      item("mnuIndicatePrev", "前の壁紙を貼り付ける(&P&ﾏ)", 1, H, "Ctrl+P"),
      item("mnuIndicateNext", "次の壁紙を貼り付ける(&N&ﾂ)", 1, H, "Ctrl+N"),
      item("mnuIndicateLine2", "-", 1, 0),
      item("mnuIndicateCenter", "壁紙を中央に配置する(&C&ｾ)", 1, H),
      item("mnuIndicateTile", "壁紙を並べて配置する(&T&ﾀ)", 1, H),
      item("mnuIndicateFill", "壁紙で画面を埋める(&F&ｳ)", 1, H),
      item("mnuIndicateFit", "壁紙全体を画面に収める(&M&ｵ)", 1, H),
      item("mnuIndicateStretch", "壁紙を画面の大きさに伸縮する(&S&ｼ)", 1, H),
      item("mnuIndicateSpan", "壁紙を全モニタにまたがって配置する(&A&ﾓ)", 1, H),
      item("mnuIndicateLine3", "-", 1, 0),
      item("mnuIndicateView", "Tessivo View を表示する(&V&ﾋ)", 1, H),
      item("mnuSetting", "設定(&S&ｾ)", 0, H),
      item("mnuSettingItem", "環境の設定(&I&ｶ)...", 1, H),
      item("mnuSettingOther", "その他の設定(&O&ｿ)...", 1, H),
      hidden(item("mnuSettingLine1", "-", 1, 0)),
      hidden(item("mnuSettingToolBar", "ツールバー(&T&ﾂ)", 1, H)),
      item("mnuHelp", "ﾍﾙﾌﾟ(&H&ﾍ)", 0, H),
      item("mnuHelpCommand", "目次(&C&ﾓ)", 1, H),
      item("mnuHelpSerh", "キーワードで検索(&S&ｷ)...", 1, H),
      item("mnuHelpLine1", "-", 1, 0),
      item("mnuHelpAbout", "バージョン情報(&A&ｼ)...", 1, H),
  };
}

}  // namespace app
