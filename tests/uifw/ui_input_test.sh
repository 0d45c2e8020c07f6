#!/usr/bin/env bash
# Drives skinview with real X input on the display Wine draws to: clicks
# on buttons and a check box, the caption drag rule, Escape, Alt+F4, and the
# failure box of a layout that is not in the package.
#   ui_input_test.sh WINE_RUN SKINVIEW_EXE TEST_SKIN_ZIP
set -euo pipefail
wine_run=$1
skinview=$2
zip=$3

DISPLAY=$("$wine_run" --display)
export DISPLAY
work=$(mktemp -d "${TMPDIR:-/tmp}/uifw-input.XXXXXX")
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "ui_input_test: $*" >&2
    [ -f "${out:-}" ] && sed 's/^/  skinview: /' "$out" >&2
    exit 1
}

# shellcheck source=../../scripts/lib/wine_path.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine_path.sh"

# start LAYOUT: skinview in the background, its output in $out.
start() {
    out=$work/$1.out
    "$wine_run" "$skinview" --package "$(windows_path "$zip")" "$1" >"$out" 2>&1 &
    pid=$!
}

# window_named NAME: the id of the visible X window with that title.
window_named() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -1 ||
        fail "no window named $1"
}

# wait_for_line PATTERN: until skinview has printed it (10 s at most).
wait_for_line() {
    for _ in $(seq 100); do
        grep -q -- "$1" "$out" && return 0
        sleep 0.1
    done
    fail "skinview did not print '$1'"
}

# finish EXPECTED_CODE: waits for skinview's end and checks its exit code.
finish() {
    local code=0
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq "$1" ] || fail "exit code $code, expected $1"
}

# press_until_gone KEY: gives the window the keyboard focus and presses the
# key, again while the program is still running (a window that has just
# appeared may not take keys yet).
press_until_gone() {
    for _ in $(seq 20); do
        xdotool windowfocus "$window" 2>/dev/null || true
        xdotool key "$1"
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || return 0
    done
    fail "$1 did not end the program"
}

# Window position into X and Y.
locate() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

click_at() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# drag_from X Y: press there, move 40 right and 30 down in steps, release.
drag_from() {
    xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1
    for _ in 1 2 3 4; do
        sleep 0.1
        xdotool mousemove_relative 10 7
    done
    xdotool mousemove_relative 0 2
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
}

# ---- clicks, the caption rule and Escape
start UI_Test.xml
window=$(window_named skinview)
wait_for_line "first-paint-ms"
locate
click_at 60 135          # btn_ok
wait_for_line "notice click btn_ok"
click_at 177 127         # opt_check, checked by its layout
wait_for_line "notice click opt_check"
wait_for_line "notice selectchanged opt_check 0"
click_at 130 135         # btn_off, disabled

drag_from 50 20          # lbl_band, a label inside the caption band
old_x=$X old_y=$Y
locate
[ "$X" -eq $((old_x + 40)) ] && [ "$Y" -eq $((old_y + 30)) ] ||
    fail "a press on the label moved the window from $old_x,$old_y to $X,$Y, not by 40,30"

drag_from 170 20         # btn_band, a button inside the caption band
old_x=$X old_y=$Y
locate
[ "$X" -eq "$old_x" ] && [ "$Y" -eq "$old_y" ] ||
    fail "a press on the button moved the window from $old_x,$old_y to $X,$Y"

click_at 250 150         # the page below the band: focus, no notice
xdotool key Return
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "Enter closed the window"
press_until_gone Escape
finish 1
grep -q "notice click btn_off" "$out" && fail "the disabled button sent click"
grep -q "notice click btn_band" "$out" && fail "a drag off the button sent click"
grep -q "^exit 1" "$out" || fail "RunModal did not return 1"

# ---- Alt+F4
start UI_Test.xml
window=$(window_named skinview)
wait_for_line "first-paint-ms"
locate
click_at 250 150
press_until_gone alt+F4
finish 0
grep -q "^exit 0" "$out" || fail "RunModal did not return 0"

# ---- a layout the package does not hold
start UI_Missing.xml
window=$(window_named uifw)
press_until_gone Return
finish 1
grep -q "first-paint-ms" "$out" && fail "a page was painted without its layout"

echo "ui_input_test: clicks, caption drag, Escape, Alt+F4 and the failure box behave"
