#!/usr/bin/env bash
# Times `vantrel --import` of a year of minutes in one export (525,600 rows, about 19 MB)
# against bench/import_pandas.py doing the same with pandas, each into an empty folder. The
# two run in turn; prints the median wall time of each and the median of the pair-by-pair
# ratios pandas / vantrel (how many times faster vantrel is), then checks that both wrote the
# same files.
#   bench/import_vs_pandas.sh [VANTREL] [RUNS]
# Skips itself (exit 0) where pandas is missing (bash bench/deps.sh installs it).
set -euo pipefail

# The first Python that has pandas: the one on the PATH, or Debian's (python3-pandas).
python=
for candidate in "${PYTHON:-python3}" /usr/bin/python3; do
    if "$candidate" -c 'import pandas' 2>/dev/null; then
        python=$candidate
        break
    fi
done
if [ -z "$python" ]; then
    echo "import_vs_pandas: pandas not installed (bash bench/deps.sh), skipped"
    exit 0
fi
here=$(dirname "$0")
vantrel=$(realpath "${1:-$here/../build/vantrel}")
runs=${2:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A year of one reading a minute, written as an ISO export: time, then the three quantities.
awk 'BEGIN {
    print "time,temperature,humidity,pressure"
    srand(7)
    pi = 3.14159265
    for (d = 0; d < 365; d++) {
        cmd = "date -u -d \"2023-01-01 + " d " days\" +%F"; cmd | getline day; close(cmd)
        for (m = 0; m < 1440; m++) {
            season = sin(2 * pi * (d - 100) / 365); hour = sin(2 * pi * (m - 540) / 1440)
            t = 15 + 10 * season + 5 * hour + rand()
            h = 60 - 20 * hour + 2 * rand()
            p = 1010 + 8 * sin(2 * pi * d / 9) + 0.3 * rand()
            printf "%s %02d:%02d:00,%.1f,%.1f,%.1f\n", day, m / 60, m % 60, t, h, p
        }
    }
}' >"$work/year.csv"
echo "export: $(wc -l <"$work/year.csv") lines, $(du -m "$work/year.csv" | cut -f1) MB"

source "$here/interleaved_timing.sh"
export TZ=UTC
compare_interleaved year "$runs" vantrel pandas \
    -- sh -c "rm -rf '$work/v' && mkdir '$work/v' && '$vantrel' --folder '$work/v' --import '$work/year.csv'" \
    -- sh -c "rm -rf '$work/p' && $python '$here/import_pandas.py' '$work/year.csv' '$work/p'"
diff -r -x .vantrel-import "$work/v" "$work/p" >/dev/null && echo "same files: yes" || echo "same files: NO"
