#!/usr/bin/env python3
"""Makes the pictures of the collection's pages: the chest page's boxes, the card-draw page's packs and the
card page's backgrounds.

RGBA PNG written below assets/ui/collection/, named as the pages ask for them:
- a box in three layers drawn over each other, its body, its closed cap and its open cap, for every chest and
  pack the chest page shows ("pack_large_body", "pack_large_cap", "pack_large_cap_open", "chest_level2_body");
- the sealed pack of each draw ("pack_small", "pack_medium", "pack_large");
- the card page's panels by rarity, each with a .sprite.json giving its nine-slice border: a list cell's
  background by the rarity's number ("card_bg_1" to "card_bg_4"), the strip under its name
  ("card_name_1_bg"), and the detail's background by the rarity's name ("card_detail_epic");
- the card page's marks: the arrow of a card whose level-up the coins pay for ("icon_card_pin").
The shapes and the painter are those of gen_competition_icons.py; the output is the same on every run.

    python3 tools/gen_collection_icons.py            # writes assets/ui/collection/
    python3 tools/gen_collection_icons.py --out DIR  # somewhere else
"""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_competition_icons import (band, circle, ellipse, minus, png, polygon, rect, render, ring,  # noqa: E402
                                   shade, star, union)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOX = 256  # pixels of a box layer
PANEL_SIZE, PANEL_BORDER = 96, 30

GOLD = (250, 200, 60)
DARK = (30, 30, 40)
WHITE = (245, 245, 250)

# Each box: its wood (or card stock), its bands and its glow inside.
BOXES = {
    "chest_level1": ((150, 95, 50), (120, 95, 70), (255, 220, 120)),
    "chest_level2": ((120, 85, 60), (200, 205, 215), (200, 230, 255)),
    "chest_level3": ((140, 60, 50), GOLD, (255, 235, 150)),
    "chest_gear": ((90, 96, 110), (170, 175, 190), (255, 200, 120)),
    "pack_small": ((70, 110, 190), (150, 190, 240), (200, 230, 255)),
    "pack_medium": ((130, 70, 190), (200, 150, 240), (240, 200, 255)),
    "pack_large": ((190, 120, 40), GOLD, (255, 240, 170)),
}

RARITIES = [("common", (150, 160, 180)), ("rare", (70, 140, 235)), ("epic", (170, 90, 230)),
            ("legendary", (245, 180, 50))]


def card_mark(colour, cx=0.5, cy=0.68, k=1.0):
    """Two cards fanned out: what marks a pack."""
    back = polygon([(cx - 0.16 * k, cy - 0.1 * k), (cx + 0.02 * k, cy - 0.14 * k), (cx + 0.06 * k, cy + 0.1 * k),
                    (cx - 0.12 * k, cy + 0.14 * k)])
    front = rect(cx - 0.04 * k, cy - 0.13 * k, cx + 0.14 * k, cy + 0.13 * k, 0.02 * k)
    return [(back, shade(colour, 0.7)), (front, WHITE), (star(cx + 0.05 * k, cy, 0.06 * k), colour)]


def body(wood, bands, pack):
    """The lower part of the box; its top edge hides under either cap."""
    layers = [
        (rect(0.1, 0.44, 0.9, 0.92, 0.05), shade(wood, 0.5)),
        (rect(0.13, 0.46, 0.87, 0.89, 0.04), wood),
        (rect(0.13, 0.66, 0.87, 0.7), shade(wood, 0.75)),
        (rect(0.22, 0.46, 0.3, 0.89), bands),
        (rect(0.7, 0.46, 0.78, 0.89), bands),
    ]
    if pack:
        layers += card_mark(bands)
    else:
        layers += [(rect(0.42, 0.46, 0.58, 0.66, 0.03), shade(bands, 0.6)),
                   (rect(0.445, 0.48, 0.555, 0.63, 0.02), bands), (circle(0.5, 0.55, 0.022), DARK)]
    return layers


def cap(wood, bands):
    """The closed lid, a low dome over the body's top edge."""
    lid = minus(ellipse(0.5, 0.5, 0.41, 0.28), lambda x, y: y > 0.5)
    return [
        (minus(ellipse(0.5, 0.5, 0.43, 0.31), lambda x, y: y > 0.52), shade(wood, 0.5)),
        (lid, shade(wood, 1.12)),
        (minus(lid, lambda x, y: not (0.22 <= x <= 0.3 or 0.7 <= x <= 0.78)), bands),
        (rect(0.1, 0.47, 0.9, 0.53, 0.02), shade(bands, 0.7)),
    ]


def cap_open(wood, bands, glow):
    """The lid tipped back above the box, and the light of what waits inside."""
    rays = union(*[band(0.5, 0.5, 0.5 + 0.38 * dx, 0.1, 0.05) for dx in (-0.8, -0.35, 0.0, 0.35, 0.8)])
    lid = polygon([(0.16, 0.36), (0.84, 0.36), (0.78, 0.1), (0.22, 0.1)])
    return [
        (minus(rays, lambda x, y: y > 0.47), glow),
        (polygon([(0.13, 0.38), (0.87, 0.38), (0.8, 0.07), (0.2, 0.07)]), shade(wood, 0.5)),
        (lid, shade(wood, 0.85)),
        (minus(lid, lambda x, y: not (0.25 <= x <= 0.32 or 0.68 <= x <= 0.75)), shade(bands, 0.85)),
        (rect(0.12, 0.4, 0.88, 0.5, 0.04), shade(wood, 0.35)),
        (ellipse(0.5, 0.46, 0.34, 0.05), glow),
    ]


def pack(colour, bands):
    """A sealed foil pack with crimped ends and the card mark."""
    crimp = union(*[polygon([(0.2 + 0.06 * i, 0.12), (0.23 + 0.06 * i, 0.06), (0.26 + 0.06 * i, 0.12)])
                    for i in range(10)])
    crimp_low = union(*[polygon([(0.2 + 0.06 * i, 0.88), (0.23 + 0.06 * i, 0.94), (0.26 + 0.06 * i, 0.88)])
                        for i in range(10)])
    return [
        (crimp, shade(colour, 0.6)),
        (crimp_low, shade(colour, 0.6)),
        (rect(0.18, 0.1, 0.82, 0.9, 0.04), shade(colour, 0.55)),
        (rect(0.21, 0.13, 0.79, 0.87, 0.03), colour),
        (polygon([(0.21, 0.13), (0.45, 0.13), (0.21, 0.5)]), shade(colour, 1.2)),
        (rect(0.21, 0.2, 0.79, 0.24), bands),
        (rect(0.21, 0.76, 0.79, 0.8), bands),
    ] + card_mark(bands, 0.5, 0.5, 1.5)


def card_bg(colour):
    """A list cell: the rarity's rim around a dark face."""
    return [(rect(0.0, 0.0, 1.0, 1.0, 0.2), shade(colour, 0.5)), (rect(0.05, 0.05, 0.95, 0.95, 0.16), colour),
            (rect(0.1, 0.1, 0.9, 0.9, 0.12), shade(colour, 0.32))]


def name_bg(colour):
    return [(rect(0.0, 0.0, 1.0, 1.0, 0.3), shade(colour, 0.45)), (rect(0.06, 0.08, 0.94, 0.92, 0.26),
                                                                    shade(colour, 0.75))]


def detail_bg(colour):
    """The detail's big card: a wide rim and a light from above."""
    return [(rect(0.0, 0.0, 1.0, 1.0, 0.2), shade(colour, 0.55)), (rect(0.04, 0.04, 0.96, 0.96, 0.17), colour),
            (rect(0.09, 0.09, 0.91, 0.91, 0.13), shade(colour, 0.4)),
            (ellipse(0.5, 0.2, 0.4, 0.14), shade(colour, 0.5))]


def pin():
    """An upward arrow on a green disc."""
    arrow = polygon([(0.5, 0.16), (0.8, 0.5), (0.62, 0.5), (0.62, 0.82), (0.38, 0.82), (0.38, 0.5), (0.2, 0.5)])
    return [(circle(0.5, 0.5, 0.48), (30, 110, 50)), (circle(0.5, 0.5, 0.42), (70, 190, 90)),
            (ring(0.5, 0.5, 0.42, 0.04), (140, 230, 150)), (arrow, WHITE)]


def pictures():
    out = []
    for name, (wood, bands, glow) in BOXES.items():
        is_pack = name.startswith("pack_")
        out.append((name + "_body", BOX, BOX, body(wood, bands, is_pack)))
        out.append((name + "_cap", BOX, BOX, cap(wood, bands)))
        out.append((name + "_cap_open", BOX, BOX, cap_open(wood, bands, glow)))
        if is_pack:
            out.append((name, 192, 256, pack(wood, bands)))
    for number, (rarity, colour) in enumerate(RARITIES, start=1):
        out.append(("card_bg_%d" % number, PANEL_SIZE, PANEL_SIZE, card_bg(colour)))
        out.append(("card_name_%d_bg" % number, PANEL_SIZE, PANEL_SIZE, name_bg(colour)))
        out.append(("card_detail_" + rarity, PANEL_SIZE, PANEL_SIZE, detail_bg(colour)))
    out.append(("icon_card_pin", 96, 96, pin()))
    return out


JOBS = []


def draw(index):
    name, width, height, layers = JOBS[index]
    return name, png(width, height, render(width, height, layers))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "ui", "collection"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    JOBS[:] = pictures()  # the workers are forked with it: shapes are closures, which do not pickle
    with multiprocessing.get_context("fork").Pool(min(8, os.cpu_count() or 1)) as pool:
        for name, data in pool.imap(draw, range(len(JOBS))):
            path = os.path.join(args.out, name + ".png")
            with open(path, "wb") as f:
                f.write(data)
            print(path)
            if name.startswith("card_"):  # stretched as nine slices
                with open(path[:-4] + ".sprite.json", "w") as f:
                    f.write('{"border": [%d, %d, %d, %d]}\n' % ((PANEL_BORDER,) * 4))


if __name__ == "__main__":
    main()
