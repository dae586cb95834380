# The program ended through its menu and wrote where its window was, the
# display mode and the closed preview window.
expect_in(c/WINDOWS/TESSIVOW.INI "MainPos=1755,735")
expect_in(c/WINDOWS/TESSIVOW.INI "MainIndicateType= 0")
expect_in(c/WINDOWS/TESSIVOW.INI "MnuViewShow= 0")
