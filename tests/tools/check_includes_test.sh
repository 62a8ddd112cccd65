#!/usr/bin/env bash
# The include-direction check refuses a planted wrong include in each rule and names the file and include,
# and passes a tree that keeps the rules.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-includes"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

plant() {  # plant FILE INCLUDE (an include in <> when it is written so)
    mkdir -p "$tree/$(dirname "$1")"
    case "$2" in
        "<"*) printf '#pragma once\n#include %s\n' "$2" > "$tree/$1" ;;
        *) printf '#pragma once\n#include "%s"\n' "$2" > "$tree/$1" ;;
    esac
}
expect_pass() {
    if ! out=$("$script" "$tree" 2>&1); then echo "FAIL: a clean tree was refused: $out"; exit 1; fi
}
expect_refusal() {  # expect_refusal FILE INCLUDE
    plant "$1" "$2"
    if out=$("$script" "$tree" 2>&1); then echo "FAIL: $1 including $2 passed"; exit 1; fi
    local name="${2#<}"
    name="${name%>}"
    grep -q "^$1:2: includes \"$name\"" <<<"$out" || { echo "FAIL: the refusal does not name $1 and $2: $out"; exit 1; }
    rm "$tree/$1"
}

plant engine/core/a.h engine/core/b.h
plant core/data/a.h engine/core/a.h
plant ui/shell/a.h core/data/a.h
plant battle/run/a.h ui/shell/a.h
plant app/main.cpp startup/game_scene.h
plant app/debug.cpp debug/panel.h
plant startup/wiring.cpp debug/panel.h
plant core/data/b.h vector
plant core/data/c.cpp core/data/record_schema.h
plant core/save/d.cpp "<nlohmann/json.hpp>"
plant core/data/csv_loader.h core/data/record_schema.h
expect_pass

expect_refusal engine/core/bad.h core/data/a.h
expect_refusal engine/render/bad.cpp ui/shell/a.h
expect_refusal core/flow/bad.cpp ui/shell/a.h
expect_refusal core/flow/bad2.cpp startup/game_scene.h
expect_refusal ui/shell/bad.cpp startup/init_manager.h
expect_refusal lobby/home/bad.cpp debug/panel.h
expect_refusal battle/run/bad.h debug/panel.h
expect_refusal core/data/bad_record.h core/data/record_schema.h
expect_refusal lobby/cards/bad.h "<nlohmann/json.hpp>"
echo "check-includes: all cases pass"
