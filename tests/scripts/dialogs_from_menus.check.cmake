# The About box was up over the main window, which waited disabled.
expect_in(about.txt "ThunderForm \"Tessivo のバージョン情報\"")
expect_in(about.txt "ThunderForm.frmMain \"Tessivo - [新規]\" (77,29)-(562,450) visible disabled")
