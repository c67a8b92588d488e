# What the Windows tests that show windows share: one X server at a time, a work folder and a
# clean-up, wait_for, and an Xvfb of its own for this Wine prefix's session.
#   source wine_display.sh WIDTHxHEIGHT
# Sets work, app_pid (the caller's program, killed at the end) and DISPLAY.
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
Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
