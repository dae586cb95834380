# A file double-clicked in the file list went into the group list and became
# the wallpaper; the tool bar showed its pop-up caption; of three dropped
# files the first became the wallpaper, tiled.
expect_in(added.txt "-* \"[T]c:\\windows\\amime.bmp\"")
expect_in(caption.txt "ToolBoxCaption")
expect_in(c/WINDOWS/WIN.INI "Wallpaper=C:\\WINDOWS\\YAMA.BMP")
expect_in(c/WINDOWS/WIN.INI "TileWallpaper=1")
expect_in(dropped.txt "-* \"[T]c:\\windows\\amime.bmp\"")
