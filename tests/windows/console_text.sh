#!/usr/bin/env bash
# The command line's lines under Wine, with folders that code page 932 cannot name (한글, an
# emoji):
#   - led to a file: the UTF-8 bytes, as on Linux;
#   - in a console in code page 932, started from cmd in a terminal: the characters, where UTF-8
#     bytes read in that code page would be garbled (Wine hands its console on to the terminal
#     one UTF-16 unit at a time, so an emoji reaches a terminal only as two halves: the
#     emoji's console case is the next one);
#   - in a console of its own (a console window on a virtual display), read back from the
#     console's screen: every character written, the emoji too.
#   console_text.sh VANTREL_EXE CONSOLE_PROBE_EXE
# Exits 77 (skipped) when script (util-linux) or Xvfb is missing.
set -euo pipefail
exe=$1
probe=$2

for tool in script Xvfb; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: bsdutils, xvfb)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The console window below needs a display. A Wine session of this prefix shows its windows on
# the display it started with: the one started here, once any earlier session has ended.
exec 9>"${TMPDIR:-/tmp}/vantrel-e2e.lock"
flock 9
wineserver -w
Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 150); do
    [ -s "$work/display" ] && break
    sleep 0.2
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

failed=0
pass() { echo "ok: $1"; }
fail() {
    echo "FAIL: $1"
    failed=1
}

# Two stations' folders with a reading each on 2018-08-10, the second one named in Korean.
main="$work/気象データ"
korean="$work/한글"
for folder in "$main" "$korean"; do
    mkdir -p "$folder"
    printf '12:00:00,20.5,55.0,1001.2\r\n' >"$folder/vantrel20180810.csv"
done
missing="$work/없는😀"
missing_line="vantrel: --folder: '$(winpath "$missing")' is not an existing folder."
stations_json="\"name\":\"한글\",\"folder\":\"$(winpath "$korean" | sed 's/\\/\\\\/g')\""

# ---- led to a file: UTF-8 ----------------------------------------------------------------
wine "$exe" --folder "$(winpath "$missing")" --date 2018-08-10 --stats >"$work/out" 2>"$work/err" || true
if [ "$(cat "$work/err")" = "$missing_line" ]; then
    pass "to a file: $missing_line"
else
    fail "to a file: the line is '$(cat "$work/err")', not '$missing_line'"
fi
wine "$exe" --folder "$(winpath "$main")" --with "$(winpath "$korean")" --date 2018-08-10 \
    --stats >"$work/out"
if grep -qF "$stations_json" "$work/out"; then
    pass "to a file: --stats holds $stations_json"
else
    fail "to a file: --stats lacks $stations_json: $(cat "$work/out")"
fi

# ---- a console in code page 932, in a terminal -------------------------------------------
# cmd runs in a console that Wine shows on the terminal `script` gives it; the program
# attaches to it. Wine turns the console's characters into the terminal's UTF-8.
in_console() { # ARGUMENTS...: the terminal's text, without its control sequences (Wine moves
    # the cursor over a space)
    (cd "$(dirname "$exe")" &&
        LC_ALL=C.UTF-8 script -qec \
            "stty cols 2000; wine cmd /c \"chcp 932 >nul & $(basename "$exe") $*\"" \
            /dev/null </dev/null) | sed 's/\x1b\[1C/ /g; s/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r'
}
missing_korean="$work/없는"
line="vantrel: --folder: '$(winpath "$missing_korean")' is not an existing folder."
shown=$(in_console --folder "$(winpath "$missing_korean")" --date 2018-08-10 --stats || true)
if grep -qxF "$line" <<<"$shown"; then
    pass "console 932: $line"
else
    fail "console 932: the terminal shows '$shown', not '$line'"
fi
shown=$(in_console --folder "$(winpath "$main")" --with "$(winpath "$korean")" \
    --date 2018-08-10 --stats || true)
if grep -qF "$stations_json" <<<"$shown"; then
    pass "console 932: --stats holds $stations_json"
else
    fail "console 932: --stats shows '$shown', without $stations_json"
fi

# ---- a console window of its own: every character, the emoji's two halves too -------------
status=0
wine "$probe" || status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 0 ] || failed=1
exit "$failed"
