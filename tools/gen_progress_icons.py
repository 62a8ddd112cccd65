#!/usr/bin/env python3
"""Makes the pictures of the home screen's progression pages: the talent track's type icons and its disc and
tick, the upgrade page's attack and health emblems, the lobby's feature buttons (upgrades, towers, settings),
the award track's chest, and the weather icons the award track and the battle's weather banner show for the
weathers gen_game_icons.py has no icon of.

RGBA PNG written to assets/ui/progress/, named as the game asks for them ("icon_talent_add_unit_atk",
"icon_upgrade_attack", "icon_feature_tower", "icon_weather_wind", "ui_disc"). The shapes and the painter are
those of gen_competition_icons.py; the output is the same on every run.

    python3 tools/gen_progress_icons.py            # writes assets/ui/progress/*.png
    python3 tools/gen_progress_icons.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_competition_icons import (band, circle, minus, png, polygon, rect, render, ring, shade,  # noqa: E402
                                   star, union)
from gen_game_icons import weather  # noqa: E402

WHITE = (245, 245, 250)
DARK = (30, 30, 40)
GOLD = (250, 200, 60)
STEEL = (205, 212, 225)


def sword(colour=STEEL):
    blade = polygon([(0.46, 0.14), (0.54, 0.14), (0.56, 0.62), (0.5, 0.7), (0.44, 0.62)])
    guard = rect(0.32, 0.62, 0.68, 0.69, 0.03)
    grip = rect(0.46, 0.69, 0.54, 0.84)
    pommel = circle(0.5, 0.87, 0.045)
    return [(blade, colour), (band(0.5, 0.18, 0.5, 0.6, 0.018), shade(colour, 1.15)), (guard, GOLD),
            (grip, (120, 80, 50)), (pommel, GOLD)]


def heart(colour=(225, 70, 80)):
    shape = union(circle(0.37, 0.4, 0.17), circle(0.63, 0.4, 0.17),
                  polygon([(0.21, 0.46), (0.79, 0.46), (0.5, 0.82)]))
    return [(shape, colour), (circle(0.33, 0.36, 0.05), shade(colour, 1.35))]


def tower(colour=(170, 160, 150)):
    body = rect(0.32, 0.32, 0.68, 0.86)
    teeth = union(rect(0.28, 0.2, 0.38, 0.34), rect(0.45, 0.2, 0.55, 0.34), rect(0.62, 0.2, 0.72, 0.34))
    door = union(circle(0.5, 0.7, 0.07), rect(0.43, 0.7, 0.57, 0.86))
    return [(union(body, teeth), colour), (rect(0.28, 0.3, 0.72, 0.36), shade(colour, 0.8)), (door, DARK),
            (rect(0.46, 0.44, 0.54, 0.54), DARK)]


def gear(colour=(190, 200, 215)):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        cx, cy = 0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a)
        teeth.append(circle(cx, cy, 0.09))
    body = minus(union(circle(0.5, 0.5, 0.3), *teeth), circle(0.5, 0.5, 0.11))
    return [(body, colour), (ring(0.5, 0.5, 0.2, 0.03), shade(colour, 0.75))]


def arrow_up(colour=(90, 200, 120)):
    return [(polygon([(0.5, 0.14), (0.82, 0.48), (0.62, 0.48), (0.62, 0.86), (0.38, 0.86), (0.38, 0.48),
                      (0.18, 0.48)]), colour),
            (polygon([(0.5, 0.22), (0.7, 0.44), (0.56, 0.44), (0.56, 0.8), (0.5, 0.8)]), shade(colour, 1.2))]


def pickaxe():
    head = minus(ring(0.5, 0.62, 0.42, 0.08), lambda x, y: y > 0.42)
    return [(band(0.32, 0.84, 0.66, 0.28, 0.07), (150, 100, 60)), (head, STEEL)]


def on_disc(colour, layers):
    """A coloured disc with a darker rim behind `layers`."""
    return [(circle(0.5, 0.5, 0.48), shade(colour, 0.6)), (circle(0.5, 0.5, 0.43), colour)] + layers


def scaled(layers, k):
    """The layers shrunk by `k` about the centre."""
    def shrink(shape):
        return lambda x, y: shape(0.5 + (x - 0.5) / k, 0.5 + (y - 0.5) / k)
    return [(shrink(shape), colour) for shape, colour in layers]


def tick():
    """White, so the view's colour tints it."""
    return [(union(band(0.2, 0.52, 0.42, 0.74, 0.13), band(0.42, 0.74, 0.82, 0.3, 0.13)), WHITE)]


def chest():
    wood, band_colour = (160, 100, 50), GOLD
    return [(rect(0.14, 0.42, 0.86, 0.86, 0.04), wood), (rect(0.14, 0.24, 0.86, 0.46, 0.1), shade(wood, 1.2)),
            (rect(0.14, 0.44, 0.86, 0.5), band_colour), (rect(0.44, 0.4, 0.56, 0.58, 0.02), band_colour),
            (circle(0.5, 0.52, 0.03), DARK)]


TALENTS = {
    "add_base_atk": ((200, 90, 60), lambda: scaled(sword(), 0.8)),
    "add_base_hp": ((70, 160, 90), lambda: scaled(heart((240, 240, 245)), 0.8)),
    "add_unit_atk": ((190, 70, 60), lambda: scaled(sword(), 0.8)),
    "add_unit_hp": ((60, 150, 80), lambda: scaled(heart(), 0.8)),
    "add_tower_atk": ((150, 90, 170), lambda: scaled(tower() + [(star(0.5, 0.16, 0.1), GOLD)], 0.8)),
    "add_tower_hp": ((80, 130, 170), lambda: scaled(tower() + [(circle(0.5, 0.15, 0.08), (225, 70, 80))], 0.8)),
    "add_miner_speed": ((170, 140, 60), lambda: scaled(pickaxe(), 0.8)),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "progress"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    pictures = [("ui_disc", 128, [(circle(0.5, 0.5, 0.49), WHITE)]), ("icon_tick", 96, tick())]
    for name, (colour, mark) in TALENTS.items():
        pictures.append(("icon_talent_" + name, 160, on_disc(colour, mark())))
    pictures.append(("icon_upgrade_attack", 192, on_disc((180, 70, 60), scaled(sword(), 0.85))))
    pictures.append(("icon_upgrade_health", 192, on_disc((60, 150, 80), scaled(heart(), 0.85))))
    pictures.append(("icon_feature_upgrade", 128, arrow_up()))
    pictures.append(("icon_feature_tower", 128, tower()))
    pictures.append(("icon_feature_setting", 128, gear()))
    pictures.append(("icon_award_chest", 160, chest()))
    for kind in ("snowy", "thunder", "wind"):
        pictures.append(("icon_weather_" + kind, 128, weather(kind)))

    for name, size, layers in pictures:
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(size, size, render(size, size, layers)))
        print(path)


if __name__ == "__main__":
    main()
