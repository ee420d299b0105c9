#!/bin/sh
# Start-up of the whole program, headless: from the process's start to the first frame of the
# main menu (frame 4 of the run: the preloader, the engine's hook-up with storage and settings,
# the branch, the menu). Runs it RUNS times (default 10) on a fresh data folder each time and
# prints every wall time and the median in milliseconds.
#   bench/startup_to_menu.sh [WAGBERT] [RUNS]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$here/build/rel/frontend/wagbert}
runs=${2:-10}
content=$here/content/game
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
budget_ms=50
times=""
peak=0
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "$data/run"
    start=$(date +%s%N)
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M -o "$data/rss" "$exe" --headless --content "$content" --data "$data/run" --frames 4 2>/dev/null
        kb=$(cat "$data/rss")
        [ "$kb" -gt "$peak" ] && peak=$kb
    else
        "$exe" --headless --content "$content" --data "$data/run" --frames 4 2>/dev/null
    fi
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    times="$times $ms"
    i=$((i + 1))
done
echo "start-up to the first main-menu frame (ms):$times"
echo "$times" | tr ' ' '\n' | grep . | sort -n | awk -v b="$budget_ms" '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "median: %s ms, %.2f of the budget of %d ms\n", m, m / b, b}'
if [ "$peak" -gt 0 ]; then echo "largest resident size: $((peak / 1024)) MiB"; fi
