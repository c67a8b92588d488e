#!/usr/bin/env bash
# Paints a fixed set of pictures with --export (a day, a period, every status message, each
# pressure mode, a few scrolls) and compares them pixel by pixel with another set.
#
#   tools/export-pixels.sh write BIN SIMLOG OUTDIR   # paint the set with these programs
#   tools/export-pixels.sh compare DIR1 DIR2         # exit 1 when any picture differs
#
# Used to show that a change of the code leaves every picture as it was.
set -euo pipefail

write() {
    local bin=$1 simlog=$2 out=$3
    local data="$out/data" empty="$out/empty-folder"
    mkdir -p "$out" "$empty"
    "$simlog" --folder "$data" --from 2018-07-25 --to 2018-08-20 --gaps 3 --missing-days 2 \
        --duplicates 2 >/dev/null
    : > "$data/vantrel20180821.csv" # an empty file
    local -a cases=(
        "day|--date 2018-08-10"
        "day-sea|--date 2018-08-10 --press-mode 1"
        "day-both|--date 2018-08-10 --press-mode 2"
        "day-scroll5|--date 2018-08-10 --scroll 5"
        "day-scroll12|--date 2018-08-10 --scroll 12 --press-mode 2"
        "day-small|--date 2018-08-10 --size 500x250"
        "day-altitude|--date 2018-08-10 --press-mode 2 --altitude 1200"
        "period|--date 2018-08-01..2018-08-05"
        "period-both|--date 2018-08-05..2018-08-01 --press-mode 2"
        "period-sea-scroll|--date 2018-07-25..2018-08-20 --press-mode 1 --scroll 3"
        "period-last|--date 2018-07-25..2018-08-20 --scroll 26"
        "period-tall|--date 2018-08-01..2018-08-03 --size 1900x1000"
        "no-file|--date 2017-01-01"
        "empty-file|--date 2018-08-21"
        "too-long|--date 2018-01-01..2018-08-20"
    )
    local c name args
    for c in "${cases[@]}"; do
        name=${c%%|*}
        args=${c#*|}
        # shellcheck disable=SC2086
        "$bin" --folder "$data" $args --export "$out/$name.png"
    done
    "$bin" --date 2018-08-10 --export "$out/no-folder.png" 2>/dev/null ||
        "$bin" --folder "$empty" --date 2018-08-10 --export "$out/no-folder.png"
}

compare() {
    local a=$1 b=$2 differ=0 f name
    for f in "$a"/*.png; do
        name=$(basename "$f")
        if [ ! -f "$b/$name" ]; then
            echo "missing: $b/$name"
            differ=1
            continue
        fi
        # Decoded pixels, not file bytes: the encoding may change, the picture may not.
        if [ "$(convert "$f" rgba:- | sha256sum)" != "$(convert "$b/$name" rgba:- | sha256sum)" ]; then
            echo "differs: $name"
            differ=1
        fi
    done
    [ $differ -eq 0 ] && echo "all $(ls "$a"/*.png | wc -l) pictures equal"
    return $differ
}

case ${1:-} in
write) write "$2" "$3" "$4" ;;
compare) compare "$2" "$3" ;;
*) sed -n '2,8p' "$0"; exit 2 ;;
esac
