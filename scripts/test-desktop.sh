#!/usr/bin/env bash
# Runs the window tests under a real window manager (openbox on Xvfb) on a small and a very
# large screen. Needs openbox, xvfb and xauth (scripts/setup-debian.sh installs them); the
# program must be built. TELLURA_SCREENSHOTS=folder keeps what each screen showed.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || { echo "test-desktop: $tool is missing, skipped"; exit 0; }
done
for size in 1366x768 3840x2160; do
  echo "== ${size} under openbox"
  xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" bash -c '
    ready=$(mktemp -u)
    openbox --startup "touch $ready" >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do [ -e "$ready" ] && break; sleep 0.05; done
    rm -f "$ready"
    ./build/tests/desktop_windows
    rc=$?
    # A second click on the calculator button brings the running calculator forward.
    QT_QPA_PLATFORM=xcb ./build/tests/test_sidetools --gtest_filter="DesktopCalculator.*" || rc=1
    kill $wm
    exit $rc'
done

# Desktops group a window with its launcher by the class the desktop entry names.
command -v xprop >/dev/null || { echo "test-desktop: xprop is missing, skipped"; exit 0; }
echo "== the window's class is the desktop entry's StartupWMClass"
wanted=$(sed -n 's/^StartupWMClass=//p' dist/nl.tellura.bovenbouw.desktop)
[ -n "$wanted" ] || { echo "test-desktop: the desktop entry names no StartupWMClass" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
got=$(HOME="$home" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
  QT_QPA_PLATFORM=xcb ./build/src/tellura >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    for w in $(xwininfo -root -children | grep -o "^ *0x[0-9a-f]*"); do
      c=$(xprop -id "$w" WM_CLASS 2>/dev/null | sed -n "s/^WM_CLASS(STRING) = \".*\", \"\(.*\)\"$/\1/p")
      [ -n "$c" ] && { echo "$c"; kill $pid; exit 0; }
    done
    sleep 0.1
  done
  kill $pid')
[ "$got" = "$wanted" ] || { echo "test-desktop: WM_CLASS is \"$got\", the desktop entry says \"$wanted\"" >&2; exit 1; }
echo "test-desktop: WM_CLASS \"$got\""
