#!/bin/sh
# Start-up and memory of the program beside an empty Qt window built with the same flags (the
# project's, Debian's hardening among them), all run alternately and compared by their medians:
#   - the whole process under an X server (Xvfb), until the main menu is painted, against an
#     independent empty window (tellura_empty_window: Qt Widgets alone, none of the program's
#     libraries) and against the probe's empty window (the program's libraries loaded);
#   - the whole process offscreen, until the main menu is painted;
#   - inside the process, main() to the first paint, offscreen;
#   - resident memory after 50 questions against the empty window.
# Usage: bench/startup.sh [build folder] [runs] [screen WxH]
set -eu
build=${1:-build}
runs=${2:-15}
screen=${3:-1920x1080}
program="$build/src/tellura"
probe="$build/bench/tellura_startup_probe"
alone="$build/bench/tellura_empty_window"
for f in "$program" "$probe" "$alone"; do
  [ -x "$f" ] || { echo "missing $f: build the project first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true' EXIT
export XDG_RUNTIME_DIR="$work"

now() { date +%s.%N; }
# wall-clock seconds of one run of the command
timed() { t0=$(now); "$@" >"$work/out" 2>/dev/null; t1=$(now); echo "$t1 - $t0" | bc; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
value() { awk -v k="$1" '$1 == k { print $2 }' "$work/out"; }

# An X server of the screen's size, for the whole process as the pupil starts it.
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1

: >"$work/x_prog"; : >"$work/x_empty"; : >"$work/x_alone"; : >"$work/o_prog"; : >"$work/o_empty"
: >"$work/in_prog"; : >"$work/in_empty"
i=0
while [ "$i" -lt "$runs" ]; do
  DISPLAY=$display QT_QPA_PLATFORM=xcb timed "$program" --quit-after-start >>"$work/x_prog"
  DISPLAY=$display QT_QPA_PLATFORM=xcb timed "$alone" >>"$work/x_alone"
  DISPLAY=$display QT_QPA_PLATFORM=xcb timed "$probe" empty >>"$work/x_empty"
  QT_QPA_PLATFORM=offscreen timed "$probe" program --screen "$screen" >>"$work/o_prog"
  value paint_ms >>"$work/in_prog"
  QT_QPA_PLATFORM=offscreen timed "$probe" empty --screen "$screen" >>"$work/o_empty"
  value paint_ms >>"$work/in_empty"
  i=$((i + 1))
done
QT_QPA_PLATFORM=offscreen "$probe" program --screen "$screen" --questions 50 >"$work/out" 2>/dev/null
rss_prog=$(value rss_kb)
QT_QPA_PLATFORM=offscreen "$probe" empty --screen "$screen" >"$work/out" 2>/dev/null
rss_empty=$(value rss_kb)

report() { # name, program file, empty file, unit scale, unit
  p=$(median <"$work/$2"); e=$(median <"$work/$3")
  printf '%-52s %9.1f %s  empty %9.1f %s  ratio %s\n' "$1" "$(echo "$p * $4" | bc)" "$5" \
    "$(echo "$e * $4" | bc)" "$5" "$(ratio "$p" "$e")"
}
echo "screen $screen, medians of $runs runs"
report "whole process to the painted menu, X server" x_prog x_alone 1000 ms
report "  the same against the probe's empty window" x_prog x_empty 1000 ms
report "whole process to the painted menu, offscreen" o_prog o_empty 1000 ms
report "main() to the first paint, offscreen" in_prog in_empty 1 ms
printf '%-52s %9d kB  empty %9d kB  ratio %s\n' "resident memory after 50 questions" \
  "$rss_prog" "$rss_empty" "$(ratio "$rss_prog" "$rss_empty")"
