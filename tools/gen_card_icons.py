#!/usr/bin/env python3
"""Makes the icons of the battle cards: one per card of the card table that shows its own icon (copy, rank-up
and battle-cry cards in three rarities; a summon card shows its unit's icon instead).

RGBA PNG written to assets/ui/battle/, named as the card view asks for them: "icon_battle_" + the card's
name ("icon_battle_card_copy_common"). A picture is the kind's symbol (two pawns for a copy, chevrons for a
rank-up, a banner for a battle cry) on a disc of the rarity's colour,
painted back to front with supersampled edges; the output is the same on every run.

    python3 tools/gen_card_icons.py            # writes assets/ui/battle/*.png
    python3 tools/gen_card_icons.py --out DIR  # somewhere else
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_competition_icons as paint  # noqa: E402
from gen_competition_icons import band, circle, ellipse, minus, polygon, rect, shade, union  # noqa: E402,F401

SIZE = 160


def render(layers):
    return paint.render(SIZE, SIZE, layers)


def png(pixels):
    return paint.png(SIZE, SIZE, pixels)


WHITE = (245, 245, 250)
GOLD = (255, 214, 90)
RARITY = {"common": (120, 132, 146), "rare": (58, 122, 220), "epic": (150, 76, 210), "legendary": (236, 160, 40)}


def pawn(cx, cy, s):
    """A pawn figure: a head over a rounded body."""
    return union(circle(cx, cy - 0.16 * s, 0.11 * s), minus(ellipse(cx, cy + 0.14 * s, 0.19 * s, 0.2 * s),
                                                          lambda x, y: y > cy + 0.2 * s))


def symbol(kind):
    if kind == "copy":
        return [(pawn(0.6, 0.46, 1.0), shade(WHITE, 0.6)), (pawn(0.42, 0.54, 1.0), WHITE)]
    if kind == "rank_up":
        def chevron(y):
            return union(band(0.3, y + 0.12, 0.5, y, 0.09), band(0.5, y, 0.7, y + 0.12, 0.09))
        return [(chevron(0.56), shade(WHITE, 0.7)), (chevron(0.42), WHITE), (chevron(0.28), GOLD)]
    if kind == "add_buff":
        return [(band(0.34, 0.2, 0.34, 0.8, 0.05), shade(WHITE, 0.85)),
                (polygon([(0.36, 0.22), (0.74, 0.3), (0.62, 0.4), (0.74, 0.5), (0.36, 0.5)]), (230, 80, 70)),
                (circle(0.34, 0.19, 0.035), GOLD)]
    raise ValueError(kind)


def icon(kind, rarity):
    base = RARITY[rarity]
    layers = [(circle(0.5, 0.5, 0.48), shade(base, 0.6)), (circle(0.5, 0.5, 0.44), base)]
    if rarity != "common":
        layers.append((minus(circle(0.5, 0.5, 0.48), circle(0.5, 0.5, 0.455)), GOLD))
    return layers + symbol(kind)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "battle"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for kind in ("copy", "rank_up", "add_buff"):
        for rarity in RARITY:
            name = f"icon_battle_card_{kind}_{rarity}.png"
            with open(os.path.join(args.out, name), "wb") as f:
                f.write(png(render(icon(kind, rarity))))
            print(name)


if __name__ == "__main__":
    main()
