#!/usr/bin/env python3
"""Makes the icons of the battle screen's rooms and relics: one per room type (the top bar's room icon and the
door bubbles, "icon_room_" + the room type in lower case), the spring's picture ("icon_room_spring") and one
per relic of the battle-item data ("icon_relic_" + its symbol).

RGBA PNG written to assets/ui/battle/. A room icon is the room's symbol on a disc of its colour, a relic
icon its symbol on an amber tile; painted with the card icons' helpers, the output is the same on every run.

    python3 tools/gen_room_icons.py            # writes assets/ui/battle/*.png
    python3 tools/gen_room_icons.py --out DIR  # somewhere else
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_card_icons import (GOLD, WHITE, band, circle, ellipse, minus, png, polygon, rect, render,  # noqa: E402
                            shade, union)

RED = (220, 70, 60)
DARK = (50, 40, 36)


def ring(cx, cy, r, w):
    return minus(circle(cx, cy, r), circle(cx, cy, r - w))


def flame():
    return union(polygon([(0.5, 0.2), (0.68, 0.52), (0.6, 0.72), (0.4, 0.72), (0.32, 0.52)]),
                 circle(0.5, 0.62, 0.14))


def skull():
    return minus(union(circle(0.5, 0.45, 0.2), rect(0.4, 0.55, 0.6, 0.72)),
                 union(circle(0.43, 0.45, 0.05), circle(0.57, 0.45, 0.05)))


def crown():
    return polygon([(0.26, 0.7), (0.26, 0.36), (0.38, 0.52), (0.5, 0.3), (0.62, 0.52), (0.74, 0.36), (0.74, 0.7)])


def star():
    pts = []
    import math
    for i in range(10):
        r = 0.26 if i % 2 == 0 else 0.11
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((0.5 + r * math.cos(a), 0.52 + r * math.sin(a)))
    return polygon(pts)


def question():
    return union(ring(0.5, 0.4, 0.16, 0.07), rect(0.465, 0.5, 0.535, 0.62), circle(0.5, 0.72, 0.045))


def drop():
    return union(polygon([(0.5, 0.2), (0.66, 0.52), (0.34, 0.52)]), circle(0.5, 0.58, 0.17))


ROOMS = {
    "none": ((110, 116, 130), [(circle(0.5, 0.5, 0.1), WHITE)]),
    "campfire": ((214, 120, 40), [(flame(), GOLD)]),
    "monster": ((170, 60, 60), [(skull(), WHITE)]),
    "boss": ((120, 30, 40), [(crown(), GOLD)]),
    "elite": ((150, 76, 210), [(union(skull(), rect(0.3, 0.22, 0.7, 0.28)), WHITE)]),
    "random": ((58, 122, 220), [(question(), WHITE)]),
    "special": ((40, 150, 120), [(star(), GOLD)]),
    "spring": ((50, 140, 220), [(drop(), (200, 235, 255))]),
}


def relic_symbol(name):
    s = {
        "axe": [(band(0.36, 0.78, 0.6, 0.26, 0.07), (150, 100, 60)),
                (polygon([(0.52, 0.2), (0.78, 0.3), (0.7, 0.5), (0.56, 0.36)]), WHITE)],
        "banner": [(band(0.34, 0.2, 0.34, 0.8, 0.05), WHITE),
                   (polygon([(0.36, 0.22), (0.74, 0.3), (0.62, 0.4), (0.74, 0.5), (0.36, 0.5)]), RED)],
        "boots": [(union(rect(0.34, 0.26, 0.52, 0.66), rect(0.34, 0.56, 0.72, 0.72)), (140, 90, 50))],
        "bow": [(minus(ring(0.36, 0.5, 0.3, 0.06), lambda x, y: x < 0.36), (150, 100, 60)),
                (band(0.36, 0.2, 0.36, 0.8, 0.02), WHITE)],
        "chains": [(ring(0.4, 0.42, 0.14, 0.05), (190, 190, 200)), (ring(0.6, 0.58, 0.14, 0.05), WHITE)],
        "clock": [(circle(0.5, 0.5, 0.26), WHITE), (band(0.5, 0.5, 0.5, 0.32, 0.04), DARK),
                  (band(0.5, 0.5, 0.64, 0.5, 0.04), DARK)],
        "coin": [(circle(0.5, 0.5, 0.26), GOLD), (ring(0.5, 0.5, 0.2, 0.03), shade(GOLD, 0.7))],
        "drum": [(union(rect(0.28, 0.4, 0.72, 0.68), ellipse(0.5, 0.4, 0.22, 0.08)), RED),
                 (ellipse(0.5, 0.4, 0.2, 0.06), WHITE)],
        "feather": [(ellipse(0.52, 0.46, 0.1, 0.26), WHITE), (band(0.44, 0.78, 0.56, 0.26, 0.02), shade(WHITE, 0.6))],
        "idol": [(polygon([(0.5, 0.2), (0.7, 0.76), (0.3, 0.76)]), GOLD), (circle(0.5, 0.42, 0.06), DARK)],
        "lens": [(ring(0.44, 0.44, 0.18, 0.05), WHITE), (band(0.56, 0.56, 0.74, 0.74, 0.07), (150, 100, 60))],
        "map": [(rect(0.26, 0.3, 0.74, 0.7), (230, 210, 160)), (band(0.32, 0.62, 0.66, 0.38, 0.03), RED)],
        "orb": [(circle(0.5, 0.5, 0.24), (120, 90, 230)), (circle(0.44, 0.44, 0.07), WHITE)],
        "quiver": [(rect(0.4, 0.36, 0.6, 0.78), (140, 90, 50)), (band(0.44, 0.36, 0.38, 0.2, 0.03), WHITE),
                   (band(0.56, 0.36, 0.62, 0.2, 0.03), WHITE)],
        "rust": [(circle(0.5, 0.5, 0.24), (170, 90, 50)), (circle(0.42, 0.56, 0.06), (120, 60, 30)),
                 (circle(0.58, 0.42, 0.05), (120, 60, 30))],
        "satchel": [(rect(0.28, 0.4, 0.72, 0.74), (150, 100, 60)), (ring(0.5, 0.4, 0.14, 0.04), (150, 100, 60)),
                    (rect(0.44, 0.46, 0.56, 0.56), GOLD)],
        "scale": [(band(0.5, 0.24, 0.5, 0.74, 0.04), WHITE), (band(0.28, 0.36, 0.72, 0.36, 0.04), WHITE),
                  (ellipse(0.3, 0.56, 0.1, 0.04), GOLD), (ellipse(0.7, 0.56, 0.1, 0.04), GOLD)],
        "shield": [(polygon([(0.3, 0.26), (0.7, 0.26), (0.7, 0.5), (0.5, 0.78), (0.3, 0.5)]), (90, 130, 200)),
                   (band(0.5, 0.3, 0.5, 0.7, 0.06), WHITE)],
        "sight": [(ring(0.5, 0.5, 0.24, 0.04), RED), (band(0.5, 0.2, 0.5, 0.8, 0.03), WHITE),
                  (band(0.2, 0.5, 0.8, 0.5, 0.03), WHITE)],
        "tome": [(rect(0.3, 0.26, 0.7, 0.74), (110, 50, 140)), (rect(0.34, 0.3, 0.66, 0.7), (150, 76, 210)),
                 (star(), GOLD)],
        "totem": [(rect(0.38, 0.22, 0.62, 0.4), (60, 140, 90)), (rect(0.36, 0.42, 0.64, 0.58), RED),
                  (rect(0.38, 0.6, 0.62, 0.78), (60, 140, 90))],
    }
    return s[name]


def room_icon(colour, symbol):
    return [(circle(0.5, 0.5, 0.48), shade(colour, 0.6)), (circle(0.5, 0.5, 0.44), colour)] + symbol


def relic_icon(name):
    tile = minus(rect(0.06, 0.06, 0.94, 0.94), union(rect(0, 0, 0.1, 0.1), rect(0.9, 0, 1, 0.1),
                                                     rect(0, 0.9, 0.1, 1), rect(0.9, 0.9, 1, 1)))
    return [(tile, (120, 80, 30)), (rect(0.12, 0.12, 0.88, 0.88), (60, 44, 32))] + relic_symbol(name)


RELICS = ["axe", "banner", "boots", "bow", "chains", "clock", "coin", "drum", "feather", "idol", "lens", "map",
          "orb", "quiver", "rust", "satchel", "scale", "shield", "sight", "tome", "totem"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "battle"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    made = [(f"icon_room_{name}.png", room_icon(*look)) for name, look in ROOMS.items()]
    made += [(f"icon_relic_{name}.png", relic_icon(name)) for name in RELICS]
    for name, layers in made:
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(png(render(layers)))
        print(name)


if __name__ == "__main__":
    main()
