#!/usr/bin/env bash
# The Windows build under Wine against the Linux build on the same folders: --stats, --csv,
# --long, --years and --history byte for byte, one of the folders named in Japanese, and --export
# pictures pixel for pixel (Wine draws the IPA fonts with FreeType, as Qt does on Linux).
#   same_output.sh LINUX_VANTREL LINUX_SIMLOG WINDOWS_VANTREL
# Wine's prefix and the Qt DLLs come from WINEPREFIX and WINEPATH (set by ctest).
set -euo pipefail
linux=$1
simlog=$2
windows=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

years="$work/years"
japanese="$work/太郎/気象データ"
"$simlog" --folder "$years" --from 2015-06-01 --to 2018-08-20 --gaps 3 --missing-days 20 \
    --duplicates 2 >/dev/null
"$simlog" --folder "$japanese" --from 2018-08-01 --to 2018-08-12 --gaps 2 --interval 10 \
    >/dev/null

failed=0
same_bytes() {
    local name=$1 folder=$2
    shift 2
    "$linux" --folder "$folder" "$@" >"$work/linux.out" 2>&1 || echo "exit $?" >>"$work/linux.out"
    wine "$windows" --folder "$(winpath "$folder")" "$@" >"$work/windows.out" 2>&1 ||
        echo "exit $?" >>"$work/windows.out"
    if cmp -s "$work/linux.out" "$work/windows.out"; then
        echo "same: $name ($(wc -c <"$work/linux.out") bytes)"
    else
        echo "FAIL: $name differs"
        diff <(head -c 2000 "$work/linux.out" | od -c) <(head -c 2000 "$work/windows.out" | od -c) |
            head -20
        failed=1
    fi
}

same_bytes "day --stats" "$years" --date 2018-08-10 --stats
same_bytes "day --csv" "$years" --date 2018-08-10 --csv -
same_bytes "period --stats" "$years" --date 2018-08-01..2018-08-20 --stats --altitude 1200
same_bytes "period --csv" "$years" --date 2018-08-01..2018-08-20 --csv -
same_bytes "missing day --stats" "$years" --date 2014-01-01 --stats
same_bytes "--long --csv" "$years" --date 2015-06-01..2018-08-20 --long --csv -
same_bytes "--long --stats" "$years" --date 2015-06-01..2018-08-20 --long --stats
same_bytes "--years --csv" "$years" --date 2015-06-01..2018-08-20 --years --csv -
same_bytes "--years --stats" "$years" --date 2015-06-01..2018-08-20 --years --stats
same_bytes "--history --csv" "$years" --date 2018-08-10 --history --csv -
same_bytes "Japanese folder --stats" "$japanese" --date 2018-08-01..2018-08-12 --stats
same_bytes "Japanese folder --csv" "$japanese" --date 2018-08-05 --csv -
same_bytes "Japanese folder --long --csv" "$japanese" --date 2018-08-01..2018-08-12 --long --csv -
same_bytes "Japanese folder --history --csv" "$japanese" --date 2018-08-05 --history --csv -
same_bytes "bad usage" "$years" --date 2018-13-01 --stats

# Pictures: painted by both, compared by their decoded pixels.
if command -v convert >/dev/null && command -v compare >/dev/null; then
    picture() {
        local name=$1 folder=$2
        shift 2
        "$linux" --folder "$folder" "$@" --export "$work/$name-linux.png"
        wine "$windows" --folder "$(winpath "$folder")" "$@" \
            --export "$(winpath "$work/$name-windows.png")"
        local size_l size_w differing total
        size_l=$(identify -format '%wx%h' "$work/$name-linux.png")
        size_w=$(identify -format '%wx%h' "$work/$name-windows.png")
        if [ "$size_l" != "$size_w" ]; then
            echo "FAIL: $name: $size_l on Linux, $size_w on Windows"
            failed=1
            return
        fi
        differing=$(compare -metric AE "$work/$name-linux.png" "$work/$name-windows.png" \
            null: 2>&1 || true)
        total=$(( ${size_l%x*} * ${size_l#*x} ))
        echo "picture $name: $differing of $total pixels differ"
        if [ "$differing" != 0 ]; then
            failed=1
        fi
    }
    picture day "$years" --date 2018-08-10 --press-mode 2
    picture period "$years" --date 2018-08-01..2018-08-05
    picture long "$years" --date 2015-06-01..2018-08-20 --long
else
    echo "pictures not compared: ImageMagick is missing"
fi
exit "$failed"
