#!/usr/bin/env bash
# The Windows build under Wine against the Linux build on the same folders: --stats, --csv,
# --long, --years and --history byte for byte, one of the folders named in Japanese, --import
# of the same exports into a folder of each (what they print and every file written, byte for
# byte), and --export pictures pixel for pixel (Wine draws the IPA fonts with FreeType, as Qt
# does on Linux).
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
# linux.out and windows.out, the output of each build, byte for byte.
same_output() {
    local name=$1
    if cmp -s "$work/linux.out" "$work/windows.out"; then
        echo "same: $name ($(wc -c <"$work/linux.out") bytes)"
    else
        echo "FAIL: $name differs"
        diff <(head -c 2000 "$work/linux.out" | od -c) <(head -c 2000 "$work/windows.out" | od -c) |
            head -20
        failed=1
    fi
}
same_bytes() {
    local name=$1 folder=$2
    shift 2
    "$linux" --folder "$folder" "$@" >"$work/linux.out" 2>&1 || echo "exit $?" >>"$work/linux.out"
    wine "$windows" --folder "$(winpath "$folder")" "$@" >"$work/windows.out" 2>&1 ||
        echo "exit $?" >>"$work/windows.out"
    same_output "$name"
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
# The same folder given with the long paths' prefix, \\?\Z:\...
"$linux" --folder "$japanese" --date 2018-08-01..2018-08-12 --csv - >"$work/linux.out" 2>&1 ||
    echo "exit $?" >>"$work/linux.out"
wine "$windows" --folder "\\\\?\\$(winpath "$japanese")" --date 2018-08-01..2018-08-12 --csv - \
    >"$work/windows.out" 2>&1 || echo "exit $?" >>"$work/windows.out"
same_output "\\\\?\\ folder --csv"

# Imports, one after another, each build into a folder of its own; after each, the two folders
# hold the same files with the same bytes (and no file left behind). UTC times fall on the clock
# of Europe/Berlin: the C library's zone on Linux, the Windows zone that Wine takes from TZ.
imports="$work/取り込み"
mkdir -p "$imports/linux/気象データ" "$imports/windows/気象データ"
same_import() {
    local name=$1 export=$2
    shift 2
    TZ=Europe/Berlin "$linux" --folder "$imports/linux/気象データ" --import "$export" "$@" \
        >"$work/linux.out" 2>&1 || echo "exit $?" >>"$work/linux.out"
    TZ=Europe/Berlin wine "$windows" --folder "$(winpath "$imports/windows/気象データ")" \
        --import "$(winpath "$export")" "$@" >"$work/windows.out" 2>&1 ||
        echo "exit $?" >>"$work/windows.out"
    same_output "$name"
    # Windows keeps a file to lock the folder on (Linux locks the folder itself).
    if ! diff -r -x .vantrel-lock "$imports/linux/気象データ" "$imports/windows/気象データ" >"$work/folders.diff"; then
        echo "FAIL: $name: the folders differ"
        head -20 "$work/folders.diff"
        failed=1
    fi
}
# A Japanese thermo-hygrometer's app: CP932, 日時,温度(℃),湿度(%), two rows of one minute.
{
    printf '\x93\xFA\x8E\x9E,\x89\xB7\x93x(\x81\x8E),\x8E\xBC\x93x(%%)\r\n'
    printf '%s\r\n' '2024/03/04 9:05,21.50,45' '2024/03/04 9:06,21.6,46' '2024/03/04 9:06,21.7,47' \
        '2024/03/05 0:00,20.0,50.0' '2024/03/31 2:30,1.5,40' '2024/03/31 3:10,1.75,41'
} >"$imports/温湿度計.csv"
# UTC times on the local clock, in the night the clocks go forward in Europe, and into days the
# first export wrote (their files replaced); a row without a time is skipped.
printf '%s\n' 'time,temperature,humidity,pressure' '2024-03-04T00:01:00Z,5,60,1001.5' \
    '2024-03-05T12:00:00+09:00,6,61,' '2024-03-31T00:59:00Z,7,62,1000' \
    '2024-03-31T01:00:00Z,8,63,999.25' 'soon,9,64,998' >"$imports/utc.csv"
printf '\x89PNG\r\n\x1A\n\0\0\0\rIHDR' >"$imports/binary.csv"
same_import "--import --dry-run" "$imports/温湿度計.csv" --dry-run
same_import "--import CP932" "$imports/温湿度計.csv"
same_import "--import again" "$imports/温湿度計.csv"
same_import "--import --dry-run UTC" "$imports/utc.csv" --dry-run
same_import "--import UTC into written days" "$imports/utc.csv"
same_import "--import binary" "$imports/binary.csv"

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
