#!/usr/bin/env bash
# Makes the Debian package from the build tree and checks it as a machine
# that installs it would see it: lintian, the desktop entry, the AppStream
# data and the manual page as the desktop's own tools read them, and the
# unpacked package's tessivo running a script on its own libraries.
# Usage: check_package.sh CPACK CPACK_CONFIG BUILD_DIR
set -euo pipefail
cpack=$1 config=$2 build=$(realpath "$3")
# Outside the build tree, so that any path into it stands out. Kept when a check fails.
work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/tessivo-package.XXXXXX")")
fail() {
  echo "FAIL: $*" >&2
  echo "(the package and the run are in $work)" >&2
  exit 1
}

"$cpack" --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/out/tessivo_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no package in $work/out"
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

# Errors and warnings both fail; lintian's informational notes are shown only.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

root=$work/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/tessivo
for file in usr/bin/tessivo usr/lib/tessivo/tessivo usr/lib/tessivo/libtessivo_user.so usr/lib/tessivo/libtessivo_host_gio.so \
            usr/lib/tessivo/libtessivo_gdi_formats.so \
            usr/lib/tessivo/libuvekcmd.so usr/lib/tessivo/libuvekopt.so usr/lib/tessivo/libuveksc2.so \
            usr/share/applications/tessivo.desktop usr/share/man/man1/tessivo.1.gz \
            usr/share/icons/hicolor/{32x32,64x64,128x128,256x256}/apps/tessivo.png \
            usr/share/doc/tessivo/{README.md,copyright,changelog.gz,docs/scripts.md,docs/differences.md}; do
  [[ -e $root/$file ]] || fail "the package has no /$file"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "the package has no AppStream metainfo"

desktop-file-validate "$root/usr/share/applications/tessivo.desktop" || fail "desktop-file-validate"
# The metainfo, and the desktop entry and icon it leads a software centre to.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli validate-tree"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/tessivo.1.gz" 2>&1 >/dev/null)
[[ -z $man_warnings ]] || fail "the manual page renders with warnings:"$'\n'"$man_warnings"

# The README's links to its pages hold where it is installed.
while read -r link; do
  [[ -e $doc/$link ]] || fail "README.md links $link, which the package does not install beside it"
done < <(grep -o '](docs/[^)]*)' "$doc/README.md" | sed 's/^](//; s/)$//')

# The unpacked tessivo, started from outside the build tree with nothing of
# it on its paths, names its installed pages and runs the program with its
# own control libraries.
run=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data")
help=$(cd "$work" && "${run[@]}" "$root/usr/bin/tessivo" --help)
[[ $help == *"$doc/docs/scripts.md"* ]] || fail "--help does not name $doc/docs/scripts.md:"$'\n'"$help"
# Its advice names the installed command, not the source tree's ./tessivo.
for args in "" "--headless"; do
  advice=$(cd "$work" && "${run[@]}" "$root/usr/bin/tessivo" $args 2>&1) && fail "tessivo $args ran without a display or a script"
  [[ $advice == *" tessivo --headless --script FILE"* ]] || fail "tessivo $args does not advise the installed command:"$'\n'"$advice"
done
# The start at login runs the installed command, with the installed entry's other lines.
(cd "$work" && "${run[@]}" "$root/usr/bin/tessivo" --autostart=on >/dev/null) || fail "--autostart=on failed"
entry=$work/config/autostart/tessivo.desktop
desktop-file-validate "$entry" || fail "the autostart entry is not valid"
grep -qx 'Exec=tessivo --at-login' "$entry" || fail "the autostart entry does not start the installed command:"$'\n'"$(cat "$entry")"
diff <(grep -v '^Exec=' "$entry") <(grep -v '^Exec=' "$root/usr/share/applications/tessivo.desktop") ||
  fail "the autostart entry does not follow the installed desktop entry"
# The manual page says how to remove Tessivo: the restore and the autostart first.
removing=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/tessivo.1.gz" 2>/dev/null | sed -n '/^REMOVING/,/^SEE ALSO/p')
for told in "tessivo --restore-host-wallpaper" "tessivo --autostart=off" "~/.local/share/tessivo/"; do
  [[ $removing == *"$told"* ]] || fail "the manual page's REMOVING does not say $told:"$'\n'"$removing"
done
printf 'idle\ndump windows.txt\n' >"$work/first-start.txt"
(cd "$work" && "${run[@]}" LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld" \
   "$root/usr/bin/tessivo" --headless --script first-start.txt) || fail "the script run ended with status $?"
grep -q 'ThunderUVEKPushBar' "$work/windows.txt" || fail "no push bar in the program's windows"
loaded=$(grep -ho 'calling init: .*' "$work"/ld.* | sed 's/^calling init: //')
for lib in libtessivo_user.so libuvekcmd.so libuvekopt.so libuveksc2.so; do
  grep -qx "$root/usr/lib/tessivo/$lib" <<<"$loaded" || fail "$lib was not loaded from the package:"$'\n'"$loaded"
done
if grep -q "$build" "$work"/ld.*; then
  fail "the run looked into the build tree:"$'\n'"$(grep -h "$build" "$work"/ld.* | head)"
fi
echo "the unpacked package ran its script on:"
grep "^$root" <<<"$loaded"
rm -rf "$work"
