#!/usr/bin/env bash
# Exports the same pictures with two builds of vantrel and compares their decoded pixels:
# a change to saving or start-up must leave every pixel as the painters paint it.
#   bench/compare_exports.sh OLD_VANTREL NEW_VANTREL [SIMLOG]
# Writes 60 simulated days with the logger simulator (default: build/vantrel-simlog) and
# exports days, periods, the three pressure modes, a scrolled view and a status message.
# Needs ImageMagick's compare. Exit status 1 when any picture differs.
set -euo pipefail

old=${1:?usage: $0 OLD_VANTREL NEW_VANTREL [SIMLOG]}
new=${2:?usage: $0 OLD_VANTREL NEW_VANTREL [SIMLOG]}
simlog=${3:-$(dirname "$0")/../build/vantrel-simlog}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$simlog" --folder "$work/data" --from 2018-07-01 --to 2018-08-29 --seed 3 --gaps 2 >/dev/null

cases=(
    "day|--date 2018-08-10"
    "day-sea-level|--date 2018-08-10 --press-mode 1"
    "day-both|--date 2018-08-10 --press-mode 2 --altitude 500"
    "day-scrolled|--date 2018-08-10 --scroll 6 --size 900x500"
    "period-60|--date 2018-07-01..2018-08-29"
    "period-sea-level|--date 2018-08-29..2018-08-01 --press-mode 1"
    "period-both|--date 2018-07-01..2018-07-03 --press-mode 2 --scroll 1"
    "no-file|--date 2019-01-01"
    "too-long|--date 2018-01-01..2018-08-29 --size 640x480"
)

differ=0
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -r -a options <<<"${entry#*|}"
    "$old" --folder "$work/data" "${options[@]}" --export "$work/$name-old.png"
    "$new" --folder "$work/data" "${options[@]}" --export "$work/$name-new.png"
    # AE: the number of pixels that differ at all.
    pixels=$(compare -metric AE "$work/$name-old.png" "$work/$name-new.png" null: 2>&1 || true)
    printf '%-18s %8s bytes -> %8s bytes, pixels differing: %s\n' "$name" \
        "$(stat -c %s "$work/$name-old.png")" "$(stat -c %s "$work/$name-new.png")" "$pixels"
    [ "$pixels" = 0 ] || differ=1
done
exit $differ
