#!/usr/bin/env bash
# The game binary refuses what it cannot use, clearly and with a non-zero exit: a seed that is not a
# whole number, a data folder that is a file or cannot be created, and a data folder another running game
# holds; and it starts despite anything at the save path, and a page preview on a first start shows its
# page. Usage: command_line_test.sh path/to/game
set -uo pipefail
game="$1"
work="$(mktemp -d)"
holder=""
cleanup() {
    [ -n "$holder" ] && kill -9 "$holder" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/xdg"
fail() { echo "FAIL: $*"; exit 1; }

# expect_refusal CODE TEXT ARGS...: the run exits with CODE and says TEXT on standard error.
expect_refusal() {
    local code="$1" text="$2"
    shift 2
    "$game" --headless --frames 5 "$@" >"$work/out" 2>"$work/err"
    local rc=$?
    [ "$rc" -eq "$code" ] || fail "$* exited $rc, not $code: $(cat "$work/err")"
    grep -qF -- "$text" "$work/err" || fail "$* did not say '$text': $(cat "$work/err")"
    ! grep -q "mode=headless" "$work/out" || fail "$* ran the game anyway"
}

for seed in -1 abc 1.5 99999999999999999999 ""; do
    expect_refusal 105 "the seed must be a whole number" --seed "$seed" --save-dir "$work/d"
done
"$game" --headless --frames 1 --seed 18446744073709551615 --save-dir "$work/d" 2>/dev/null | grep -q "seed=18446744073709551615 " ||
    fail "the largest seed was not taken"

# --debug: a build without the debug tools refuses it and says why; a build with them runs.
if [[ "$("$game" --help)" == *"refused: this build has no debug tools"* ]]; then
    expect_refusal 3 "--debug needs a build with the debug tools" --debug --save-dir "$work/dbg"
else
    "$game" --headless --frames 5 --debug --save-dir "$work/dbg" 2>/dev/null | grep -q "exit=0" ||
        fail "a build with the debug tools did not run --debug"
fi

touch "$work/file"
expect_refusal 2 "the data folder $work/file is not a folder" --save-dir "$work/file"
expect_refusal 2 "cannot create the data folder $work/file/sub: Not a directory" --save-dir "$work/file/sub"
if [ "$(id -u)" -ne 0 ]; then  # the superuser writes anywhere
    mkdir "$work/readonly" && chmod 500 "$work/readonly"
    expect_refusal 2 "Permission denied" --save-dir "$work/readonly"
fi

# A second game on the same data folder: refused while the first runs, named by its process id.
"$game" --headless --frames 0 --save-dir "$work/shared" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 500); do
    [ "$(cat "$work/shared/instance.lock" 2>/dev/null)" = "$holder" ] && break
    sleep 0.01
done
[ "$(cat "$work/shared/instance.lock" 2>/dev/null)" = "$holder" ] || fail "the first game never took its lock"
expect_refusal 2 "in use by process $holder" --save-dir "$work/shared"
kill -9 "$holder"
wait "$holder" 2>/dev/null
holder=""
"$game" --headless --frames 1 --save-dir "$work/shared" 2>/dev/null | grep -q "exit=0" || fail "the lock outlived its game"

# Something that is not a save at the save path: the game starts, and keeps it aside.
mkdir -p "$work/odd/save/userdata.json/inside"
"$game" --headless --frames 30 --save-dir "$work/odd" >"$work/out" 2>"$work/err" || fail "a folder at the save path stopped the start: $(tail -5 "$work/err")"
grep -q "exit=0" "$work/out" || fail "the run did not end normally: $(tail -3 "$work/out")"
[ -d "$work/odd/save/userdata.json.broken-1/inside" ] || fail "the folder was not kept aside"
# A table the game cannot do without is missing: the start fails, and says which.
src="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$work/content" && cp -r "$src/data" "$src/assets" "$work/content/" && rm "$work/content/data/tables/Unit.csv"
GAME_CONTENT_DIR="$work/content" "$game" --headless --frames 60 --save-dir "$work/nounits" >"$work/out" 2>/dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "a missing unit table exited $rc, not 1"
grep -q "start-up failed in basic set-up: table Tables/Unit cannot be read (.*Unit.csv: No such file or directory)" "$work/out" ||
    fail "the failure does not name the table: $(tail -3 "$work/out")"
# A page preview on a first start shows the home page, not the tutorial battle.
"$game" --headless --frames 120 --page Lobby --save-dir "$work/preview" >"$work/out" 2>"$work/err" ||
    fail "the preview of a home page on a first start failed: $(tail -3 "$work/err")"
grep -q "game state" "$work/preview/game.log" || fail "the preview's log file has no game states"
! grep -q "battle state" "$work/preview/game.log" || fail "the preview started the tutorial battle"

# A quiet console: standard error carries warnings and errors only, the log file every line, and --verbose
# brings the info lines back to standard error.
[ ! -s "$work/err" ] || fail "a normal run wrote to standard error: $(head -3 "$work/err")"
grep -q "\[info\] logging to\|\[info\] battle-game" "$work/preview/game.log" || fail "the log file lacks its info lines"
"$game" --headless --frames 10 --verbose --save-dir "$work/verbose" >/dev/null 2>"$work/err"
grep -q "\[info\]" "$work/err" || fail "--verbose showed no info lines on standard error"

# make play passes ARGS to the game, after the headless defaults so that they win over them.
make -s -n -C "$src" play BUILD_DIR="$work/b" ARGS="--save-dir $work/play --frames 40" >"$work/out" 2>"$work/err" ||
    fail "make -n play failed: $(cat "$work/err")"
grep -qF "tools/play $work/b/game --save-dir $work/play --frames 40" "$work/out" ||
    fail "make play does not pass ARGS on: $(tail -2 "$work/out")"
env -u DISPLAY -u WAYLAND_DISPLAY "$src/tools/play" "$game" --save-dir "$work/play" --frames 40 --seed 3 \
    >"$work/out" 2>"$work/err" || fail "the headless play run failed: $(tail -3 "$work/err")"
grep -q "^no display: running headless with autoplay" "$work/out" || fail "the play run did not say it runs headless"
grep -q "frames=40 time=0.67 seed=3 mode=headless exit=0" "$work/out" ||
    fail "the play run did not take the options given: $(tail -1 "$work/out")"
[ -s "$work/play/game.log" ] || fail "the play run did not use the --save-dir given"
echo "command line: all cases passed"
