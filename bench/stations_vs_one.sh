#!/usr/bin/env bash
# Times one day's vantrel --export of the main folder alone against the same day with three
# more folders (--with), at 1600x600: the four folders are read at once and each station is
# painted once, so four should cost well under twice one. The two commands run in turn;
# prints the median wall time of each and the median of the pair-by-pair ratios.
#   bench/stations_vs_one.sh [VANTREL] [SIMLOG] [RUNS]
set -euo pipefail

here=$(dirname "$0")
vantrel=${1:-$here/../build/vantrel}
simlog=${2:-$here/../build/vantrel-simlog}
runs=${3:-15}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Four loggers of the same ten days, a reading a minute, each from a seed of its own.
for i in 1 2 3 4; do
    "$simlog" --folder "$work/station$i" --from 2018-08-01 --to 2018-08-10 --seed $((2 + i)) \
        --gaps 2 >/dev/null
done

source "$here/interleaved_timing.sh"

export_one() {
    "$vantrel" --folder "$work/station1" --date 2018-08-10 --export "$work/one.png" \
        --size 1600x600
}
export_four() {
    "$vantrel" --folder "$work/station1" --with "$work/station2" --with "$work/station3" \
        --with "$work/station4" --date 2018-08-10 --export "$work/four.png" --size 1600x600
}
# Both must work before anything is timed.
export_one >/dev/null
export_four >/dev/null

compare_interleaved "day" "$runs" one four -- export_one -- export_four
