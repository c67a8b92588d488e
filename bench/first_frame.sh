#!/usr/bin/env bash
# Times the viewer from its start to its first painted frame, showing a 60-day period, against
# the floor: a Qt program that opens an empty main window. Both run on a virtual X display
# (Xvfb, 1920x1080) with the first-frame probe preloaded, which ends each process once its
# first window image has reached the X server; they run in turn. Prints the median times and
# the median ratio viewer / empty window.
#   bench/first_frame.sh [BUILD_DIR] [RUNS] [VANTREL]
# Needs xvfb-run; the probe and the empty window are the build's vantrel-first-frame-probe.so
# and vantrel-empty-window.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-15}
vantrel=$(realpath "${3:-$build/vantrel}")

if [ -z "${FIRST_FRAME_ON_XVFB:-}" ]; then
    FIRST_FRAME_ON_XVFB=1 exec xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$build" "$runs" \
        "$vantrel"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/vantrel-simlog" --folder "$work/data" --from 2018-07-01 --to 2018-08-29 --seed 3 \
    --gaps 2 >/dev/null
# A fresh profile: the window opens at its default size, three quarters of the screen, as
# the empty window does.
export XDG_CONFIG_HOME=$work/config

source "$here/interleaved_timing.sh"
probe=$build/vantrel-first-frame-probe.so
compare_interleaved "first frame" "$runs" empty viewer \
    -- env LD_PRELOAD="$probe" "$build/vantrel-empty-window" \
    -- env LD_PRELOAD="$probe" "$vantrel" --folder "$work/data" \
    --date 2018-07-01..2018-08-29
