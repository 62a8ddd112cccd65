#!/usr/bin/env python3
"""Makes the icons of the lobby's formation grid and its panels: the stage stars (1 to 4), the rarity
frames, an emblem per race of the player's units, the buff icons of the card detail and the marks of a raised
or lowered stat on a grid card ("icon_buff_up_attack", "icon_buff_down_speed").

RGBA PNG written to assets/ui/lobby/, named as the game asks for them ("icon_star_2", "frame_epic",
"icon_human", "icon_bond_attack"). The shapes and the painter are those of gen_competition_icons.py; the
output is the same on every run.

    python3 tools/gen_lobby_icons.py            # writes assets/ui/lobby/*.png
    python3 tools/gen_lobby_icons.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_competition_icons import (band, circle, png, polygon, rect, render, ring, shade,  # noqa: E402
                                   shield, star, union)

GOLD = (250, 205, 70)
DIM = (70, 78, 100)
WHITE = (245, 245, 250)


def stars(stage):
    """Four star places side by side, the first `stage` of them lit (a strip four times as wide as high)."""
    def place(i, shape):  # `shape` drawn in the unit square of place i
        return lambda x, y: shape(x * 4 - i, y)

    layers = []
    for i in range(4):
        lit = i < stage
        layers.append((place(i, star(0.5, 0.54, 0.44, inner=0.45)), shade(GOLD, 0.6) if lit else shade(DIM, 0.7)))
        layers.append((place(i, star(0.5, 0.54, 0.34, inner=0.45)), GOLD if lit else DIM))
    return layers


RARITIES = {
    "common": (150, 160, 180),
    "rare": (70, 140, 235),
    "epic": (170, 90, 230),
    "legendary": (245, 180, 50),
}


def frame(colour):
    return [
        (rect(0.0, 0.0, 1.0, 1.0, 0.16), shade(colour, 0.6)),
        (rect(0.05, 0.05, 0.95, 0.95, 0.13), colour),
        (rect(0.12, 0.12, 0.88, 0.88, 0.09), (24, 30, 50)),
    ]


def ngon(cx, cy, r, sides, turn=0.0):
    return polygon([(cx + r * math.cos(turn + 2 * math.pi * i / sides), cy + r * math.sin(turn + 2 * math.pi * i / sides))
                    for i in range(sides)])


# Each race of the player's units (only they stand on the formation grid; an enemy race's name may be an
# enemy unit's too, whose icon it would take): its colour and the mark on its emblem.
RACES = {
    "human": ((70, 120, 220), lambda: shield(0.5, 0.52, 0.44, 0.5)),
    "elf": ((70, 180, 100), lambda: polygon([(0.5, 0.18), (0.68, 0.5), (0.5, 0.84), (0.32, 0.5)])),
    "goblin": ((120, 170, 50), lambda: union(polygon([(0.24, 0.3), (0.42, 0.42), (0.3, 0.52)]),
                                             polygon([(0.76, 0.3), (0.58, 0.42), (0.7, 0.52)]),
                                             circle(0.5, 0.56, 0.17))),
    "merfolk": ((40, 170, 190), lambda: union(band(0.3, 0.4, 0.7, 0.4, 0.08), band(0.3, 0.56, 0.7, 0.56, 0.08),
                                              band(0.3, 0.72, 0.7, 0.72, 0.08))),
    "demon": ((200, 50, 50), lambda: union(polygon([(0.3, 0.2), (0.42, 0.46), (0.3, 0.46)]),
                                           polygon([(0.7, 0.2), (0.7, 0.46), (0.58, 0.46)]),
                                           circle(0.5, 0.6, 0.18))),
    "rockkin": ((140, 120, 100), lambda: ngon(0.5, 0.52, 0.28, 6, 0.3)),
    "icekin": ((150, 210, 245), lambda: union(band(0.5, 0.2, 0.5, 0.84, 0.07), band(0.22, 0.36, 0.78, 0.68, 0.07),
                                              band(0.22, 0.68, 0.78, 0.36, 0.07))),
}


def emblem(colour, mark):
    return [
        (circle(0.5, 0.5, 0.48), shade(colour, 0.55)),
        (circle(0.5, 0.5, 0.42), colour),
        (ring(0.5, 0.5, 0.42, 0.04), shade(colour, 1.3)),
        (mark(), WHITE),
    ]


# The card detail's buff icons: "icon_bond_" + the buff's key (a stat's name in lower case, or a skill's).
BUFFS = {
    "attack": ((220, 90, 70), lambda: union(band(0.3, 0.72, 0.72, 0.28, 0.1), band(0.3, 0.52, 0.5, 0.72, 0.08))),
    "health": ((80, 190, 100), lambda: union(rect(0.42, 0.24, 0.58, 0.76), rect(0.24, 0.42, 0.76, 0.58))),
    "speed": ((70, 160, 230), lambda: polygon([(0.26, 0.42), (0.56, 0.42), (0.56, 0.28), (0.78, 0.5), (0.56, 0.72),
                                               (0.56, 0.58), (0.26, 0.58)])),
    "atkspeed": ((240, 170, 50), lambda: union(polygon([(0.24, 0.3), (0.44, 0.5), (0.24, 0.7), (0.34, 0.5)]),
                                               polygon([(0.52, 0.3), (0.72, 0.5), (0.52, 0.7), (0.62, 0.5)]))),
    "atkrange": ((150, 100, 220), lambda: union(ring(0.5, 0.5, 0.28, 0.06), circle(0.5, 0.5, 0.08))),
    "size": ((170, 130, 90), lambda: polygon([(0.5, 0.22), (0.74, 0.5), (0.6, 0.5), (0.6, 0.78), (0.4, 0.78),
                                              (0.4, 0.5), (0.26, 0.5)])),
    "skill_blast": ((230, 110, 40), lambda: star(0.5, 0.5, 0.3, points=8, inner=0.5)),
}


# The stats a card's buff may raise or lower that no bond names (the card's marks, "icon_buff_up_" + the stat).
CARD_ONLY_STATS = {
    "num": ((110, 170, 200), lambda: union(circle(0.38, 0.5, 0.1), circle(0.62, 0.5, 0.1))),
    "bloodsuck": ((190, 40, 60), lambda: union(circle(0.5, 0.58, 0.16), polygon([(0.5, 0.22), (0.64, 0.52),
                                                                                 (0.36, 0.52)]))),
    "critical": ((240, 120, 40), lambda: star(0.5, 0.5, 0.28, points=4, inner=0.35)),
    "criticalrate": ((240, 150, 70), lambda: union(star(0.5, 0.5, 0.2, points=4, inner=0.35),
                                                   ring(0.5, 0.5, 0.3, 0.05))),
    "attackcount": ((200, 100, 80), lambda: union(band(0.34, 0.3, 0.34, 0.7, 0.08), band(0.5, 0.3, 0.5, 0.7, 0.08),
                                                  band(0.66, 0.3, 0.66, 0.7, 0.08))),
}


def arrow(up):
    """The corner mark of a raised (green, pointing up) or lowered (red, pointing down) stat; y grows downwards."""
    colour = (90, 220, 110) if up else (230, 80, 70)
    if up:
        head, shaft = polygon([(0.8, 0.56), (0.95, 0.78), (0.65, 0.78)]), band(0.8, 0.76, 0.8, 0.9, 0.07)
    else:
        head, shaft = polygon([(0.8, 0.9), (0.95, 0.68), (0.65, 0.68)]), band(0.8, 0.54, 0.8, 0.7, 0.07)
    return [(circle(0.8, 0.73, 0.2), (24, 28, 40)), (shaft, colour), (head, colour)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "lobby"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    pictures = []
    for stage in range(1, 5):
        pictures.append(("icon_star_%d" % stage, 256, 64, stars(stage)))
    for name, colour in RARITIES.items():
        pictures.append(("frame_" + name, 96, 96, frame(colour)))
    for name, (colour, mark) in RACES.items():
        pictures.append(("icon_" + name, 96, 96, emblem(colour, mark)))
    for name, (colour, mark) in BUFFS.items():
        pictures.append(("icon_bond_" + name, 64, 64, emblem(colour, mark)))
    for name, (colour, mark) in {**BUFFS, **CARD_ONLY_STATS}.items():
        if name.startswith("skill_"):
            continue
        pictures.append(("icon_buff_up_" + name, 64, 64, emblem(colour, mark) + arrow(up=True)))
        pictures.append(("icon_buff_down_" + name, 64, 64, emblem(shade(colour, 0.7), mark) + arrow(up=False)))

    for name, width, height, layers in pictures:
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, render(width, height, layers)))
        print(path)


if __name__ == "__main__":
    main()
