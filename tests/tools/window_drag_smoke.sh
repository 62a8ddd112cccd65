#!/usr/bin/env bash
# The real window under a virtual X server, driven by real X mouse events: the demo's leaderboard dragged
# up must stay scrolled after the release. Two runs of the demo: one left alone (the list at its top), one
# dragged; the list's part of their last-frame screenshots must differ.
# Usage: window_drag_smoke.sh GAME PNG_REGION_DIFF   (exit 77, "skipped", when Xvfb or xdotool is missing)
set -euo pipefail
game="$1"
region_diff="$2"

source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 800x1000

run_game() {  # run_game NAME ARGS...: the demo in a window, its screenshot in $work/NAME.png (replaces the shell)
    local name="$1"
    shift
    exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        timeout 40 "$game" --demo --seed 1 --window-size 540x960 --save-dir "$work/save-$name" \
        --screenshot "$work/$name.png" "$@" \
        >"$work/$name.log" 2>&1
}
expect_window_run() {  # expect_window_run NAME STATUS
    [ "$2" -eq 0 ] || fail "the $1 run ended with status $2"
    grep -q "mode=window exit=0" "$work/$1.log" || fail "the $1 run did not show a window"
    [ -s "$work/$1.png" ] || fail "the $1 run wrote no screenshot"
}

status=0
(run_game rest --frames 30) || status=$?
expect_window_run rest "$status"

# The dragged run goes on until it is told to quit (timeout passes the TERM signal on; SDL makes it a quit).
# On a loaded machine the drag can come before the game reads its window's input: up to two more runs then.
dragged_run() {
    run_game dragged --frames 3600 &
    game_pid=$!
    window="$(timeout 15 xdotool search --sync --onlyvisible --name 'battle-game' | head -n 1)" ||
        fail "the game's window did not appear"
    # At once, so the game mostly reads the press together with its window's first focus (a press SDL drops
    # unless told not to). Window points of the 540 x 960 window asked for: the list spans x 288..522, y 587..857.
    timeout 5 xdotool mousemove --window "$window" 405 820 mousedown 1
    for y in 780 740 700 660 620; do
        sleep 0.03
        timeout 5 xdotool mousemove --window "$window" 405 "$y"
    done
    timeout 5 xdotool mouseup 1
    sleep 1.2
    kill -TERM "$game_pid"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    expect_window_run dragged "$status"
}
share=0
for attempt in 1 2 3; do
    dragged_run
    # A window the loaded machine gave another size than asked for cannot be compared: both runs again then.
    share="$("$region_diff" "$work/rest.png" "$work/dragged.png" 292 592 226 260)" || {
        # Either window may be the one that came out another size: both runs again.
        echo "the screenshots of run $attempt could not be compared"
        share=0
        status=0
        (run_game rest --frames 30) || status=$?
        expect_window_run rest "$status"
        continue
    }
    awk -v s="$share" 'BEGIN { exit !(s > 0.05) }' && break
    echo "the drag did not take on run $attempt ($share of the list's pixels differ)"
done
# Left alone and dragged back to the top look the same to the pixel; scrolled, at least the rows' texts
# differ (about half of the list when whole row pairs scrolled by, nearly all of it otherwise).
if awk -v s="$share" 'BEGIN { exit !(s > 0.05) }'; then
    echo "OK: the dragged list stayed scrolled ($share of its pixels differ from the list at rest)"
else
    fail "the dragged list is back at its top ($share of its pixels differ from the list at rest)"
fi
