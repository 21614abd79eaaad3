#!/usr/bin/env bash
# Builds everything, runs the tests without a display, a short fuzz and soak, then the window
# test under openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The installed program in a temporary prefix, its desktop files and the Debian package.
bash scripts/test-install.sh
# A few seconds of each fuzz target and a short soak, under the sanitizers.
bash scripts/fuzz.sh --short
# The window placement under a real window manager, on a virtual screen.
bash scripts/test-desktop.sh
