#!/bin/sh
# Autoplayed runs meet every room type and every special room: runs with seeds 1, 2, ... until all have
# shown up (at most 20 runs), and each special room prints its choice.
# Usage: autoplay_rooms_test.sh <game binary> <scratch folder>
set -eu
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
wanted="Campfire Monster Elite Boss Special/Spring Special/CardChest Special/RelicChest Special/Sacrifice Special/Thief Special/Merchant"
: >"$dir/seen"
seed=1
while [ "$seed" -le 20 ]; do
    "$game" --headless --autoplay --seed "$seed" --frames 0 --save-dir "$dir/save-$seed" >"$dir/$seed.out" 2>/dev/null || true
    grep -E '^room ' "$dir/$seed.out" | awk '{print $3}' >>"$dir/seen"
    missing=""
    for type in $wanted; do
        grep -qx "$type" "$dir/seen" || missing="$missing $type"
    done
    if [ -z "$missing" ]; then
        echo "every room type met in $seed runs"
        # The special rooms' lines name what was chosen or left, and the relics held.
        if grep -hE '^room [0-9]+ Special/(Spring|Sacrifice|Thief|Merchant) ' "$dir"/*.out | grep -vqE '\[(chose|left) '; then
            echo "a special room's line without its choice:"
            grep -hE '^room [0-9]+ Special/' "$dir"/*.out
            exit 1
        fi
        exit 0
    fi
    seed=$((seed + 1))
done
echo "never met:$missing"
exit 1
