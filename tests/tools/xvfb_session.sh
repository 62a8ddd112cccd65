# Sourced by the window tests: a virtual X server of their own, a scratch folder and their clean-up.
#   source xvfb_session.sh; start_xvfb 800x1000   # then DISPLAY is set; "$work" is the scratch folder
# Exits 77 ("skipped") when Xvfb or xdotool is missing. `fail MESSAGE` ends the test, showing the logs in
# "$work"; a test that starts the game in the background keeps its pid in game_pid for the clean-up.
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed (tools/install-deps installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }; done
    exit 1
}

start_xvfb() {  # start_xvfb WxH: Xvfb picks a free display number and writes it once it is ready
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display within 5 s"
    export DISPLAY=":$(head -n 1 "$work/display")"
    # The tests run with SDL's dummy video driver; the game needs the real one here. Under the sanitizers
    # the system's X, D-Bus and driver libraries leave allocations behind at exit: leaks of our own code are
    # the headless runs' and the unit tests' to find, memory errors are still caught here.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
