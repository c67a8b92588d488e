#!/usr/bin/env bash
# Times `vantrel --export` against gnuplot drawing the same readings files as three stacked
# graphs into a PNG of the same size: a 60-day period and one day, 1600x600. The two commands
# run in turn; prints the median wall time of each and the median of the pair-by-pair ratios
# gnuplot / vantrel (how many times faster vantrel is). A last line holds gnuplot's day against
# the floor of any picture of ours (vantrel-export-floor: Qt's GUI start and one line of text),
# the most any export could reach.
#   bench/export_vs_gnuplot.sh [VANTREL] [SIMLOG] [RUNS] [FLOOR]
# Skips itself (exit 0) where gnuplot is not installed (Debian: gnuplot-nox).
set -euo pipefail

if ! command -v gnuplot >/dev/null; then
    echo "export_vs_gnuplot: gnuplot not installed, skipped"
    exit 0
fi
here=$(dirname "$0")
vantrel=${1:-$here/../build/vantrel}
simlog=${2:-$here/../build/vantrel-simlog}
runs=${3:-15}
floor=${4:-$here/../build/vantrel-export-floor}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$simlog" --folder "$work/data" --from 2018-07-01 --to 2018-08-29 --seed 3 --gaps 2 >/dev/null

# gnuplot's own PNG terminal (libgd), no antialiasing asked for, like our pictures. A day is
# one file against its time of day; a period is every file against its date and time.
cat >"$work/day.gp" <<GP
set terminal png size 1600,600
set output '$work/gnuplot-day.png'
set datafile separator ','
set xdata time
set timefmt '%H:%M:%S'
set format x '%H'
set multiplot layout 3,1
do for [col=2:4] {
  plot '$work/data/vantrel20180810.csv' using 1:col with lines notitle
}
unset multiplot
GP
cat >"$work/period.gp" <<GP
set terminal png size 1600,600
set output '$work/gnuplot-period.png'
set datafile separator ','
set xdata time
set timefmt '%H:%M:%S'
set format x '%m/%d'
files = system('ls $work/data/vantrel*.csv')
n = words(files)
array offset[n]
do for [i=1:n] { f = word(files, i); offset[i] = strptime('%Y%m%d', f[strlen(f)-11:strlen(f)-4]) }
set multiplot layout 3,1
do for [col=2:4] {
  plot for [i=1:n] word(files, i) using (offset[i] + timecolumn(1)):col with lines notitle
}
unset multiplot
GP

source "$here/interleaved_timing.sh"

ours=("$vantrel" --folder "$work/data" --export "$work/vantrel.png" --size 1600x600)
compare_interleaved "60 days" "$runs" vantrel gnuplot \
    -- "${ours[@]}" --date 2018-07-01..2018-08-29 -- gnuplot "$work/period.gp"
compare_interleaved "one day" "$runs" vantrel gnuplot \
    -- "${ours[@]}" --date 2018-08-10 -- gnuplot "$work/day.gp"
if [ -x "$floor" ]; then
    compare_interleaved "Qt floor" "$runs" floor gnuplot -- "$floor" -- gnuplot "$work/day.gp"
fi
