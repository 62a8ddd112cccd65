#!/usr/bin/env python3
"""Makes the icons of the tournament pages: the advancing, out and in-battle markers of a grid slot, the
searching marker of a bracket slot and the versus stamp of the duel.

RGBA PNG written to assets/ui/match/, named as the game asks for them ("icon_match_" + the marker). The
shapes, the supersampled painter and the PNG writer are those of gen_competition_icons.py; the output is the
same on every run, so the committed files only change when this script does.

    python3 tools/gen_match_icons.py            # writes assets/ui/match/*.png
    python3 tools/gen_match_icons.py --out DIR  # somewhere else
"""

import argparse
import math
import os

from gen_competition_icons import band, circle, minus, png, polygon, rect, render, ring, shade, star, union

GREEN = (70, 190, 100)
RED = (215, 60, 55)
STEEL = (205, 212, 225)
GOLD = (245, 195, 50)
WHITE = (245, 245, 250)
DARK = (30, 30, 40)


def advance():
    """A green disc with an arrow going up."""
    arrow = union(polygon([(0.5, 0.2), (0.76, 0.5), (0.6, 0.5), (0.6, 0.78), (0.4, 0.78), (0.4, 0.5), (0.24, 0.5)]))
    return [
        (circle(0.5, 0.5, 0.48), shade(GREEN, 0.6)),
        (circle(0.5, 0.5, 0.42), GREEN),
        (arrow, WHITE),
    ]


def out():
    """A red cross with a dark rim."""
    cross = union(band(0.2, 0.2, 0.8, 0.8, 0.2), band(0.8, 0.2, 0.2, 0.8, 0.2))
    rim = union(band(0.2, 0.2, 0.8, 0.8, 0.28), band(0.8, 0.2, 0.2, 0.8, 0.28))
    return [(rim, shade(RED, 0.45)), (cross, RED)]


def sword(ax, ay, bx, by):
    """A blade from the hilt (a) to the point (b), with its guard and grip."""
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    gx, gy = ax + ux * 0.14, ay + uy * 0.14          # the guard
    px, py = -uy, ux                                 # across the blade
    return [
        (band(gx, gy, bx, by, 0.09), STEEL),
        (band(gx - px * 0.12, gy - py * 0.12, gx + px * 0.12, gy + py * 0.12, 0.06), GOLD),
        (band(ax, ay, gx, gy, 0.06), (120, 80, 50)),
        (circle(ax, ay, 0.045), GOLD),
    ]


def battle():
    """Two crossed swords on a dark disc."""
    return ([(circle(0.5, 0.5, 0.48), (40, 46, 70)), (ring(0.5, 0.5, 0.48, 0.04), GOLD)] +
            sword(0.2, 0.8, 0.8, 0.2) + sword(0.8, 0.8, 0.2, 0.2))


def search():
    """A magnifying glass."""
    return [
        (band(0.58, 0.58, 0.86, 0.86, 0.12), (120, 80, 50)),
        (ring(0.42, 0.42, 0.3, 0.08), STEEL),
        (circle(0.42, 0.42, 0.22), (150, 200, 240)),
        (circle(0.34, 0.34, 0.06), WHITE),
    ]


def letter_v(x0, x1, y0, y1, w):
    mid = (x0 + x1) / 2
    return union(band(x0, y0, mid, y1, w), band(x1, y0, mid, y1, w))


def letter_s(cx, cy, r, w):
    """Two half rings joined into an S: the upper opening right, the lower opening left."""
    k = r - w / 2  # the rings' bands meet on the middle line
    upper = minus(ring(cx, cy - k, r, w), lambda x, y: x > cx and y > cy - k)
    lower = minus(ring(cx, cy + k, r, w), lambda x, y: x < cx and y < cy + k)
    return union(upper, lower)


def versus():
    """The duel's stamp: a red seal with a star rim and the letters VS."""
    return [
        (star(0.5, 0.5, 0.5, 16, 0.86), shade(RED, 0.55)),
        (circle(0.5, 0.5, 0.4), RED),
        (ring(0.5, 0.5, 0.36, 0.03), (250, 220, 200)),
        (letter_v(0.19, 0.49, 0.31, 0.69, 0.08), WHITE),
        (letter_s(0.67, 0.5, 0.1, 0.06), WHITE),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "match"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    pictures = [
        ("icon_match_advance", 128, 128, advance()),
        ("icon_match_out", 128, 128, out()),
        ("icon_match_battle", 128, 128, battle()),
        ("icon_match_search", 128, 128, search()),
        ("icon_match_vs", 256, 256, versus()),
    ]
    for name, width, height, layers in pictures:
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, render(width, height, layers)))
        print(path)


if __name__ == "__main__":
    main()
