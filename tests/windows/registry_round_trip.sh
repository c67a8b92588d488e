#!/usr/bin/env bash
# The profile in the registry under Wine: what ProfileStore writes is where the Windows program
# kept it (HKEY_CURRENT_USER\Software\<organisation>\<application>\<section>, integers as
# DWORD values, strings as string values), and what is put there by hand is what it reads.
#   registry_round_trip.sh PROFILE_PROBE_EXE
set -euo pipefail
probe=$1
root='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\ヴァントレル'

wine reg delete "$root" /f >/dev/null 2>&1 || true
wine "$probe" write
failed=0
expect() { # expect SECTION KEY TYPE VALUE
    local line
    line=$(wine reg query "$root\\$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -F "$2" || true)
    if [[ "$line" =~ $2[[:space:]]+$3[[:space:]]+(.*)$ ]] && [ "${BASH_REMATCH[1]}" = "$4" ]; then
        echo "registry: $1\\$2 $3 $4"
    else
        echo "FAIL: $1\\$2: expected $3 $4, reg query said '$line'"
        failed=1
    fi
}
# The probe writes each number as its default plus 7 plus its place in its list.
expect GraphConfig height_humidity REG_DWORD 0x6b      # 100 + 7
expect GraphConfig altitude REG_DWORD 0xbd             # 173 + 7 + 9
expect GraphConfig min_temperature REG_DWORD 0x5       # -10 + 7 + 8
expect Window x REG_DWORD 0x13                         # -1 + 7 + 13
expect Live follow_today REG_DWORD 0x17                # 1 + 7 + 15
expect DayGraph join_minutes REG_DWORD 0x18            # 1 + 7 + 16
expect DayHistory show_other_years REG_DWORD 0x18      # 0 + 7 + 17
expect Stations altitude_2 REG_DWORD 0x18              # -1 + 7 + 18
expect Stations altitude_8 REG_DWORD 0x1e              # -1 + 7 + 24
# reg query writes in the console's code page; reg export keeps every character (UTF-16).
exported() { # SECTION: the section's values as reg export writes them
    wine reg export "$root\\$1" 'C:\section.reg' /y >/dev/null
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/section.reg" | tr -d '\r'
    rm -f "$WINEPREFIX/drive_c/section.reg"
}
expect_string() { # SECTION KEY VALUE (backslashes single)
    local line
    line="\"$2\"=\"${3//\\/\\\\}\""
    if grep -qxF "$line" <<<"$4"; then
        echo "registry: $1\\$2 REG_SZ $3"
    else
        echo "FAIL: $1\\$2: expected $3; reg export said:"
        echo "$4"
        failed=1
    fi
}
data=$(exported data)
expect_string data folder 'C:\Users\太郎\気象データ' "$data"
stations=$(exported Stations)
expect_string Stations name_1 '観測所1' "$stations"
for n in 2 3 4 5 6 7 8; do
    expect_string Stations "folder_$n" "D:\\観測\\外$n" "$stations"
    expect_string Stations "name_$n" "観測所$n" "$stations"
done

# Written by hand, read by the program: a DWORD, a negative one, a string, and a string where a
# number belongs (read as never stored: the default).
wine reg add "$root\\GraphConfig" /v altitude /t REG_DWORD /d 2500 /f >/dev/null
wine reg add "$root\\GraphConfig" /v min_temperature /t REG_DWORD /d 4294967276 /f >/dev/null
wine reg add "$root\\GraphConfig" /v PressMode /t REG_SZ /d two /f >/dev/null
wine reg add "$root\\data" /v folder /t REG_SZ /d 'D:\観測\2018' /f >/dev/null
wine reg add "$root\\Stations" /v folder_3 /t REG_SZ /d 'E:\小屋' /f >/dev/null
wine reg add "$root\\Stations" /v altitude_3 /t REG_DWORD /d 1200 /f >/dev/null
wine reg add "$root\\DayGraph" /v join_minutes /t REG_DWORD /d 0 /f >/dev/null
read=$(wine "$probe" read | tr -d '\r')
for want in GraphConfig/altitude=2500 GraphConfig/min_temperature=-20 GraphConfig/PressMode=0 \
    'data/folder=D:\観測\2018' GraphConfig/height_humidity=107 'Stations/folder_3=E:\小屋' \
    Stations/altitude_3=1200 Stations/name_3=観測所3 DayGraph/join_minutes=0 \
    Live/follow_today=23; do
    if grep -qxF "$want" <<<"$read"; then
        echo "read back: $want"
    else
        echo "FAIL: read back lacks $want; it read:"
        echo "$read"
        failed=1
    fi
done
wine reg delete "$root" /f >/dev/null
exit "$failed"
