#!/bin/sh
# The gallery writes one readable picture per page: a PNG of 1080 x 1920 named after each page of the home
# screen, each dialog and popup and the views a tap opens on them, and the battle's screens (every special
# room's panel and the campfire among them, the weather banner, the pieces nothing opens yet, the tutorial's
# first highlight and its way to the card page), and a layout report beside them.
# Usage: gallery_test.sh <game binary> <scratch folder>
set -eu
game=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
"$game" --headless --gallery "$dir/pictures" --seed 2 --save-dir "$dir/save" >"$dir/out.txt" 2>"$dir/err.txt" || {
    echo "the gallery failed:"
    cat "$dir/out.txt"
    exit 1
}
status=0
for page in Lobby Shop Talent Card Leaderboard Setting Reward MsgConfirm MsgGeneric PopupRankUp Profile Rank End Unlock \
    Battle-CardOffer Battle-Hand Battle-Doors Battle-Campfire Battle-Room-SelectSpring Battle-Room-SelectSacrifice \
    Battle-Room-SelectThief Battle-Room-SelectShop Tutorial-Battle-CardOffer Upgrade Award Tower Feature MatchFind Match \
    MatchDuel TutDule Setting-Progress Setting-Language PopupRate-Rate PopupRate-Feedback Acting Battle-Weather \
    Battle-Countdown Battle-Clash Battle-Gauge Battle-Formation Tutorial-Home-Leaderboard Tutorial-Home-Card; do
    file="$dir/pictures/$page.png"
    if [ ! -s "$file" ]; then
        echo "no picture of $page"
        status=1
        continue
    fi
    # The PNG signature, then the header chunk's width and height (big-endian, bytes 16 to 23).
    signature=$(od -An -tx1 -N8 "$file" | tr -d ' \n')
    size=$(od -An -tu1 -j16 -N8 "$file" | awk '{print $3*256+$4 "x" $7*256+$8}')
    if [ "$signature" != "89504e470d0a1a0a" ] || [ "$size" != "1080x1920" ]; then
        echo "$page.png is not a 1080 x 1920 PNG (signature $signature, size $size)"
        status=1
    fi
done
[ -f "$dir/pictures/layout.txt" ] || { echo "no layout report"; status=1; }
grep -E '^gallery: [0-9]+ pictures' "$dir/out.txt"
exit $status
