#!/bin/sh
# A fixed batch of autoplayed games, one battle run each after the tutorial, to compare the battle before and
# after a change of its speed: runs won, rooms reached, kills and fights won over N seeds from the first one.
# Usage: bench/autoplay_batch.sh <game binary> <scratch folder> [N=40] [parallel=4] [first seed=1]
# Prints one line per seed (its run line) and then the totals.
set -eu
game=$1
dir=$2
count=${3:-40}
jobs=${4:-4}
first=${5:-1}
last=$((first + count - 1))
rm -rf "$dir"
mkdir -p "$dir"
seq "$first" "$last" | xargs -P "$jobs" -I{} sh -c \
    "'$game' --headless --autoplay --battles 1 --seed {} --save-dir '$dir/save-{}' >'$dir/{}.out' 2>/dev/null || true"
for n in $(seq "$first" "$last"); do
    line=$(grep -E '^run ' "$dir/$n.out" | tail -1 || true)
    rooms=$(grep -cE '^room ' "$dir/$n.out" || true)
    echo "seed $n: ${line:-no run line} (room lines $rooms)"
done
# "run 1: win in room 12 of 12, coins 180, kills 178"; "room 3 Monster own=17 enemy=26 win relics=1 ..."
cat "$dir"/*.out | awk '
    /^run / { n = $2 + 0; runs[n]++; if ($3 == "win") won[n]++; rooms[n] += $6; kills[n] += $NF; all++ }
    /^room / && ($6 == "win" || $6 == "defeat") { fights++; if ($6 == "win") fightsWon++ }
    END {
        for (n = 1; n in runs; n++)
            printf "run %d of each game: %d runs, won %d (%.0f%%), rooms reached %.2f, kills %.1f on average\n",
                   n, runs[n], won[n], 100 * won[n] / runs[n], rooms[n] / runs[n], kills[n] / runs[n]
        printf "fights %d, won %d (%.1f%%)\n", fights, fightsWon, fights ? 100 * fightsWon / fights : 0
    }'
