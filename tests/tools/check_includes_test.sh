#!/usr/bin/env bash
# The layer check refuses a planted wrong include of each rule and names the file and include, and passes
# a tree that keeps the rules.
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
refused() {  # refused: runs the check, which must fail; its output is in $out
    if out=$("$script" "$tree" 2>&1); then return 1; fi
    return 0
}
expect_refusal() {  # expect_refusal FILE INCLUDE
    plant "$1" "$2"
    refused || { echo "FAIL: $1 including $2 passed"; exit 1; }
    local name="${2#<}"
    name="${name%>}"
    grep -q "^$1:2: includes \"$name\"" <<<"$out" || { echo "FAIL: the refusal does not name $1 and $2: $out"; exit 1; }
    rm "$tree/$1"
    expect_pass
}

# A tree that keeps every rule: each folder includes lower ranks only, feature folders form layers, a
# loop inside one feature folder and inside engine/ and core/ is allowed, tests include anything.
plant engine/core/a.h engine/time/b.h
plant engine/time/b.h engine/core/a.h
plant core/data/a.h core/save/a.h
plant core/save/a.h core/data/a.h
plant server/store.cpp server/store.h
plant ui/shell/a.h core/data/a.h
plant meta/items/a.h ui/shell/a.h
plant services/cloud/a.h meta/items/a.h
plant battle/context/a.h services/cloud/a.h
plant battle/units/a.h battle/context/a.h
plant battle/run/a.h battle/units/a.h
plant battle/run/b.cpp battle/run/c.h
plant battle/run/c.h battle/run/b.h
plant battle/run/b.h battle/run/c.h
plant battle/register.cpp battle/run/a.h
plant battle_ui/hud/a.h battle/units/a.h
plant competition/rank/a.h battle_ui/hud/a.h
plant lobby/home/a.h competition/rank/a.h
plant tutorial/a.cpp lobby/home/a.h
plant debug/panel.h tutorial/a.h
plant startup/wiring.cpp debug/panel.h
plant app/main.cpp startup/game_scene.h
plant app/cloud.cpp server/store.h
plant tests/battle/t.cpp app/main.h
plant bench/b.cpp startup/game_scene.h
plant core/data/b.h vector
plant core/data/c.cpp core/data/record_schema.h
plant core/save/d.cpp "<nlohmann/json.hpp>"
plant core/data/csv_loader.h core/data/record_schema.h
expect_pass

# A folder includes only folders of a lower rank.
expect_refusal engine/core/bad.h core/data/a.h
expect_refusal engine/render/bad.cpp ui/shell/a.h
expect_refusal core/flow/bad.cpp ui/shell/a.h
expect_refusal core/flow/bad2.cpp startup/game_scene.h
expect_refusal ui/shell/bad.cpp meta/items/a.h
expect_refusal ui/widgets/bad.cpp lobby/home/a.h
expect_refusal meta/tips/bad.h services/cloud/a.h
expect_refusal services/ads/bad.cpp battle/run/a.h
expect_refusal battle/units/bad.cpp battle_ui/hud/a.h
expect_refusal battle/run/bad.cpp lobby/home/a.h
expect_refusal battle_ui/main/bad.cpp competition/rank/a.h
expect_refusal competition/rank/bad.cpp lobby/home/a.h
expect_refusal lobby/end/bad.cpp tutorial/a.h
expect_refusal tutorial/bad.cpp debug/panel.h
expect_refusal debug/bad.cpp startup/wiring.h
expect_refusal startup/bad.cpp app/main.h
# core/ and server/ share a rank: neither includes the other.
expect_refusal server/bad.cpp core/data/a.h
expect_refusal core/data/bad.cpp server/store.h

# Headers leave the schema machinery and the JSON library to .cpp files.
expect_refusal core/data/bad_record.h core/data/record_schema.h
expect_refusal lobby/cards/bad.h "<nlohmann/json.hpp>"

# No include loop joins two feature folders of one folder; the refusal names the folders and every include
# of the loop.
plant battle/units/loop.cpp battle/run/a.h
refused || { echo "FAIL: a loop between battle/units and battle/run passed"; exit 1; }
grep -q "an include loop joins the folders battle/run battle/units" <<<"$out" ||
    { echo "FAIL: the loop's folders are not named: $out"; exit 1; }
grep -q "battle/units/loop.cpp:2: includes \"battle/run/a.h\"" <<<"$out" &&
    grep -q "battle/run/a.h:2: includes \"battle/units/a.h\"" <<<"$out" ||
    { echo "FAIL: the loop's includes are not named: $out"; exit 1; }
rm "$tree/battle/units/loop.cpp"
# A longer loop, through a third folder and a file directly in the folder.
plant lobby/cards/a.h lobby/home/a.h
plant lobby/grid/a.h lobby/cards/a.h
plant lobby/home/b.cpp lobby/grid/a.h
refused || { echo "FAIL: a loop of three lobby folders passed"; exit 1; }
grep -q "an include loop joins the folders lobby/cards lobby/grid lobby/home" <<<"$out" ||
    { echo "FAIL: the three folders are not named: $out"; exit 1; }
rm "$tree/lobby/home/b.cpp"
expect_pass
echo "check-includes: all cases pass"
