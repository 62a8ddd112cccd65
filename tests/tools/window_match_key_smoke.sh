#!/usr/bin/env bash
# The real window under a virtual X server, driven by real X key presses: in debug mode the developer key S
# plays the tournament over the home screen (a save that has played the tutorial, made headless by the
# autoplay player). One run presses S twice and is stopped while the second stage's grid is on show
# (its screenshot is that page); another presses S through every stage and past the final, where the
# tournament ends, and once more, which starts a new one. Both runs must end normally.
# Usage: window_match_key_smoke.sh GAME [KEEP_DIR]   (exit 77, "skipped", when Xvfb or xdotool is missing
# or the game was built without the debug tools;
# with KEEP_DIR the screenshots are copied there)
set -euo pipefail
game="$1"
keep="${2:-}"

if [[ "$("$game" --help)" == *"refused: this build has no debug tools"* ]]; then
    echo "SKIPPED: $game was built without the debug tools (-DGAME_DEBUG_TOOLS=ON)"
    exit 77
fi

source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 800x1000

# A save past the tutorial, so that the presses land on the home screen.
"$game" --headless --autoplay --seed 1 --save-dir "$work/played" >"$work/played.log" 2>&1 ||
    fail "the autoplay run that makes the save failed"

start_game() {  # start_game NAME: the game in a window in debug mode, until told to quit
    local name="$1"
    mkdir -p "$work/save-$name"
    cp -r "$work/played/save" "$work/save-$name/"
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        timeout 80 "$game" --debug --verbose --seed 1 --frames 0 --save-dir "$work/save-$name" \
        --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 &
    game_pid=$!
    window="$(timeout 15 xdotool search --sync --onlyvisible --name 'battle-game' | head -n 1)" ||
        fail "the $name run's window did not appear"
    wait_for "$name" "start-up stage 'done'" 1
    # The keys go to the window under the pointer (there is no window manager to give it the focus).
    timeout 5 xdotool mousemove --window "$window" 270 100
    sleep 0.5
}
wait_for() {  # wait_for NAME TEXT COUNT: until the run's log holds TEXT COUNT times (20 s at most)
    for _ in $(seq 200); do
        [ "$(grep -c -F -- "$2" "$work/$1.log" || true)" -ge "$3" ] && return 0
        sleep 0.1
    done
    fail "the $1 run never logged '$2' $3 time(s)"
}
press_s() { timeout 5 xdotool key --delay 60 s; }
stop_game() {  # stop_game NAME: quits the run (timeout passes TERM on; SDL makes it a quit) and checks its end
    kill -TERM "$game_pid"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the $1 run ended with status $status"
    grep -q "mode=window exit=0" "$work/$1.log" || fail "the $1 run did not end normally in its window"
    [ -s "$work/$1.png" ] || fail "the $1 run wrote no screenshot"
    [ -z "$keep" ] || cp "$work/$1.png" "$keep/"
}

# Stage 1 plays to its end (search, grid, duel, the page closes), then S shows stage 2.
start_game stage2
press_s
wait_for stage2 "the tournament shows stage 1" 1
wait_for stage2 "tournament stage 1: out now []" 1
sleep 9
press_s
wait_for stage2 "the tournament shows stage 2" 1
grep -q "tournament stage 2: out now \[[0-9]" "$work/stage2.log" || fail "stage 2 showed nobody out"
sleep 1.5
stop_game stage2

# Five stages of 32 entrants, then the press past the final ends the tournament; the next starts another.
start_game end
for stage in 1 2 3 4 5 6; do
    press_s
    wait_for end "the tournament shows stage $stage" 1
    sleep 0.4
done
press_s
wait_for end "the tournament cannot go on" 1
wait_for end "the tournament has ended" 1
sleep 0.4
press_s
wait_for end "no tournament is running: a new one starts" 2
wait_for end "the tournament shows stage 1" 2
sleep 1
stop_game end
echo "OK: S played every stage in the window, ended the tournament past the final and started a new one"
