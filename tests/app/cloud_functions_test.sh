#!/usr/bin/env bash
# The backend program: refuses a bad version or an unusable database with a non-zero exit, prints its port
# when started on port 0, answers a function there, logs the request without its body, and stops cleanly
# on SIGTERM. Usage: cloud_functions_test.sh path/to/cloud-functions
set -uo pipefail
bin="$1"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --forced-version 1.x --db "$work/a.sqlite" 2>"$work/err" && fail "a bad forced version was taken"
grep -q "forced-version" "$work/err" || fail "no word on the bad version: $(cat "$work/err")"
touch "$work/file"
"$bin" --port 0 --db "$work/file/sub.sqlite" 2>"$work/err"
[ $? -eq 1 ] || fail "an unusable database did not exit with 1"
"$bin" --help | grep -q -- "--token-ttl" || fail "--help does not list the options"

mkfifo "$work/out"
"$bin" --port 0 --db "$work/c.sqlite" >"$work/out" 2>"$work/log" &
pid=$!
read -r -t 10 line <"$work/out" || fail "no line on standard output"
port="${line##*:}"
[[ "$line" == "listening on http://127.0.0.1:"* && "$port" =~ ^[0-9]+$ ]] || fail "unexpected first line: $line"

body='{"action":"version","platform":"desktop-sdl","version":"0.0.1"}'
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "cannot connect to port $port"
printf 'POST /F_CONFIG HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\nConnection: close\r\n\r\n%s' \
    "${#body}" "$body" >&3
reply="$(cat <&3)"
exec 3<&-
[[ "$reply" == "HTTP/1.1 200"* ]] || fail "unexpected reply: $reply"
[[ "$reply" == *'\"isUpdateNeeded\":true'* ]] || fail "0.0.1 is below the forced version: $reply"

kill -TERM "$pid"
wait "$pid"
rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "SIGTERM ended it with $rc"
grep -q "POST F_CONFIG 200 logic=200" "$work/log" || fail "no request line: $(cat "$work/log")"
! grep -q "desktop-sdl" "$work/log" || fail "the body reached the log"
[ -s "$work/c.sqlite" ] || fail "no database file"
echo "cloud-functions: ok"
