#!/bin/sh
# A fixed batch of autoplayed games, one battle run each after the tutorial, to compare the battle before and
# after a change of its speed: runs won, rooms reached and kills over the seeds 1..N.
# Usage: bench/autoplay_batch.sh <game binary> <scratch folder> [N=40] [parallel=4]
# Prints one line per seed (its run line) and then the totals.
set -eu
game=$1
dir=$2
count=${3:-40}
jobs=${4:-4}
rm -rf "$dir"
mkdir -p "$dir"
seq 1 "$count" | xargs -P "$jobs" -I{} sh -c \
    "'$game' --headless --autoplay --battles 1 --seed {} --save-dir '$dir/save-{}' >'$dir/{}.out' 2>/dev/null || true"
for n in $(seq 1 "$count"); do
    line=$(grep -E '^run ' "$dir/$n.out" | tail -1 || true)
    rooms=$(grep -cE '^room ' "$dir/$n.out" || true)
    echo "seed $n: ${line:-no run line} (room lines $rooms)"
done
# "run 1: win in room 12 of 12, coins 180, kills 178"
cat "$dir"/*.out | awk '
    /^run / { runs++; if ($3 == "win") won++; rooms += $6; kills += $NF }
    END { if (runs == 0) runs = 1;
          printf "runs %d, won %d (%.0f%%), rooms reached %.2f on average, kills %.1f on average (total %d)\n",
                 runs, won, 100 * won / runs, rooms / runs, kills / runs, kills }'
