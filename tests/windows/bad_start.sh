#!/usr/bin/env bash
# The viewer started as a shortcut starts it, with no console and nothing redirected, on a
# command line it cannot use: a message box says why, in Japanese, and the program exits 2 once
# the box is closed. Started from a terminal, the same line goes to stderr and no box holds
# the program up.
#   bad_start.sh VANTREL_EXE
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail
exe=$1

for tool in Xvfb xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, xclip)"
        exit 77
    fi
done

# One X server at a time: two starting side by side can take each other's display.
exec 9>"${TMPDIR:-/tmp}/vantrel-e2e.lock"
flock 9

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() { # SECONDS COMMAND...: polls every 0.2 s
    local tries=$(($1 * 5))
    shift
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.2
    done
}

# A Wine session of this prefix shows its windows on the display it started with: the one
# started below, once any earlier session has ended.
wineserver -w
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

failed=0
folder='C:\存在しない'
line="--folder: '$folder' is not an existing folder."

# ---- from a shortcut ---------------------------------------------------------------------
# start /unix starts the program as Explorer does, without standard handles; /wait hands on
# its exit code.
wine start /wait /unix "$exe" --folder "$folder" --date 2018-08-10 >"$work/start.log" 2>&1 &
app_pid=$!
if ! wait_for 120 xdotool search --onlyvisible --name '^ヴァントレル$'; then
    echo "FAIL: no message box appeared: $(cat "$work/start.log")"
    exit 1
fi
box=$(xdotool search --onlyvisible --name '^ヴァントレル$' | head -n 1)
# The box's text, as Ctrl+C copies it to the clipboard that Wine shares with X.
text=
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$box" key ctrl+c
    sleep 0.5
    text=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true)
    [ -n "$text" ] && break
done
for want in "コマンドラインの指定に誤りがあるため、ヴァントレルを起動できません。" "$line"; do
    if grep -qxF -- "$want" <<<"$text"; then
        echo "the box says: $want"
    else
        echo "FAIL: the box lacks '$want'; it said:"
        echo "$text"
        failed=1
    fi
done
xdotool windowfocus --sync "$box" key Return
status=0
wait "$app_pid" || status=$?
app_pid=
if [ "$status" -eq 2 ]; then
    echo "exit 2 once the box is closed"
else
    echo "FAIL: exit $status after the box, not 2"
    failed=1
fi

# ---- from a terminal ---------------------------------------------------------------------
status=0
timeout 120 wine "$exe" --folder "$folder" --date 2018-08-10 >/dev/null 2>"$work/err" || status=$?
if [ "$status" -eq 2 ] && [ "$(tr -d '\r' <"$work/err")" = "vantrel: $line" ]; then
    echo "from a terminal: exit 2 and the line on stderr, no box"
else
    echo "FAIL: from a terminal: exit $status, stderr '$(cat "$work/err")'"
    failed=1
fi
exit "$failed"
