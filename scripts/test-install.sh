#!/usr/bin/env bash
# Installs the built program into a temporary prefix that is not the configured one, starts
# the installed copy from an empty folder and checks that it found its data beside itself;
# checks the desktop entry, the metainfo, the icons and the Debian package that cpack writes.
# The program must be built (scripts/build.sh). Usage: test-install.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
id=nl.tellura.bovenbouw
builtin=(logo.bmp help.bmp) # built into the program, not installed

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "test-install: $*" >&2; exit 1; }

echo "== install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for f in data/*; do
  name=$(basename "$f")
  [[ " ${builtin[*]} " == *" $name "* ]] && continue
  cmp -s "$f" "$share/tellura/$name" || fail "data file $name is not installed"
done
[ -x "$prefix/bin/tellura" ] || fail "no program in bin/"
for side in 16 22 24 32 48 64 128 256; do
  [ -f "$share/icons/hicolor/${side}x${side}/apps/$id.png" ] || fail "no ${side}x${side} icon"
done
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] && [ -f "$metainfo" ] || fail "no desktop entry or metainfo"
grep -qx "Exec=tellura" "$desktop" || fail "the desktop entry does not start tellura"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo launches another desktop entry"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "test-install: desktop-file-validate is missing, skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  echo "test-install: appstreamcli is missing, skipped"
fi

echo "== start the installed program from another folder"
mkdir "$work/elsewhere"
start() {
  (cd "$work/elsewhere" && QT_QPA_PLATFORM=offscreen timeout 60 "$prefix/bin/tellura" "$@" \
    >"$work/out" 2>"$work/err")
}
start --quit-after-start || { cat "$work/err" >&2; fail "the installed program did not start"; }
grep -qx "data $share/tellura" "$work/out" || fail "data not read from the prefix: $(cat "$work/out")"
grep -qx "font Liberation Sans" "$work/out" || fail "the surfaces' font is missing"
! grep -q "missing" "$work/err" || fail "$(grep missing "$work/err")"
TELLURA_QUIT_AFTER_START=1 start || fail "TELLURA_QUIT_AFTER_START=1 did not stop cleanly"
# The check itself must see a lost file.
rm "$share/tellura/sad.bmp"
if start --quit-after-start; then fail "a missing sad.bmp went unnoticed"; fi
grep -q "missing sad.bmp" "$work/err" || fail "the missing sad.bmp was not named"
# And a lost script.
rm "$share/tellura/demo2.txt"
if start --quit-after-start; then fail "a missing demo2.txt went unnoticed"; fi
grep -q "missing demo2.txt" "$work/err" || fail "the missing demo2.txt was not named"

echo "== the Debian package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/tellura_*.deb | head -1)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tellura ] || fail "package name $(field Package)"
[ "$(field Section)" = education ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation qt6-translations-l10n; do
  [[ "$(field Depends)" == *"$dep"* ]] || fail "the package does not depend on $dep"
done
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/bin/tellura usr/share/tellura/bar.bmp "usr/share/applications/$id.desktop" \
  "usr/share/metainfo/$id.metainfo.xml" "usr/share/icons/hicolor/48x48/apps/$id.png"; do
  grep -q "\./$path\$" "$work/contents" || fail "the package lacks $path"
done
echo "test-install: all passed ($(basename "$deb"))"
