#!/usr/bin/env bash
# Builds Vantrel and starts the viewer. The first time it writes a sample data folder of
# simulated readings (60 days ending today) and opens the viewer on it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BUILD_TESTS=OFF \
    -DVANTREL_BUILD_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vantrel vantrel-simlog

sample="$PWD/sample-data"
if [ ! -d "$sample" ]; then
    today=$(date +%F)
    first=$(date -d "$today - 59 days" +%F)
    ./build/vantrel-simlog --folder "$sample" --from "$first" --to "$today" --missing-days 2 \
        --gaps 3 --seed 7
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the viewer on; for a picture without one use:" >&2
    echo "  ./build/vantrel --folder '$sample' --date $(date +%F) --export day.png" >&2
    exit 1
fi
exec ./build/vantrel --folder "$sample" --date "$(date +%F)" "$@"
