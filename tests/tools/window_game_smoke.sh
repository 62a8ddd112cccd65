#!/usr/bin/env bash
# The game in a real window under a virtual X server: it opens as tall as the desktop allows in the screen's
# 9:16 shape, plays on past the headless frame budget until it is told to quit (the player closing the
# window), and opens at the size the player left it at on the next start.
# Usage: window_game_smoke.sh GAME   (exit 77, "skipped", when Xvfb or xdotool is missing)
set -euo pipefail
game="$1"

source "$(dirname "$0")/xvfb_session.sh"
# A desktop of 1200 x 1000 without a window manager: all of it is usable, so the window is 562 x 1000.
start_xvfb 1200x1000

start_game() {  # start_game NAME [OPTIONS...]: the game in a window, in the background; its window id in $window
    local name="$1"
    shift
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        timeout 120 "$game" --seed 1 --save-dir "$work/save" "$@" >"$work/$name.log" 2>&1 &
    game_pid=$!
    window="$(timeout 20 xdotool search --sync --onlyvisible --name 'battle-game' | head -n 1)" ||
        fail "the game's window did not appear"
}
geometry() { xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}'; }
stop_game() {  # stop_game NAME: the quit a closed window sends, then the summary line's check
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the $1 run ended with status $status"
    grep -q "mode=window exit=0" "$work/$1.log" || fail "the $1 run did not end normally"
}

# A headless run stops after 600 frames; the window plays on until it is closed. Four game frames to each
# drawn one (--speed 4) take it past 600 within 25 s even at 6 drawn frames a second (a loaded machine, a
# sanitizer build): past 25 s the game must still run, and have run more than 600 frames.
start_game first --speed 4
[ "$(geometry)" = "562x1000" ] || fail "the window opened at $(geometry), not 562x1000"
for _ in $(seq 25); do
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || fail "the window closed by itself: $(grep -o 'frames=[0-9]*' "$work/first.log")"
done
xdotool windowsize "$window" 450 800
sleep 0.5
stop_game first
frames="$(grep -o 'frames=[0-9]*' "$work/first.log" | cut -d= -f2)"
[ "$frames" -gt 600 ] || fail "only $frames frames in 25 s: too slow to tell"

start_game second
[ "$(geometry)" = "450x800" ] || fail "the next start opened at $(geometry), not at the 450x800 it was left at"
stop_game second
echo "OK: the window opened at 562x1000, ran $frames frames until told to quit, and came back at 450x800"
