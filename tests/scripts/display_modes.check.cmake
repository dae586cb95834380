# Each file entered the group list with its mode's mark and was pasted with
# WIN.INI's WallpaperStyle; the mode chosen last was saved at the end.
expect_in(fit.txt "-* \"[M]c:\\windows\\yama.bmp\"")
expect_in(span.txt "\"[W]c:\\windows\\tsuki.bmp\"")
expect_in(c/WINDOWS/WIN.INI "Wallpaper=c:\\windows\\tsuki.bmp")
expect_in(c/WINDOWS/WIN.INI "TileWallpaper=0")
expect_in(c/WINDOWS/WIN.INI "WallpaperStyle=22")
expect_in(c/WINDOWS/TESSIVOW.INI "MainIndicateType= 5")
