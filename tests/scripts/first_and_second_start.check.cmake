# The first start wrote the settings file; the refused second start left the
# first one running with its windows.
expect_in(c/WINDOWS/TESSIVOW.INI "[Tessivo]")
expect_in(c/WINDOWS/TESSIVOW.INI "AboutAppVersion=Ver 1.05")
# The program's help file is put beside it.
expect_in(c/WINDOWS/TESSIVOW.HLP "@help Tessivo")
expect_in(first.txt "ThunderForm.frmMain \"Tessivo - [新規]\"")
expect_in(second.txt "ThunderForm.frmMain \"Tessivo - [新規]\"")
# The second start's box is its own: the running main window stays enabled.
expect_in(box.txt "#32770 \"Tessivo\"")
expect_line(box.txt "ThunderForm.frmMain .* visible enabled$")
expect_in(second.txt "ThunderForm \"Tessivo View\"")
expect_not_in(second.txt "#32770")
expect_in(third.txt "ThunderForm.frmMain")
expect_not_in(third.txt "ThunderForm \"Tessivo View\"")
# The hidden menu items stay out of the menus: the tool-bar item with the
# separator before it, and the separator before "add all".
expect_not_in(first.txt "ツールバー")
expect_in(first.txt "- \"グループリストから壁紙を削除する(&D&ｻ)\"\n      - \"すべての壁紙を登録する(&A&ｽ)\"")
expect_in(first.txt "- \"その他の設定(&O&ｿ)...\"\n    - \"")
