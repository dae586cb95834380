# One help window, titled by the help file, showing the topic asked for.
expect_in(contents.txt "TessivoHelp \"Tessivo ヘルプ\"")
expect_in(contents.txt "TessivoHelpTopic \"Tessivo ヘルプの目次\"")
expect_in(jump.txt "TessivoHelpTopic \"メイン ウィンドウ\"")
expect_in(back.txt "TessivoHelpTopic \"Tessivo ヘルプの目次\"")
# The search lists the keywords that begin with what was typed, and their topics.
expect_in(search.txt "EDIT \"サウ\"")
expect_in(search.txt "-* \"サウンド\"")
expect_in(search.txt "-* \"その他の設定\"")
expect_not_in(found.txt "TessivoHelpSearch")
expect_in(found.txt "TessivoHelpTopic \"その他の設定\"")
expect_in(f1.txt "TessivoHelpTopic \"メイン ウィンドウ\"")
