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
