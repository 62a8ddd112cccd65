#!/bin/sh
# Long autoplayed games (30 minutes of game time by default), one per seed, each from a fresh save: they
# reach the later levels that a one-run batch never sees. Prints each game's summary line and the totals of
# battles, battles won and rank-ups. Single seeds drift apart from their first rooms on, so compare totals
# over many seeds (a dozen seeds still move by about 10 % on a change that cannot matter).
# Usage: bench/autoplay_long.sh <game binary> <scratch folder> [frames=108000] [seeds="1 7 42 103 5 9"] [parallel=6]
set -eu
game=$1
dir=$2
frames=${3:-108000}
seeds=${4:-"1 7 42 103 5 9"}
jobs=${5:-6}
rm -rf "$dir"
mkdir -p "$dir"
for s in $seeds; do echo "$s"; done | xargs -P "$jobs" -I{} sh -c \
    "'$game' --headless --autoplay --seed {} --save-dir '$dir/save-{}' --frames $frames >'$dir/{}.out' 2>/dev/null || true"
for s in $seeds; do
    line=$(grep -E '^summary: battles [0-9]+' "$dir/$s.out" | tail -1 || true)
    echo "seed $s: ${line:-no summary line}"
done
# "summary: battles 10 (won 7, lost 3), level 8, rank 1, ..., rank-ups 1"
cat "$dir"/*.out | awk '
    /^summary: battles [0-9]+/ {
        for (i = 1; i < NF; i++) {
            if ($i == "battles") b += $(i + 1)
            if ($i == "(won") w += $(i + 1)
            if ($i == "rank-ups") r += $(i + 1)
        }
    }
    END { printf "battles %d, won %d (%.1f%%), rank-ups %d\n", b, w, b ? 100 * w / b : 0, r }'
