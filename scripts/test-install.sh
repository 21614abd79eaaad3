#!/usr/bin/env bash
# Installs the built program into a temporary prefix that is not the configured one, starts
# the installed copy from an empty folder and checks that it found its data beside itself;
# checks the desktop entry, the metainfo, the icons and the Debian package that cpack writes,
# with lintian (no error or warning) and hardening-check.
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
# The window's class itself is compared with it under a real X server (test-desktop.sh).
grep -q "^StartupWMClass=." "$desktop" || fail "the desktop entry names no window class"
for tag in '<developer_name>' '<url type="homepage">' '<url type="bugtracker">'; do
  grep -q "$tag" "$metainfo" || fail "the metainfo lacks $tag"
done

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
# A launcher starts the program in the pupil's home: files there of the same names as the
# program's own must not replace them.
printf 'geen plaatje' >"$work/elsewhere/bar.bmp"
printf '1,l,1,kapot' >"$work/elsewhere/help.txt"
start --quit-after-start || { cat "$work/err" >&2; fail "a pupil's own help.txt or bar.bmp broke the start"; }
grep -qx "data $share/tellura" "$work/out" || fail "a pupil's own bar.bmp was read: $(cat "$work/out")"
rm "$work/elsewhere/bar.bmp" "$work/elsewhere/help.txt"
# A copy started from its own folder reads what lies there.
cp "$share/tellura/bar.bmp" "$prefix/bin/"
(cd "$prefix/bin" && QT_QPA_PLATFORM=offscreen timeout 60 ./tellura --quit-after-start >"$work/out" 2>"$work/err") ||
  { cat "$work/err" >&2; fail "the program did not start from its own folder"; }
grep -qx "data $prefix/bin" "$work/out" || fail "its own folder was not read: $(cat "$work/out")"
rm "$prefix/bin/bar.bmp"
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
# A Debian revision: lintian then looks for changelog.Debian.gz, not a native changelog.gz.
[[ "$(field Version)" == *-* ]] || fail "version $(field Version) has no Debian revision"
[ "$(field Section)" = education ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation qt6-translations-l10n libqt6sql6-sqlite; do
  [[ "$(field Depends)" == *"$dep"* ]] || fail "the package does not depend on $dep"
done
[[ "$(field Recommends)" == *libqt6sql6-psql* ]] || fail "the package does not recommend libqt6sql6-psql"
grep -q "libqt6sql6-psql" src/record/pgstore.cpp || fail "the program's message names another package"
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
[ -n "$homepage" ] && [ "$(field Homepage)" = "$homepage" ] || fail "Homepage $(field Homepage), metainfo $homepage"
dpkg-deb -c "$deb" >"$work/contents"
for path in usr/bin/tellura usr/share/tellura/bar.bmp "usr/share/applications/$id.desktop" \
  "usr/share/metainfo/$id.metainfo.xml" "usr/share/icons/hicolor/48x48/apps/$id.png" \
  usr/share/doc/tellura/copyright usr/share/doc/tellura/changelog.Debian.gz \
  usr/share/man/man1/tellura.1.gz usr/share/lintian/overrides/tellura; do
  grep -q "\./$path\$" "$work/contents" || fail "the package lacks $path"
done
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
man --warnings -E UTF-8 -l "$work/deb/usr/share/man/man1/tellura.1.gz" 2>&1 >/dev/null |
  tee "$work/man" >&2
[ ! -s "$work/man" ] || fail "the manual page has faults"

echo "== lintian"
# Errors and warnings fail; the expected one (national-encoding) is overridden in the package.
status=0
lintian --display-info --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  status=$?
grep -v "running with root privileges" "$work/lintian" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings"
! grep -q "hardening-" "$work/lintian" || fail "lintian: the program is not hardened"
if command -v hardening-check >/dev/null; then
  # Control-flow protection is not among Debian 12's default flags (only hardening=+all).
  hardening-check --nocfprotection "$work/deb/usr/bin/tellura" || fail "hardening-check"
else
  echo "test-install: hardening-check (devscripts) is missing, skipped"
fi
echo "test-install: all passed ($(basename "$deb"))"
