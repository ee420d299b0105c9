#!/bin/sh
# Start-up of the whole program in a window, on a private X server (Xvfb, SDL's dummy audio
# driver, --scale 1, a fresh data folder each run): from just before the process starts to the
# moment the window presents the first frame that equals the main menu of a headless run (frame
# 4). A probe loaded into the process (bench/window/first_menu_frame_probe.c) reads each presented
# frame back and ends the process at the menu. Prints every time and the median in milliseconds.
#   bench/window_startup_to_menu.sh [WAGBERT] [RUNS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/rel/frontend/wagbert}
runs=${2:-10}
content=$here/content/game
budget_ms=200
for tool in Xvfb cc pkg-config; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/probe.so" "$here/bench/window/first_menu_frame_probe.c" \
    $(pkg-config --cflags --libs sdl2 cairo) -ldl
"$exe" --headless --content "$content" --data "$work/headless" --frames 4 --png "$work/menu.png" 2>/dev/null
# The server writes its display number on fd 3 once it takes connections.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xpid=$!
i=0
while [ ! -s "$work/display" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "skipped: no X server could be started"; exit 0; }
display=:$(head -n1 "$work/display")
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$work/data"
    DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PROBE_REFERENCE=$work/menu.png \
        PROBE_OUT=$work/times PROBE_T0=$(date +%s%N) LD_PRELOAD=$work/probe.so \
        timeout 20 "$exe" --scale 1 --content "$content" --data "$work/data" 2>/dev/null || true
    i=$((i + 1))
done
[ -s "$work/times" ] || { echo "the window never showed the main menu"; exit 1; }
echo "start-up to the first main-menu frame in the window (ms): $(tr '\n' ' ' <"$work/times")"
sort -n "$work/times" | awk -v b="$budget_ms" -v n="$runs" '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "median: %s ms over %d of %d runs, %.2f of the budget of %d ms\n", m, NR, n, m / b, b}'
