#!/usr/bin/env bash
# Times the whole station site (vantrel --site into an empty folder: its eight pictures, the
# page and its tables) against one day's vantrel --export at the same size, 1600x600. The two
# commands run in turn; prints the median wall time of each and the median of the pair-by-pair
# ratios site / export, which should stay at most 3. Folders: 60 days of readings (as
# export_vs_gnuplot.sh), and one of as many years as each YEARS argument says (3 when none is
# given), whose whole span the site reads for its long ranges, its years side by side and its
# tables. Two last lines on the longest folder: a run that finds no new reading (it reads
# nothing and writes nothing), and a run after one new reading in today's file, as a run every
# five minutes finds it, each against the export.
#   bench/site_vs_export.sh [VANTREL] [SIMLOG] [RUNS] [YEARS...]
set -euo pipefail

here=$(dirname "$0")
vantrel=${1:-$here/../build/vantrel}
simlog=${2:-$here/../build/vantrel-simlog}
runs=${3:-15}
shift $(($# < 3 ? $# : 3))
spans=("${@:-3}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$simlog" --folder "$work/days60" --from 2018-07-01 --to 2018-08-29 --seed 3 --gaps 2 >/dev/null
folders=(days60)
for years in "${spans[@]}"; do
    # That many years of files up to 2018-08-29, whose last day is written until noon, so
    # that the new readings below come after it.
    from=$(date -u -d "2018-08-30 - $years years" +%F)
    "$simlog" --folder "$work/years$years" --from "$from" --to 2018-08-29 --until 12:00 \
        --seed 3 --gaps 2 >/dev/null
    folders+=("years$years")
done
longest=${folders[-1]}

source "$here/interleaved_timing.sh"

# A site from nothing each time: the folder goes first (a millisecond or so, counted in the
# site's time).
fresh_site() {
    rm -rf "$work/site"
    "$vantrel" --folder "$1" --site "$work/site" --date 2018-08-29
}
export_day() {
    "$vantrel" --folder "$1" --date 2018-08-29 --export "$work/day.png" --size 1600x600
}
# The next minute in today's file, then the site (the line is counted in the site's time).
# Each run is timed in a subshell, so the minute is kept in a file.
echo 0 >"$work/minute"
new_reading() {
    local minute
    minute=$(($(cat "$work/minute") + 1))
    echo "$minute" >"$work/minute"
    printf '%02d:%02d:00,25.0,60.0,1000.0\r\n' $((12 + minute / 60)) $((minute % 60)) \
        >>"$1/vantrel20180829.csv"
    "$vantrel" --folder "$1" --site "$work/site" --date 2018-08-29
}

for folder in "${folders[@]}"; do
    compare_interleaved "$folder" "$runs" export site \
        -- export_day "$work/$folder" -- fresh_site "$work/$folder"
done
"$vantrel" --folder "$work/$longest" --site "$work/site" --date 2018-08-29
compare_interleaved "nothing new" "$runs" export site \
    -- export_day "$work/$longest" -- "$vantrel" --folder "$work/$longest" --site "$work/site" \
    --date 2018-08-29
compare_interleaved "new reading" "$runs" export site \
    -- export_day "$work/$longest" -- new_reading "$work/$longest"
