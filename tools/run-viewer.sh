#!/usr/bin/env bash
# Builds Vantrel and starts the viewer on a sample data folder of simulated readings: 60 days
# that end at this minute of today, as a running logger leaves them, and while the viewer is
# open a simulated logger adds a line to today's file every minute.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_TESTS=OFF \
    -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vantrel vantrel-simlog

sample="$PWD/sample-data"
today=$(date +%F)
now=$(date +%H:%M)
first=$(date -d "$today - 59 days" +%F)
# Written at every start, so that it always ends now; the same seed gives the same days.
weather=(--seed 7 --gaps 3)
./build/vantrel-simlog --folder "$sample" --from "$first" --to "$today" --until "$now" \
    --missing-days 2 "${weather[@]}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the viewer on; for a picture without one use:" >&2
    echo "  ./build/vantrel --folder '$sample' --date $today --export day.png" >&2
    exit 1
fi

# Today's file as above, then the rest of the day a line a minute, for the live follow.
./build/vantrel-simlog --folder "$sample" --from "$today" --to "$today" --until "$now" \
    --append-interval-ms 60000 "${weather[@]}" &
logger=$!
trap 'kill "$logger" 2>/dev/null || true' EXIT
./build/vantrel --folder "$sample" --date "$today" "$@"
