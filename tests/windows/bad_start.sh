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

# shellcheck source=tests/windows/wine_display.sh
source "$(dirname "$0")/wine_display.sh" 1280x1024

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
