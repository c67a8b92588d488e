#!/usr/bin/env bash
# The real viewer on a virtual X display, driven by keys as a user would: choose a folder
# through the folder dialog, a day through the date dialog, close, and start again on what
# the profile remembered.
#   viewer_under_xvfb.sh VANTREL VANTREL_SIMLOG
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail
vantrel=$1
simlog=$2

for tool in Xvfb xdotool xprop import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian: xvfb, xdotool, x11-utils, imagemagick)"
        exit 77
    fi
done

# One run at a time: two X servers starting side by side can take each other's display.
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

fail() {
    echo "FAIL: $*" >&2
    shot=${TMPDIR:-/tmp}/vantrel-e2e-failure.png
    import -window root "$shot" 2>/dev/null && echo "-- the screen is in $shot" >&2
    echo "-- Xvfb said:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}

# Polls `command` every 0.1 s until it succeeds or `seconds` pass.
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Xvfb picks a free display number itself and writes it when it is ready, so runs side by side
# (or one still shutting down) never share a display.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 30 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
# The viewer must make a real X window on that display, whatever platform the caller's
# environment names (many CI set-ups export QT_QPA_PLATFORM=offscreen).
export QT_QPA_PLATFORM=xcb
wait_for 30 xdotool getdisplaygeometry || fail "Xvfb on $DISPLAY does not answer"
kill -0 "$xvfb_pid" || fail "Xvfb on $DISPLAY has gone"
echo "Xvfb on $DISPLAY"

export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
profile="$XDG_CONFIG_HOME/アプリケーション ウィザードで生成されたローカル アプリケーション/ヴァントレル.ini"
data="$work/weather data"
mkdir -p "$data"
"$simlog" --folder "$data" --from "$(date -d '-5 days' +%F)" --to "$(date +%F)" --seed 3 >/dev/null

window=
start_viewer() {
    "$vantrel" >"$work/vantrel.log" 2>&1 &
    app_pid=$!
    wait_for 40 xdotool search --onlyvisible --name '^ヴァントレル-' ||
        fail "no viewer window appeared: $(cat "$work/vantrel.log")"
    window=$(xdotool search --onlyvisible --name '^ヴァントレル-' | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 0.5 # the first paint
}

caption() {
    xprop -id "$window" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}

geometry() {
    xdotool getwindowgeometry "$window" | sed -n 's/^ *\(Position\|Geometry\): *\([0-9x,-]*\).*/\2/p' |
        tr '\n' ' '
}

caption_is() {
    [ "$(caption)" = "$1" ]
}

# Pixels of the measured-pressure curve's magenta anywhere on the screen.
magenta_pixels() {
    import -window root png:- | convert png:- -fill black +opaque '#ff00ff' -fill white \
        -opaque '#ff00ff' -format '%[fx:round(mean*w*h)]' info:
}

shows_magenta() {
    [ "$(magenta_pixels)" -gt 0 ]
}

# Focuses the dialog titled $1 once it shows, and remembers it in $dialog.
dialog=
focus_dialog() {
    wait_for 20 xdotool search --onlyvisible --name "^$1\$" || fail "dialog \"$1\" did not open"
    dialog=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    xdotool windowfocus --sync "$dialog"
    sleep 0.3
}

# Opens the File menu and presses the item's key $1 until `check` (the rest of the arguments)
# holds. On a loaded machine the menu may open after the key was pressed: then the key is lost,
# the menu is closed again and the whole step is tried once more, waiting longer.
choose_file_item() {
    local item=$1
    shift
    local attempt
    for attempt in 1 2 3 4; do
        xdotool windowfocus --sync "$window"
        xdotool key alt+f
        sleep "0.$((3 * attempt))"
        xdotool key "$item"
        wait_for $((5 * attempt)) "$@" && return 0
        xdotool key Escape
        sleep 0.5
    done
    return 1
}

# Opens the Settings menu (right of File) and chooses its last item, 重ねて表示するフォルダ...,
# until `check` (the arguments) holds; retried like choose_file_item.
choose_last_settings_item() {
    local attempt
    for attempt in 1 2 3 4; do
        xdotool windowfocus --sync "$window"
        xdotool key alt+f
        sleep "0.$((3 * attempt))"
        xdotool key Right
        sleep "0.$((3 * attempt))"
        xdotool key Up Return
        wait_for $((5 * attempt)) "$@" && return 0
        xdotool key Escape Escape
        sleep 0.5
    done
    return 1
}

dialog_shown() {
    xdotool search --onlyvisible --name "^$1\$"
}

# True once the window $1 is no longer shown.
window_gone() {
    ! xdotool search --onlyvisible --name . | grep -qx "$1"
}

echo "first start"
# ---- first start: an empty profile --------------------------------------------------------
start_viewer
[ "$(caption)" = "ヴァントレル-" ] || fail "first caption is \"$(caption)\""
[ "$(magenta_pixels)" -eq 0 ] || fail "graphs before any day was chosen"

# File > データ保存フォルダ: the path typed into the dialog's name field, then Return.
choose_file_item s dialog_shown "気象データが保存されているフォルダーの選択" ||
    fail "the folder dialog did not open"
focus_dialog "気象データが保存されているフォルダーの選択"
xdotool key ctrl+a
xdotool type --delay 20 "$data"
sleep 0.3
xdotool key Return
wait_for 20 caption_is "ヴァントレル-$data" || fail "caption after the folder is \"$(caption)\""

# File > 日付: today is selected on opening; OK, then cancel the second date for one day.
choose_file_item d dialog_shown "年月日の指定" || fail "the date dialog did not open"
focus_dialog "年月日の指定"
xdotool key Return
# The second date opens in a dialog of the same title once the first has closed.
wait_for 20 window_gone "$dialog" || fail "the first date dialog did not close"
focus_dialog "年月日の指定"
xdotool key Escape
wait_for 20 shows_magenta || fail "today's pressure curve is not on the screen"

echo "day shown"
# File > 他のロガーから取り込む...: an export in °F into a folder that is not there yet. The
# dialog offers to make it (はい), imports off the window's thread, and offers to open it
# (いいえ: the window keeps its folder). The item has no key of its own: it is the one above
# the exit item, two steps up from the top.
export_file="$work/office export.csv"
printf 'time,temperature (\xc2\xb0F),humidity (%%)\n2020-01-02 09:05,68,45\n' >"$export_file"
imported="$work/imported/office"
import_dialog_open() {
    local attempt
    for attempt in 1 2 3 4; do
        xdotool windowfocus --sync "$window"
        xdotool key alt+f
        sleep "0.$((3 * attempt))"
        xdotool key Up Up Return
        wait_for $((5 * attempt)) dialog_shown "他のロガーから取り込む" && return 0
        xdotool key Escape
        sleep 0.5
    done
    return 1
}
import_dialog_open || fail "the import dialog did not open"
focus_dialog "他のロガーから取り込む"
import_dialog=$dialog
xdotool type --delay 20 "$export_file"
xdotool key Tab
xdotool type --delay 20 "$imported"
sleep 0.5
# Return in a field presses 取り込む; the question whether to make the folder comes first.
xdotool key Return
question_shown() {
    [ "$(xdotool search --onlyvisible --name '^他のロガーから取り込む$' | wc -l)" -ge 2 ]
}
wait_for 20 question_shown || fail "no question whether to make the folder"
sleep 0.3
xdotool key y
wait_for 20 test -s "$imported/vantrel20200102.csv" || fail "the import wrote nothing"
[ "$(cat "$imported/vantrel20200102.csv")" = "$(printf '9:05:00,20,45,\r')" ] ||
    fail "the import wrote \"$(cat -A "$imported/vantrel20200102.csv")\", not 20 °C and 45 %"
wait_for 20 window_gone "$import_dialog" || fail "the import dialog did not close"
# The offer to open the folder, declined.
wait_for 20 dialog_shown "他のロガーから取り込む" || fail "no offer to open the folder"
focus_dialog "他のロガーから取り込む"
xdotool key n
wait_for 20 window_gone "$dialog" || fail "the offer to open the folder did not close"
[ "$(caption)" = "ヴァントレル-$data" ] || fail "the caption after the import is \"$(caption)\""

echo "imported"
# 設定 > 重ねて表示するフォルダ...: the stations' dialog opens; closed with Escape it keeps nothing.
choose_last_settings_item dialog_shown "重ねて表示するフォルダ" || fail "the stations dialog did not open"
focus_dialog "重ねて表示するフォルダ"
xdotool key Escape
wait_for 20 window_gone "$dialog" || fail "the stations dialog did not close"
placement=$(geometry)
choose_file_item x bash -c "! kill -0 $app_pid" || fail "the viewer did not exit"
wait "$app_pid" || fail "the viewer exited with status $?"
app_pid=

# ---- the profile: sixteen keys ---------------------------------------------------------------
[ -f "$profile" ] || fail "no profile at $profile"
key() { # section key
    awk -v s="[$1]" -v k="$2" '$0 == s { on = 1; next } /^\[/ { on = 0 }
        on && index($0, k "=") == 1 { print substr($0, length(k) + 2) }' "$profile"
}
expect_key() { # section key value
    [ "$(key "$1" "$2")" = "$3" ] || fail "[$1] $2 is \"$(key "$1" "$2")\", not \"$3\""
}
[ "$(grep -c '=' "$profile")" -eq 16 ] || fail "the profile does not hold sixteen keys: $(cat "$profile")"
for kv in height_humidity=100 height_temperature=200 max_humidity=100 max_pressure=1030 \
    max_temperature=60 min_humidity=0 min_pressure=850 min_temperature=-10 altitude=173 PressMode=0; do
    expect_key GraphConfig "${kv%%=*}" "${kv#*=}"
done
# The pressure band reaches down to the time strip of the last paint: a height from the window.
[ "$(key GraphConfig height_pressure)" -gt 0 ] || fail "height_pressure $(key GraphConfig height_pressure)"
read -r position size <<<"$placement"
expect_key Window x "${position%,*}"
expect_key Window y "${position#*,}"
expect_key Window width "${size%x*}"
expect_key Window height "${size#*x}"
stored_folder=$(key data folder)
[ "$stored_folder" = "$data" ] || [ "$stored_folder" = "\"$data\"" ] ||
    fail "stored folder is $stored_folder"

echo "profile checked"
# ---- second start: the same caption and placement ------------------------------------------
start_viewer
[ "$(caption)" = "ヴァントレル-$data" ] || fail "caption on the second start is \"$(caption)\""
[ "$(geometry)" = "$placement" ] || fail "placement $(geometry) on the second start, $placement before"
choose_file_item x bash -c "! kill -0 $app_pid" || fail "the viewer did not exit the second time"
app_pid=
echo "PASS: folder, day, import, profile and placement through the real viewer"
