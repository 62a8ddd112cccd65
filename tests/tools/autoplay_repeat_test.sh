#!/bin/sh
# The same seed plays the same game: two headless autoplayed games print the same room lines and summary,
# and the summary's rank-ups are what the save on disk holds.
# Usage: autoplay_repeat_test.sh <game binary> <scratch folder>
set -eu
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
for run in a b; do
    "$game" --headless --autoplay --seed 21 --frames 9000 --save-dir "$dir/save-$run" >"$dir/$run.out" 2>/dev/null
    grep -E '^(room |run |summary:)' "$dir/$run.out" >"$dir/$run.lines" || true
done
lines=$(wc -l <"$dir/a.lines")
if [ "$lines" -lt 3 ]; then
    echo "too few room lines ($lines):"
    cat "$dir/a.out"
    exit 1
fi
diff "$dir/a.lines" "$dir/b.lines"
# The summary's rank-ups are the ranks the fresh save gained, as the save on disk holds them.
summary=$(grep '^summary:' "$dir/a.lines" || true)
case "$summary" in
*", chests "[0-9]*", rank-ups "[0-9]*) ;;
*)
    echo "the summary counts no chests and rank-ups: $summary"
    exit 1
    ;;
esac
rankups=$(echo "$summary" | sed -n 's/.*, rank-ups \([0-9]*\).*/\1/p')
saved=$(awk '/"userTrophy"/ { t = 1 } t && /"rank"/ { gsub(/[^0-9]/, ""); print; exit }' "$dir/save-a/save/userdata.json")
if [ "$rankups" != "$saved" ]; then
    echo "rank-ups $rankups in the summary, rank $saved in the fresh save"
    exit 1
fi
echo "same $lines lines"
