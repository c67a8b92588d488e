#!/usr/bin/env bash
# Times the whole station site (vantrel --site into an empty folder: six pictures, the page and
# its tables) against one day's vantrel --export at the same size, 1600x600. The two commands
# run in turn; prints the median wall time of each and the median of the pair-by-pair ratios
# site / export, which should stay at most 3. Two folders: 60 days of readings (as
# export_vs_gnuplot.sh), and three years, whose whole span the site reads for its long range
# and its records. A last line times a run that finds no new reading (it reads nothing and
# writes nothing) against the export.
#   bench/site_vs_export.sh [VANTREL] [SIMLOG] [RUNS]
set -euo pipefail

here=$(dirname "$0")
vantrel=${1:-$here/../build/vantrel}
simlog=${2:-$here/../build/vantrel-simlog}
runs=${3:-15}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$simlog" --folder "$work/days60" --from 2018-07-01 --to 2018-08-29 --seed 3 --gaps 2 >/dev/null
"$simlog" --folder "$work/years3" --from 2015-08-30 --to 2018-08-29 --seed 3 --gaps 2 >/dev/null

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

for folder in days60 years3; do
    compare_interleaved "$folder" "$runs" export site \
        -- export_day "$work/$folder" -- fresh_site "$work/$folder"
done
"$vantrel" --folder "$work/years3" --site "$work/site" --date 2018-08-29
compare_interleaved "nothing new" "$runs" export site \
    -- export_day "$work/years3" -- "$vantrel" --folder "$work/years3" --site "$work/site" \
    --date 2018-08-29
