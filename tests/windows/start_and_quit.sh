#!/usr/bin/env bash
# The viewer under Wine on a virtual X display, started and closed three times as a user
# would (a close request, as the close box and ファイル → アプリケーションの終了 make): the
# placement in the registry is the same after each run as before it, one stored by hand and
# one the first run stored itself.
#   start_and_quit.sh VANTREL_EXE
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
exe=$1

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: xvfb, xdotool)"
        exit 77
    fi
done

# shellcheck source=tests/windows/wine_display.sh
source "$(dirname "$0")/wine_display.sh" 1600x1000

root='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション\ヴァントレル'
placement() { # x y width height, as the registry holds them
    local key value
    for key in x y width height; do
        value=$(wine reg query "$root\\Window" /v "$key" 2>/dev/null | tr -d '\r' |
            sed -n "s/^ *$key *REG_DWORD *//p")
        printf '%s ' "${value:-none}"
    done
}

failed=0
start_and_quit() { # RUN: starts the viewer, waits for its window, closes it
    wine "$exe" >"$work/vantrel.log" 2>&1 &
    app_pid=$!
    # A loaded machine may take a while over Wine's first start.
    if ! wait_for 120 xdotool search --onlyvisible --name '^ヴァントレル'; then
        echo "FAIL: run $1: no viewer window appeared: $(cat "$work/vantrel.log")"
        echo "-- the windows on the display:"
        xdotool search --name . getwindowname %@ 2>/dev/null || true
        exit 1
    fi
    sleep 1 # shown and laid out, as a user's start is
    # A close request to the program's windows, as the close box makes.
    wine taskkill /im "$(basename "$exe")" >/dev/null 2>&1 || true
    if ! wait_for 30 bash -c "! kill -0 $app_pid"; then
        echo "FAIL: run $1: the viewer did not close"
        exit 1
    fi
    wait "$app_pid" || echo "run $1: the viewer exited with status $?"
    app_pid=
}

three_runs() { # NAME BEFORE
    local run after
    for run in 1 2 3; do
        start_and_quit "$run"
        after=$(placement)
        if [ "$after" = "$2" ]; then
            echo "same: $1, run $run: $after"
        else
            echo "FAIL: $1, run $run: the placement was $2 and is $after"
            failed=1
        fi
    done
}

wine reg delete "$root" /f >/dev/null 2>&1 || true
# A placement put there by hand: 900 x 700 at (40, 30).
for kv in x=40 y=30 width=900 height=700; do
    wine reg add "$root\\Window" /v "${kv%=*}" /t REG_DWORD /d "${kv#*=}" /f >/dev/null
done
three_runs "stored by hand" "$(placement)"

# None stored: the first run stores the system's default size, and the next runs keep it.
wine reg delete "$root" /f >/dev/null
start_and_quit 0
first=$(placement)
echo "the first run stored: $first"
three_runs "stored by the first run" "$first"

wine reg delete "$root" /f >/dev/null
exit "$failed"
