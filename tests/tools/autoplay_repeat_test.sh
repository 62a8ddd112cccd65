#!/bin/sh
# The same seed plays the same game: two headless autoplayed games print the same room lines and summary.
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
echo "same $lines lines"
