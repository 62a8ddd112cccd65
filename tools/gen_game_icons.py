#!/usr/bin/env python3
"""Makes the rest of the game's pictures: the currencies and the home tabs, the shop's offers, the items,
the idle slot machine's symbols, the chests, the weather banners, an icon per unit of the unit table (a face in
its race's colour with its kind's weapon), the pawns' bodies on the battlefield (the same face on a body, one
per stage and the boss's), the panels the pages tint or frame by rarity, and the few small sprites of the
effects. The rooms and relics are gen_room_icons.py's, the battle HUD's gen_hud_icons.py's.

RGBA PNG written below assets/, named as the game asks for them: ui/icons/ ("icon_coin", "icon_tab_shop",
"weather_rain"), ui/units/ ("icon_footman", and a player unit's icon at each stage, "icon_footman_2"),
ui/panels/ (the rarity frames of the reward and unlock pages, "reward_frame_epic", and the white panels the
shell tints, "header_bg", each with a .sprite.json giving its nine-slice border), pawns/ (the body of a unit: its unit name, then the stage or "B" for a boss,
"pawns/skeleton_2", "pawns/bone_king_B") and fx/ ("vfx_spark"). Units come from
data/tables/Unit.csv, so a new row only needs its race's colours and its look below. The shapes and the
painter are those of gen_competition_icons.py; the output is the same on every run.

    python3 tools/gen_game_icons.py            # writes below assets/
    python3 tools/gen_game_icons.py --out DIR  # somewhere else
"""

import argparse
import csv
import math
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_competition_icons import (band, circle, ellipse, minus, png, polygon, rect, render, ring,  # noqa: E402
                                   shade, shield, star, union)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

WHITE = (245, 245, 250)
DARK = (30, 30, 40)
GOLD = (250, 200, 60)
GOLD_DARK = (180, 125, 30)
SILVER = (200, 205, 215)
WOOD = (150, 95, 50)
RED = (220, 60, 60)
GREEN = (70, 190, 90)
BLUE = (70, 140, 230)
PURPLE = (170, 80, 220)
GEM = (235, 70, 170)
SKY = (130, 200, 245)
STEEL = (190, 195, 210)


def ngon(cx, cy, r, sides, turn=0.0):
    return polygon([(cx + r * math.cos(turn + 2 * math.pi * i / sides),
                     cy + r * math.sin(turn + 2 * math.pi * i / sides))
                    for i in range(sides)])


def moved(shape, dx, dy, k=1.0, cx=0.5, cy=0.5):
    """`shape` scaled by k around (cx, cy), then moved by (dx, dy)."""
    return lambda x, y: shape((x - dx - cx) / k + cx, (y - dy - cy) / k + cy)


def flipped(shape):
    return lambda x, y: shape(x, 1 - y)


def place(layers, dx, dy, k=1.0):
    return [(moved(s, dx, dy, k), c) for s, c in layers]


def disc(colour, rim=None):
    return [(circle(0.5, 0.5, 0.48), rim or shade(colour, 0.55)), (circle(0.5, 0.5, 0.42), colour),
            (ring(0.5, 0.5, 0.42, 0.03), shade(colour, 1.25))]


# ---------------------------------------------------------------- currencies and items


def coin():
    return [
        (circle(0.5, 0.5, 0.46), GOLD_DARK),
        (circle(0.5, 0.48, 0.42), GOLD),
        (ring(0.5, 0.48, 0.33, 0.035), shade(GOLD, 0.8)),
        (star(0.5, 0.5, 0.2), shade(GOLD, 0.78)),
        (star(0.5, 0.48, 0.2), (255, 235, 150)),
        (ellipse(0.34, 0.3, 0.07, 0.04), (255, 245, 200)),
    ]


def gem(colour=GEM):
    top, mid, low = shade(colour, 1.35), colour, shade(colour, 0.7)
    return [
        (polygon([(0.24, 0.36), (0.36, 0.18), (0.64, 0.18), (0.76, 0.36), (0.5, 0.86)]), shade(colour, 0.5)),
        (polygon([(0.28, 0.37), (0.38, 0.22), (0.62, 0.22), (0.72, 0.37), (0.5, 0.8)]), mid),
        (polygon([(0.28, 0.37), (0.72, 0.37), (0.5, 0.8)]), low),
        (polygon([(0.4, 0.37), (0.6, 0.37), (0.5, 0.8)]), mid),
        (polygon([(0.38, 0.22), (0.62, 0.22), (0.57, 0.37), (0.43, 0.37)]), top),
        (polygon([(0.4, 0.25), (0.47, 0.25), (0.44, 0.33)]), WHITE),
    ]


def gems(count):
    """A growing heap of gems, from one stone to an open chest full of them."""
    if count == 1:
        return gem()
    spots = {2: [(-0.14, 0.06, 0.75), (0.14, 0.0, 0.8)],
             3: [(-0.18, 0.1, 0.7), (0.18, 0.1, 0.7), (0.0, -0.06, 0.78)],
             4: [(-0.22, 0.16, 0.6), (0.0, 0.18, 0.6), (0.22, 0.16, 0.6), (-0.11, -0.02, 0.62), (0.11, -0.02, 0.62),
                 (0.0, -0.2, 0.62)]}
    if count in spots:
        layers = []
        for dx, dy, k in spots[count]:
            layers += place(gem(), dx, dy, k)
        return layers
    if count == 5:  # a sack
        sack = (175, 130, 80)
        layers = [(union(ellipse(0.5, 0.64, 0.32, 0.28),
                         polygon([(0.36, 0.4), (0.64, 0.4), (0.58, 0.26), (0.42, 0.26)])),
                   shade(sack, 0.6)),
                  (ellipse(0.5, 0.64, 0.28, 0.24), sack), (rect(0.38, 0.36, 0.62, 0.42, 0.02), shade(sack, 0.6)),
                  (polygon([(0.4, 0.28), (0.6, 0.28), (0.66, 0.16), (0.34, 0.16)]), sack)]
        return layers + place(gem(), 0.0, 0.1, 0.5)
    return chest(GOLD, GOLD_DARK, filling=GEM)


def chest(band_colour, band_dark, wood=WOOD, filling=None):
    body = (0.14, 0.44, 0.86, 0.86)
    layers = [
        (rect(0.1, 0.4, 0.9, 0.9, 0.04), shade(wood, 0.5)),
        (rect(*body, 0.03), wood),
        (rect(0.14, 0.6, 0.86, 0.64), shade(wood, 0.75)),
        (rect(0.22, 0.44, 0.3, 0.86), band_colour),
        (rect(0.7, 0.44, 0.78, 0.86), band_colour),
    ]
    if filling:  # open: the lid tilted back and the treasure heaped inside
        layers = [(polygon([(0.14, 0.42), (0.86, 0.42), (0.8, 0.16), (0.2, 0.16)]), shade(wood, 0.55)),
                  (polygon([(0.18, 0.4), (0.82, 0.4), (0.77, 0.2), (0.23, 0.2)]), shade(wood, 0.8))] + layers
        for i, (dx, dy) in enumerate([(-0.2, -0.02), (0.0, -0.08), (0.2, -0.02), (-0.1, -0.14), (0.1, -0.14)]):
            layers += place(gem(filling) if i % 2 == 0 else coin(), dx, dy, 0.38)
        return layers
    lid = minus(ellipse(0.5, 0.44, 0.4, 0.26), lambda x, y: y > 0.44)
    layers += [
        (minus(ellipse(0.5, 0.44, 0.42, 0.3), lambda x, y: y > 0.46), shade(wood, 0.5)),
        (lid, shade(wood, 1.12)),
        (minus(lid, lambda x, y: not (0.22 <= x <= 0.3 or 0.7 <= x <= 0.78)), band_colour),
        (rect(0.14, 0.42, 0.86, 0.47), band_dark),
        (rect(0.42, 0.4, 0.58, 0.6, 0.03), band_dark),
        (rect(0.445, 0.43, 0.555, 0.57, 0.02), band_colour),
        (circle(0.5, 0.49, 0.022), DARK),
    ]
    return layers


CHESTS = {1: ((120, 95, 70), (80, 60, 45), WOOD), 2: (SILVER, (130, 135, 150), (120, 85, 60)),
          3: (GOLD, GOLD_DARK, (140, 60, 50))}


def bolt(colour=(255, 210, 60)):
    shape = polygon([(0.58, 0.08), (0.26, 0.54), (0.48, 0.54), (0.38, 0.92), (0.74, 0.42), (0.52, 0.42), (0.64, 0.08)])
    return [(moved(shape, 0.02, 0.02), shade(colour, 0.55)), (shape, colour)]


def energy():
    return disc((60, 170, 90)) + place(bolt(), 0, 0, 0.8)


def trophy():
    cup = minus(ellipse(0.5, 0.22, 0.3, 0.42), lambda x, y: y < 0.14)
    return [
        (ring(0.2, 0.35, 0.13, 0.05), GOLD_DARK), (ring(0.8, 0.35, 0.13, 0.05), GOLD_DARK), (cup, GOLD),
        (rect(0.45, 0.6, 0.55, 0.78), GOLD_DARK), (rect(0.28, 0.78, 0.72, 0.92, 0.03), GOLD),
        (star(0.5, 0.36, 0.1), (255, 240, 170)),
    ]


def play_badge(cx=0.72, cy=0.72, r=0.2):
    return [(circle(cx, cy, r), WHITE), (circle(cx, cy, r * 0.82), (230, 70, 70)),
            (polygon([(cx - r * 0.3, cy - r * 0.42), (cx + r * 0.45, cy), (cx - r * 0.3, cy + r * 0.42)]), WHITE)]


def ticket(colour=(240, 150, 60)):
    body = minus(rect(0.08, 0.26, 0.92, 0.74, 0.05), union(circle(0.08, 0.5, 0.08), circle(0.92, 0.5, 0.08)))
    return [
        (moved(body, 0.0, 0.02), shade(colour, 0.55)), (body, colour),
        (lambda x, y: abs(x - 0.66) < 0.012 and (int(y * 20) % 2 == 0) and 0.28 < y < 0.72, shade(colour, 0.6)),
    ] + place(play_badge(0.38, 0.5, 0.17), 0, 0)


def crown(colour=GOLD):
    shape = polygon([(0.16, 0.76), (0.12, 0.3), (0.32, 0.5), (0.5, 0.2), (0.68, 0.5), (0.88, 0.3), (0.84, 0.76)])
    return [(moved(shape, 0, 0.03), shade(colour, 0.6)), (shape, colour),
            (rect(0.16, 0.66, 0.84, 0.78), shade(colour, 0.8)),
            (circle(0.5, 0.56, 0.05), RED), (circle(0.3, 0.62, 0.035), BLUE), (circle(0.7, 0.62, 0.035), BLUE),
            (circle(0.12, 0.28, 0.04), colour), (circle(0.5, 0.18, 0.04), colour), (circle(0.88, 0.28, 0.04), colour)]


def big_star():
    return [(star(0.5, 0.54, 0.44), GOLD_DARK), (star(0.5, 0.52, 0.4), GOLD),
            (star(0.46, 0.48, 0.14, inner=0.5), (255, 240, 170))]


def coin_stack(n=3):
    layers = []
    for i in range(n):
        y = 0.78 - i * 0.12
        layers += [(ellipse(0.5, y + 0.03, 0.3, 0.1), GOLD_DARK), (ellipse(0.5, y, 0.3, 0.1), GOLD),
                   (ellipse(0.5, y, 0.2, 0.06), shade(GOLD, 1.1))]
    return layers


def pouch():
    sack = (140, 90, 200)
    return [(ellipse(0.5, 0.64, 0.3, 0.27), shade(sack, 0.6)), (ellipse(0.5, 0.64, 0.26, 0.23), sack),
            (polygon([(0.38, 0.38), (0.62, 0.38), (0.7, 0.2), (0.3, 0.2)]), sack),
            (rect(0.36, 0.36, 0.64, 0.42, 0.02), GOLD)] + place(coin(), 0, 0.12, 0.4)


def gift():
    box, ribbon = (220, 70, 90), GOLD
    return [
        (rect(0.16, 0.44, 0.84, 0.88, 0.03), shade(box, 0.6)), (rect(0.19, 0.46, 0.81, 0.85, 0.02), box),
        (rect(0.12, 0.32, 0.88, 0.48, 0.03), shade(box, 1.15)),
        (rect(0.44, 0.32, 0.56, 0.86), ribbon),
        (ellipse(0.38, 0.26, 0.12, 0.07), ribbon), (ellipse(0.62, 0.26, 0.12, 0.07), ribbon),
        (ellipse(0.38, 0.26, 0.06, 0.03), shade(ribbon, 0.7)), (ellipse(0.62, 0.26, 0.06, 0.03), shade(ribbon, 0.7)),
        (circle(0.5, 0.3, 0.05), shade(ribbon, 0.8)),
    ]


def screen(inner):
    return [(rect(0.1, 0.2, 0.9, 0.76, 0.06), (60, 70, 90)), (rect(0.15, 0.25, 0.85, 0.71, 0.03), inner),
            (rect(0.42, 0.76, 0.58, 0.84), (60, 70, 90)), (rect(0.3, 0.83, 0.7, 0.88, 0.02), (60, 70, 90))]


def video():
    return screen((90, 160, 230)) + [(polygon([(0.42, 0.36), (0.62, 0.48), (0.42, 0.6)]), WHITE)]


def no_ads():
    return screen((90, 160, 230)) + [(polygon([(0.42, 0.36), (0.62, 0.48), (0.42, 0.6)]), WHITE),
                                     (ring(0.5, 0.48, 0.3, 0.07), RED), (band(0.29, 0.27, 0.71, 0.69, 0.07), RED)]


def speed():
    def chevron(x):
        return polygon([(x, 0.28), (x + 0.2, 0.5), (x, 0.72), (x + 0.06, 0.5)])
    return disc((60, 150, 220)) + [(union(chevron(0.2), chevron(0.38), chevron(0.56)), WHITE)]


def piggy():
    pink, dark = (245, 150, 175), (200, 100, 130)
    return [
        (ellipse(0.5, 0.56, 0.36, 0.28), dark), (ellipse(0.5, 0.55, 0.33, 0.25), pink),
        (polygon([(0.28, 0.38), (0.3, 0.2), (0.42, 0.32)]), dark), (polygon([(0.56, 0.32), (0.64, 0.2),
        (0.68, 0.36)]), dark),
        (rect(0.28, 0.74, 0.36, 0.88, 0.02), dark), (rect(0.62, 0.74, 0.7, 0.88, 0.02), dark),
        (ellipse(0.84, 0.58, 0.07, 0.09), dark), (ellipse(0.84, 0.58, 0.05, 0.07), pink),
        (circle(0.82, 0.56, 0.012), dark), (circle(0.86, 0.6, 0.012), dark),
        (circle(0.68, 0.46, 0.03), DARK), (rect(0.42, 0.34, 0.58, 0.38, 0.015), dark),
    ] + place(coin(), 0.0, -0.28, 0.3)


def season_pass(stars_count):
    colour = (80, 110, 220) if stars_count == 1 else (180, 80, 210)
    layers = [(rect(0.14, 0.1, 0.86, 0.9, 0.06), shade(colour, 0.55)), (rect(0.18, 0.14, 0.82, 0.86, 0.04), colour),
              (rect(0.18, 0.66, 0.82, 0.74), GOLD)]
    for i in range(stars_count):
        x = 0.5 + (i - (stars_count - 1) / 2) * 0.26
        layers += [(star(x, 0.42, 0.16), GOLD_DARK), (star(x, 0.41, 0.14), GOLD)]
    return layers


# ---------------------------------------------------------------- home tabs


def tab_shop():
    bag = (245, 150, 50)
    return [
        (ring(0.5, 0.36, 0.16, 0.045), shade(bag, 0.55)),
        (polygon([(0.18, 0.34), (0.82, 0.34), (0.88, 0.9), (0.12, 0.9)]), shade(bag, 0.6)),
        (polygon([(0.21, 0.37), (0.79, 0.37), (0.84, 0.86), (0.16, 0.86)]), bag),
        (circle(0.36, 0.46, 0.03), shade(bag, 0.5)), (circle(0.64, 0.46, 0.03), shade(bag, 0.5)),
        (star(0.5, 0.66, 0.12), (255, 235, 160)),
    ]


def tab_talent():
    page, cover = (245, 240, 225), (70, 130, 210)
    return [
        (polygon([(0.08, 0.42), (0.5, 0.52), (0.92, 0.42), (0.92, 0.86), (0.5, 0.94), (0.08, 0.86)]),
         shade(cover, 0.6)),
        (polygon([(0.12, 0.4), (0.49, 0.48), (0.49, 0.88), (0.12, 0.8)]), page),
        (polygon([(0.88, 0.4), (0.51, 0.48), (0.51, 0.88), (0.88, 0.8)]), shade(page, 0.9)),
        (union(band(0.2, 0.55, 0.4, 0.6, 0.025), band(0.2, 0.64, 0.4, 0.69, 0.025), band(0.6, 0.6, 0.8, 0.55, 0.025),
               band(0.6, 0.69, 0.8, 0.64, 0.025)), (170, 165, 150)),
        (star(0.5, 0.28, 0.22), GOLD_DARK), (star(0.5, 0.27, 0.19), GOLD),
    ]


def tab_lobby():
    stone, roof, dark = (190, 195, 210), (80, 120, 220), (70, 60, 70)

    def tower(x0, x1, top):
        merlons = [rect(x0 + (x1 - x0) * i / 5, top - 0.07, x0 + (x1 - x0) * (i + 1) / 5, top) for i in (0, 2, 4)]
        return union(rect(x0, top, x1, 0.9), *merlons)
    walls = union(tower(0.08, 0.32, 0.34), tower(0.68, 0.92, 0.34), tower(0.3, 0.7, 0.46))
    return [
        (moved(walls, 0.015, 0.015), shade(stone, 0.5)), (walls, stone),
        (polygon([(0.38, 0.3), (0.5, 0.08), (0.62, 0.3)]), roof), (rect(0.49, 0.04, 0.51, 0.12), dark),
        (polygon([(0.51, 0.04), (0.6, 0.07), (0.51, 0.1)]), RED),
        (rect(0.38, 0.3, 0.62, 0.47), stone),
        (union(rect(0.4, 0.64, 0.6, 0.9), circle(0.5, 0.64, 0.1)), dark),
        (rect(0.17, 0.5, 0.23, 0.6, 0.02), dark), (rect(0.77, 0.5, 0.83, 0.6, 0.02), dark),
    ]


def tab_card():
    colours = [(200, 80, 80), (80, 160, 90), (70, 120, 220)]
    layers = []
    for colour, turn in zip(colours, (-0.38, 0.0, 0.38)):
        c, s = math.cos(turn), math.sin(turn)

        def rotate(shape, c=c, s=s):
            # turned around the bottom middle, so the three fan out like a hand of cards
            return lambda x, y: shape(0.5 + (x - 0.5) * c + (y - 0.86) * s, 0.86 - (x - 0.5) * s + (y - 0.86) * c)
        layers += [(rotate(rect(0.3, 0.14, 0.7, 0.8, 0.05)), WHITE),
                   (rotate(rect(0.33, 0.17, 0.67, 0.77, 0.03)), colour),
                   (rotate(star(0.5, 0.42, 0.1)), shade(colour, 1.4))]
    return layers


def tab_leaderboard():
    return [
        (rect(0.06, 0.56, 0.34, 0.92, 0.02), (170, 175, 190)), (rect(0.36, 0.42, 0.64, 0.92, 0.02), GOLD),
        (rect(0.66, 0.64, 0.94, 0.92, 0.02), (200, 130, 70)),
        (rect(0.18, 0.66, 0.22, 0.82), (110, 115, 130)),
        (union(rect(0.44, 0.52, 0.56, 0.56), rect(0.48, 0.52, 0.52, 0.8), rect(0.44, 0.78, 0.56, 0.82)), GOLD_DARK),
        (union(rect(0.74, 0.72, 0.86, 0.75), rect(0.74, 0.77, 0.86, 0.8), rect(0.74, 0.82, 0.86, 0.85)), (150, 90, 40)),
        (star(0.5, 0.26, 0.14), GOLD_DARK), (star(0.5, 0.25, 0.12), (255, 230, 120)),
    ]


# ---------------------------------------------------------------- popups, weather, effects


def thumb(colour):
    hand = (250, 215, 170)
    return disc(colour) + [
        (rect(0.28, 0.44, 0.38, 0.78, 0.02), WHITE),
        (union(rect(0.4, 0.42, 0.72, 0.78, 0.06), polygon([(0.4, 0.46), (0.5, 0.2), (0.6, 0.22), (0.56, 0.46)])),
         shade(hand, 0.7)),
        (union(rect(0.42, 0.44, 0.7, 0.76, 0.05), polygon([(0.42, 0.47), (0.51, 0.23), (0.57, 0.25), (0.54, 0.47)])),
         hand),
        (union(band(0.5, 0.53, 0.68, 0.53, 0.012), band(0.5, 0.62, 0.68, 0.62, 0.012),
               band(0.5, 0.7, 0.68, 0.7, 0.012)),
         shade(hand, 0.7)),
    ]


def cloud(colour, cy=0.42):
    return union(circle(0.36, cy + 0.04, 0.16), circle(0.56, cy - 0.04, 0.2), circle(0.72, cy + 0.06, 0.13),
                 rect(0.22, cy + 0.04, 0.8, cy + 0.19, 0.07))


def weather(kind):
    back = {"rain": (60, 90, 140), "snowy": (120, 170, 220), "thunder": (60, 50, 90), "wind": (90, 170, 200)}[kind]
    layers = disc(back)
    grey = (225, 230, 240)
    if kind == "wind":
        return layers + [(union(minus(ring(0.62, 0.36, 0.1, 0.05), lambda x, y: y > 0.38 and x < 0.62),
                                band(0.2, 0.46, 0.64, 0.46, 0.05),
                                minus(ring(0.5, 0.64, 0.08, 0.05), lambda x, y: y < 0.62 and x < 0.5),
                                band(0.26, 0.56, 0.52, 0.56, 0.05), band(0.3, 0.36, 0.5, 0.36, 0.05)), WHITE)]
    if kind == "snowy":
        flake = union(band(0.5, 0.2, 0.5, 0.8, 0.06), band(0.24, 0.35, 0.76, 0.65, 0.06),
                      band(0.24, 0.65, 0.76, 0.35, 0.06))
        return layers + [(flake, WHITE), (circle(0.5, 0.5, 0.07), back), (ring(0.5, 0.5, 0.07, 0.03), WHITE)]
    layers += [(moved(cloud(grey, 0.38), 0, 0.02), shade(grey, 0.6)), (cloud(grey, 0.38), grey)]
    if kind == "rain":
        for x in (0.34, 0.5, 0.66):
            layers.append((band(x, 0.66, x - 0.05, 0.8, 0.04), (120, 200, 255)))
    else:
        layers += place(bolt(), 0.02, 0.2, 0.45)
    return layers


def spark():
    """White, so the particle's colour tints it."""
    return [(union(ellipse(0.5, 0.5, 0.08, 0.46), ellipse(0.5, 0.5, 0.46, 0.08)), (225, 225, 230)),
            (circle(0.5, 0.5, 0.16), WHITE)]


def stand_in():
    """What a picture shows while its own is still loading: a faint ring, nothing that reads as content."""
    return [(ring(0.5, 0.5, 0.3, 0.05), (200, 205, 220))]


def spinner():
    layers = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        k = 1.0 - i * 0.1
        layers.append((circle(0.5 + 0.34 * math.cos(a), 0.5 + 0.34 * math.sin(a), 0.1 - i * 0.006), shade(WHITE, k)))
    return layers


# ---------------------------------------------------------------- rarity panels

RARITIES = {"common": (150, 160, 180), "rare": (70, 140, 235), "epic": (170, 90, 230), "legendary": (245, 180, 50)}
PANEL_SIZE, PANEL_BORDER = 96, 30  # pixels; the corners inside the border keep their shape when stretched


def rarity_panel(colour, fill):
    return [(rect(0.0, 0.0, 1.0, 1.0, 0.2), shade(colour, 0.55)), (rect(0.04, 0.04, 0.96, 0.96, 0.17), colour),
            (rect(0.1, 0.1, 0.9, 0.9, 0.12), fill)]


# The shell's panels and buttons are tinted in code: white, with a darker rim that takes the tint as an edge.
TINTED_PANELS = ["header_bg", "footer_bg", "hub_bg", "profile_btn", "tab_highlight_bg", "loading_bar_bg",
                 "dialog_panel", "popup_panel", "tip_bg", "setting_panel", "setting_view_bg", "weather_bg", "btn_debug",
                 "debug_panel", "debug_tab_btn"]


def tinted_panel():
    return [(rect(0.0, 0.0, 1.0, 1.0, 0.2), (128, 128, 132)), (rect(0.05, 0.05, 0.95, 0.95, 0.16), (255, 255, 255))]


# ---------------------------------------------------------------- units

# Each race: the colour of its emblem and clothes, its skin, and the head drawn over them.
RACES = {
    "Human": ((70, 120, 220), (240, 200, 160), "human"),
    "Elf": ((70, 180, 100), (245, 215, 180), "elf"),
    "Goblin": ((120, 170, 50), (140, 190, 80), "goblin"),
    "Merfolk": ((40, 170, 190), (110, 200, 200), "merfolk"),
    "Demon": ((200, 50, 50), (215, 80, 70), "demon"),
    "Rockkin": ((140, 120, 100), (160, 150, 140), "rock"),
    "Icekin": ((150, 210, 245), (200, 235, 250), "ice"),
    "Tomb": ((115, 105, 140), (235, 230, 215), "skull"),
    "Zombie": ((90, 120, 70), (150, 180, 130), "zombie"),
    "Slime": ((60, 170, 90), (110, 220, 120), "slime"),
    "Monster": ((120, 90, 60), (120, 150, 70), "orc"),
    "Shadowkin": ((70, 40, 100), (40, 30, 55), "shadow"),
    "Werewolf": ((110, 90, 80), (140, 120, 105), "wolf"),
    "Ghost": ((80, 100, 150), (230, 235, 245), "ghost"),
    "Mummy": ((150, 120, 70), (225, 210, 170), "mummy"),
    "Lizardfolk": ((60, 130, 80), (110, 170, 90), "lizard"),
    "Yeti": ((100, 150, 200), (240, 245, 250), "yeti"),
}

# What sets a unit apart from the others of its race: its headgear, and what it holds (by default its
# kind's weapon, from the pawn type).
LOOKS = {
    "footman": ("helmet", None), "bowman": ("cap", None), "acolyte": ("hood", None), "spearman": ("helmet", None),
    "elf_archer": (None, None), "goblin_bomber": (None, None), "night_elf": ("mask", None),
    "merfolk_guard": ("helmet", None), "paladin": ("plume", None), "goblin_raider": (None, "axe"),
    "elf_druid": ("leaves", None), "tide_caller": (None, "trident"), "goblin_shaman": ("bones", None),
    "rock_golem": (None, None), "crossbowman": ("helmet", "crossbow"), "imp_thrower": (None, "fire"),
    "merfolk_lancer": (None, None), "elf_ranger": ("hood", None), "demon_brute": (None, "axe"),
    "ice_mage": ("wizard", None), "cannoneer": ("cap", "cannon"), "hellhound": (None, None),
    "stone_giant": ("crown", None), "archmage": ("wizard", None),
    "skeleton": (None, None), "skeleton_archer": (None, None), "zombie": (None, None), "ghoul": (None, None),
    "slime": (None, None), "big_slime": (None, None), "orc_grunt": ("helmet", None), "orc_archer": (None, None),
    "dark_mage": (None, None), "werewolf": (None, None), "ghost": (None, None), "mummy": (None, None),
    "lizard_spear": (None, None), "yeti": (None, None),
    "bone_king": ("crown", None), "slime_queen": ("crown", None), "demon_lord": ("crown", "fire"),
}

WEAPONS = {"Shields": "shield", "Archers": "bow", "Mages": "staff", "Lancer": "spear", "Warriors": "sword",
           "Assassins": "dagger", "Battery": "bomb", "Fodder": None}


def head(kind, skin, colour, unit):
    """The head of a race, centred at (0.5, 0.42) with a radius of about 0.24."""
    cx, cy, r = 0.5, 0.42, 0.24
    dark = shade(skin, 0.55)
    eyes = [(circle(0.42, cy, 0.03), DARK), (circle(0.58, cy, 0.03), DARK)]
    mouth = [(band(0.44, cy + 0.11, 0.56, cy + 0.11, 0.025), dark)]
    if kind == "human":
        beard = [(minus(ellipse(0.5, cy + 0.14, 0.2, 0.16), lambda x, y: y < cy + 0.06),
                  WHITE)] if unit == "archmage" else []
        return [(circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin)] + eyes + mouth + beard
    if kind == "elf":
        ears = union(polygon([(0.3, 0.4), (0.14, 0.26), (0.3, 0.48)]), polygon([(0.7, 0.4), (0.86, 0.26), (0.7, 0.48)]))
        return [(ears, dark), (circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (ellipse(0.42, cy, 0.03, 0.04), (40, 110, 60)), (ellipse(0.58, cy, 0.03, 0.04), (40, 110, 60))] + mouth
    if kind == "goblin":
        ears = union(polygon([(0.32, 0.38), (0.06, 0.3), (0.3, 0.5)]), polygon([(0.68, 0.38), (0.94, 0.3), (0.7, 0.5)]))
        return [(ears, dark), (ellipse(cx, cy + 0.02, r + 0.02, r - 0.02), dark),
                (ellipse(cx, cy + 0.02, r, r - 0.04), skin),
                (circle(0.41, cy, 0.045), (250, 230, 80)), (circle(0.59, cy, 0.045), (250, 230, 80)),
                (circle(0.41, cy, 0.02), DARK), (circle(0.59, cy, 0.02), DARK),
                (minus(ellipse(0.5, cy + 0.1, 0.1, 0.06), lambda x, y: y < cy + 0.1), DARK),
                (polygon([(0.45, cy + 0.1), (0.48, cy + 0.14), (0.5, cy + 0.1)]), WHITE)]
    if kind == "merfolk":
        fin = polygon([(0.38, 0.24), (0.5, 0.06), (0.62, 0.24)])
        gills = union(polygon([(0.28, 0.4), (0.18, 0.34), (0.2, 0.5)]),
                      polygon([(0.72, 0.4), (0.82, 0.34), (0.8, 0.5)]))
        return [(fin, shade(colour, 0.8)), (gills, shade(colour, 0.8)), (circle(cx, cy, r + 0.02), dark),
                (circle(cx, cy, r), skin), (circle(0.42, cy, 0.04), WHITE), (circle(0.58, cy, 0.04), WHITE),
                (circle(0.42, cy, 0.02), DARK), (circle(0.58, cy, 0.02), DARK)] + mouth
    if kind == "demon":
        horns = union(polygon([(0.34, 0.28), (0.22, 0.06), (0.44, 0.22)]),
                      polygon([(0.66, 0.28), (0.78, 0.06), (0.56, 0.22)]))
        if unit == "hellhound":
            ears = union(polygon([(0.3, 0.3), (0.28, 0.1), (0.44, 0.22)]),
                         polygon([(0.7, 0.3), (0.72, 0.1), (0.56, 0.22)]))
            return [(ears, dark), (circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                    (ellipse(0.5, cy + 0.12, 0.14, 0.1), shade(skin, 0.8)), (circle(0.5, cy + 0.06, 0.04), DARK),
                    (circle(0.41, cy - 0.04, 0.035), (255, 220, 60)), (circle(0.59, cy - 0.04, 0.035), (255, 220, 60)),
                    (polygon([(0.42, cy + 0.16), (0.45, cy + 0.24), (0.48, cy + 0.16)]), WHITE),
                    (polygon([(0.52, cy + 0.16), (0.55, cy + 0.24), (0.58, cy + 0.16)]), WHITE)]
        return [(horns, (240, 225, 200)), (circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (polygon([(0.36, cy - 0.04), (0.46, cy), (0.36, cy + 0.03)]), (255, 220, 60)),
                (polygon([(0.64, cy - 0.04), (0.54, cy), (0.64, cy + 0.03)]), (255, 220, 60)),
                (minus(ellipse(0.5, cy + 0.1, 0.1, 0.05), lambda x, y: y < cy + 0.1), DARK)]
    if kind == "rock":
        block = ngon(cx, cy, r + 0.02, 6, 0.3)
        return [(moved(block, 0.01, 0.02), shade(skin, 0.5)), (block, skin),
                (band(0.36, 0.3, 0.44, 0.36, 0.02), dark), (band(0.62, 0.5, 0.56, 0.56, 0.02), dark),
                (rect(0.37, cy - 0.03, 0.46, cy + 0.02), (255, 150, 50)),
                (rect(0.54, cy - 0.03, 0.63, cy + 0.02), (255, 150, 50)),
                (rect(0.42, cy + 0.1, 0.58, cy + 0.13), dark)]
    if kind == "ice":
        crystal = polygon([(0.5, 0.12), (0.72, 0.36), (0.66, 0.62), (0.34, 0.62), (0.28, 0.36)])
        return [(moved(crystal, 0.01, 0.02), shade(skin, 0.6)), (crystal, skin),
                (polygon([(0.5, 0.12), (0.72, 0.36), (0.5, 0.4)]), WHITE),
                (circle(0.42, cy, 0.035), (40, 90, 160)), (circle(0.58, cy, 0.035), (40, 90, 160))] + mouth
    if kind == "skull":
        return [(circle(cx, cy - 0.02, r + 0.02), dark), (circle(cx, cy - 0.02, r), skin),
                (rect(0.38, cy + 0.1, 0.62, cy + 0.22, 0.03), skin),
                (circle(0.41, cy - 0.02, 0.065), DARK), (circle(0.59, cy - 0.02, 0.065), DARK),
                (polygon([(0.5, cy + 0.04), (0.47, cy + 0.1), (0.53, cy + 0.1)]), DARK),
                (union(*[rect(0.41 + 0.05 * i, cy + 0.14, 0.43 + 0.05 * i, cy + 0.22) for i in range(4)]), dark)]
    if kind == "zombie":
        return [(circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (circle(0.41, cy - 0.01, 0.05), (250, 250, 220)), (circle(0.41, cy - 0.01, 0.02), DARK),
                (circle(0.6, cy + 0.01, 0.028), DARK),
                (band(0.42, cy + 0.13, 0.6, cy + 0.1, 0.03), (90, 40, 40)),
                (union(band(0.56, 0.22, 0.66, 0.3, 0.015), band(0.58, 0.28, 0.62, 0.24, 0.015)), (70, 60, 60))]
    if kind == "slime":
        blob = minus(union(ellipse(0.5, 0.56, 0.34, 0.3), circle(0.5, 0.34, 0.16)), lambda x, y: y > 0.8)
        return [(moved(blob, 0, 0.02), shade(skin, 0.5)), (blob, skin), (ellipse(0.38, 0.4, 0.06, 0.04), WHITE),
                (ellipse(0.43, 0.54, 0.035, 0.05), DARK), (ellipse(0.57, 0.54, 0.035, 0.05), DARK),
                (minus(ellipse(0.5, 0.64, 0.07, 0.04), lambda x, y: y < 0.64), DARK)]
    if kind == "orc":
        return [(circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (band(0.36, cy - 0.06, 0.46, cy - 0.03, 0.03), dark),
                (band(0.54, cy - 0.03, 0.64, cy - 0.06, 0.03), dark),
                (circle(0.42, cy + 0.01, 0.03), (220, 40, 40)), (circle(0.58, cy + 0.01, 0.03), (220, 40, 40)),
                (rect(0.4, cy + 0.1, 0.6, cy + 0.14, 0.02), DARK),
                (polygon([(0.4, cy + 0.12), (0.42, cy + 0.03), (0.45, cy + 0.12)]), WHITE),
                (polygon([(0.55, cy + 0.12), (0.58, cy + 0.03), (0.6, cy + 0.12)]), WHITE)]
    if kind == "shadow":
        hood = union(polygon([(0.5, 0.06), (0.78, 0.5), (0.22, 0.5)]), circle(0.5, 0.44, 0.26))
        return [(hood, colour), (ellipse(0.5, 0.46, 0.17, 0.18), skin),
                (ellipse(0.43, 0.44, 0.035, 0.02), (230, 120, 255)),
                (ellipse(0.57, 0.44, 0.035, 0.02), (230, 120, 255))]
    if kind == "wolf":
        ears = union(polygon([(0.3, 0.34), (0.3, 0.08), (0.46, 0.24)]),
                     polygon([(0.7, 0.34), (0.7, 0.08), (0.54, 0.24)]))
        return [(ears, dark), (circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (ellipse(0.5, cy + 0.12, 0.12, 0.1), (200, 185, 170)), (circle(0.5, cy + 0.06, 0.035), DARK),
                (polygon([(0.36, cy - 0.06), (0.46, cy - 0.01), (0.37, cy + 0.01)]), (255, 220, 60)),
                (polygon([(0.64, cy - 0.06), (0.54, cy - 0.01), (0.63, cy + 0.01)]), (255, 220, 60)),
                (polygon([(0.44, cy + 0.16), (0.47, cy + 0.22), (0.5, cy + 0.16)]), WHITE)]
    if kind == "ghost":
        def sheet(x, y):
            if y > 0.82 + 0.05 * math.sin(x * 28):
                return False
            return circle(0.5, 0.38, 0.26)(x, y) or (0.24 <= x <= 0.76 and 0.38 <= y)
        return [(moved(sheet, 0, 0.02), shade(skin, 0.6)), (sheet, skin),
                (ellipse(0.42, 0.38, 0.04, 0.07), DARK), (ellipse(0.58, 0.38, 0.04, 0.07), DARK),
                (ellipse(0.5, 0.54, 0.04, 0.05), DARK)]
    if kind == "mummy":
        wraps = union(*[band(0.24, 0.22 + 0.08 * i, 0.76, 0.26 + 0.08 * i - 0.08 * (i % 2), 0.018) for i in range(6)])
        return [(circle(cx, cy, r + 0.02), dark), (circle(cx, cy, r), skin),
                (minus(circle(cx, cy, r), lambda x, y: not wraps(x, y)), shade(skin, 0.8)),
                (rect(0.36, cy - 0.04, 0.64, cy + 0.03, 0.02), (60, 50, 40)), (circle(0.57, cy, 0.025), (255, 220, 80))]
    if kind == "lizard":
        return [(ellipse(0.5, 0.42, 0.22, 0.26), dark), (ellipse(0.5, 0.42, 0.2, 0.24), skin),
                (ellipse(0.5, 0.56, 0.14, 0.12), shade(skin, 0.9)),
                (polygon([(0.44, 0.1), (0.5, 0.2), (0.56, 0.1), (0.5, 0.02)]), shade(colour, 1.2)),
                (circle(0.41, 0.34, 0.045), (250, 220, 60)), (circle(0.59, 0.34, 0.045), (250, 220, 60)),
                (ellipse(0.41, 0.34, 0.012, 0.035), DARK), (ellipse(0.59, 0.34, 0.012, 0.035), DARK),
                (circle(0.46, 0.56, 0.012), DARK), (circle(0.54, 0.56, 0.012), DARK)]
    if kind == "yeti":
        return [(star(cx, cy, r + 0.07, 14, 0.82), shade(skin, 0.7)), (star(cx, cy, r + 0.05, 14, 0.82), skin),
                (ellipse(0.5, cy + 0.04, 0.15, 0.13), (120, 170, 220)),
                (circle(0.44, cy, 0.025), DARK), (circle(0.56, cy, 0.025), DARK),
                (rect(0.44, cy + 0.09, 0.56, cy + 0.12, 0.01), DARK)]
    raise ValueError(kind)


def headgear(kind, colour):
    if kind is None:
        return []
    cy = 0.42
    if kind == "helmet":
        return [(minus(circle(0.5, cy - 0.02, 0.27), lambda x, y: y > cy - 0.04), STEEL),
                (rect(0.48, cy - 0.28, 0.52, cy - 0.04), shade(STEEL, 0.7))]
    if kind == "cap":
        return [(minus(ellipse(0.5, cy - 0.08, 0.26, 0.18), lambda x, y: y > cy - 0.08), shade(colour, 0.8)),
                (rect(0.24, cy - 0.1, 0.76, cy - 0.06, 0.02), shade(colour, 0.6)),
                (polygon([(0.64, cy - 0.2), (0.82, cy - 0.34), (0.7, cy - 0.16)]), (240, 80, 60))]
    if kind == "hood":
        return [(minus(minus(circle(0.5, cy, 0.3), circle(0.5, cy + 0.04, 0.23)), lambda x, y: y > cy + 0.18),
                 shade(colour, 0.75))]
    if kind == "mask":
        return [(minus(minus(circle(0.5, cy, 0.3), circle(0.5, cy + 0.02, 0.23)), lambda x, y: y > cy + 0.2),
                 (40, 40, 60)),
                (rect(0.3, cy + 0.06, 0.7, cy + 0.2, 0.03), (40, 40, 60))]
    if kind == "plume":
        return [(minus(circle(0.5, cy - 0.02, 0.27), lambda x, y: y > cy - 0.04), GOLD),
                (polygon([(0.46, cy - 0.26), (0.5, cy - 0.44), (0.66, cy - 0.4), (0.54, cy - 0.26)]), RED)]
    if kind == "wizard":
        return [(polygon([(0.22, cy - 0.1), (0.56, cy - 0.44), (0.78, cy - 0.1)]), shade(colour, 0.7)),
                (rect(0.18, cy - 0.14, 0.82, cy - 0.08, 0.03), shade(colour, 0.5)),
                (star(0.52, cy - 0.24, 0.06), GOLD)]
    if kind == "leaves":
        return [(union(ellipse(0.3, cy - 0.2, 0.09, 0.05), ellipse(0.5, cy - 0.26, 0.05, 0.09),
                       ellipse(0.7, cy - 0.2, 0.09, 0.05),
                       rect(0.28, cy - 0.2, 0.72, cy - 0.16, 0.02)), (60, 160, 70))]
    if kind == "bones":
        return [(union(band(0.3, cy - 0.3, 0.44, cy - 0.18, 0.05), band(0.7, cy - 0.3, 0.56, cy - 0.18, 0.05),
                       circle(0.29, cy - 0.31, 0.035), circle(0.71, cy - 0.31, 0.035)), (240, 230, 210)),
                (rect(0.26, cy - 0.2, 0.74, cy - 0.14, 0.02), (160, 60, 60))]
    if kind == "crown":
        return place(crown(), 0.0, -0.34, 0.34)
    raise ValueError(kind)


def weapon(kind, colour, side=1.0):
    """Held at the lower right of a face (or mirrored with side -1)."""
    if kind is None:
        return []

    def m(shape):
        return shape if side > 0 else (lambda x, y: shape(1 - x, y))
    wood = (150, 100, 60)
    if kind == "shield":
        return [(m(shield(0.26, 0.72, 0.3, 0.36)), shade(colour, 0.5)), (m(shield(0.26, 0.71, 0.25, 0.31)), colour),
                (m(union(rect(0.245, 0.58, 0.275, 0.84), rect(0.16, 0.64, 0.36, 0.67))), GOLD)]
    if kind == "bow":
        return [(m(minus(ring(0.62, 0.62, 0.26, 0.05), lambda x, y: x < 0.72)), wood),
                (m(band(0.78, 0.42, 0.78, 0.82, 0.015)), WHITE)]
    if kind == "crossbow":
        return [(m(band(0.62, 0.72, 0.9, 0.72, 0.05)), wood),
                (m(minus(ring(0.8, 0.8, 0.16, 0.04), lambda x, y: y > 0.72)), STEEL)]
    if kind == "staff":
        return [(m(band(0.8, 0.32, 0.8, 0.94, 0.045)), wood), (m(circle(0.8, 0.28, 0.08)), shade(colour, 1.4)),
                (m(circle(0.78, 0.26, 0.03)), WHITE)]
    if kind == "spear":
        return [(m(band(0.62, 0.92, 0.86, 0.26, 0.04)), wood),
                (m(polygon([(0.84, 0.3), (0.92, 0.08), (0.93, 0.34)])), STEEL)]
    if kind == "trident":
        return [(m(band(0.8, 0.94, 0.8, 0.3, 0.04)), GOLD_DARK),
                (m(union(band(0.7, 0.36, 0.9, 0.36, 0.035), band(0.7, 0.36, 0.7, 0.2, 0.035),
                         band(0.9, 0.36, 0.9, 0.2, 0.035),
                         band(0.8, 0.36, 0.8, 0.14, 0.035))), GOLD)]
    if kind == "sword":
        return [(m(band(0.66, 0.9, 0.88, 0.4, 0.06)), STEEL), (m(band(0.62, 0.74, 0.76, 0.84, 0.04)), GOLD_DARK),
                (m(band(0.6, 0.94, 0.66, 0.86, 0.05)), wood)]
    if kind == "axe":
        return [(m(band(0.66, 0.94, 0.82, 0.4, 0.04)), wood),
                (m(polygon([(0.78, 0.4), (0.96, 0.36), (0.96, 0.6), (0.8, 0.52)])), STEEL)]
    if kind == "dagger":
        return [(m(polygon([(0.74, 0.86), (0.9, 0.5), (0.8, 0.86)])), STEEL),
                (m(band(0.7, 0.86, 0.84, 0.86, 0.04)), GOLD_DARK)]
    if kind == "bomb":
        return [(m(circle(0.76, 0.76, 0.15)), (40, 40, 50)), (m(circle(0.72, 0.71, 0.04)), (120, 120, 140)),
                (m(band(0.84, 0.64, 0.9, 0.54, 0.025)), (200, 170, 120)),
                (m(star(0.91, 0.52, 0.06, 6, 0.5)), (255, 170, 40))]
    if kind == "cannon":
        return [(m(band(0.6, 0.8, 0.92, 0.66, 0.14)), (60, 60, 70)), (m(circle(0.66, 0.86, 0.08)), wood),
                (m(circle(0.92, 0.66, 0.05)), DARK)]
    if kind == "fire":
        flame = union(ellipse(0.8, 0.74, 0.11, 0.12), polygon([(0.69, 0.72), (0.8, 0.44), (0.91, 0.72)]))
        return [(m(flame), (245, 120, 30)), (m(moved(flame, 0.0, 0.04, 0.55, 0.8, 0.74)), (255, 220, 80))]
    raise ValueError(kind)


def unit_face(row):
    colour, skin, kind = RACES[row["race"]]
    name = row["unitName"]
    hat, held = LOOKS.get(name, (None, None))
    held = held or WEAPONS.get(row["pawnType"])
    if kind == "slime" and held == "shield":  # a blob has no hands for one
        held = None
    return colour, head(kind, skin, colour, name) + headgear(hat, colour) + weapon(held, colour)


def unit_icon(row):
    colour, face = unit_face(row)
    layers = disc(colour)
    if row["unitType"] == "Boss":
        layers = [(circle(0.5, 0.5, 0.48), GOLD)] + layers[1:]
    return layers + place(face, 0, 0.04, 0.92)


# The rim a card's icon wears at each stage: the race's own, then silver, gold, and gold with a star.
STAGE_RIMS = {1: None, 2: SILVER, 3: GOLD, 4: GOLD}


def staged_icon(row, stage):
    """A player unit's icon at a stage (the card pages and the formation grid): the unit's icon whose rim
    shows how far it has evolved."""
    colour, face = unit_face(row)
    layers = disc(colour, STAGE_RIMS[stage])
    if stage >= 3:
        layers.append((ring(0.5, 0.5, 0.48, 0.04), shade(GOLD, 0.7)))
    layers += place(face, 0, 0.04, 0.92)
    if stage == 4:
        layers += [(star(0.5, 0.1, 0.1), shade(GOLD, 0.6)), (star(0.5, 0.1, 0.08), GOLD)]
    return layers


def pawn(row, stage, boss):
    """The body on the battlefield: shoulders in the race's colour under the face; the chest shows the stage (a
    chevron per stage above the first, a gold star on the boss)."""
    colour, face = unit_face(row)
    if row["race"] in ("Slime", "Ghost"):  # a blob or a sheet is its own body: the marks go below it
        if boss:
            return place(face, 0, -0.04, 0.9) + [(star(0.5, 0.9, 0.07), GOLD)]
        return place(face, 0, -0.04, 0.9) + [(star(0.3 + 0.13 * i, 0.92, 0.04), GOLD) for i in range(stage - 1)]
    body = minus(ellipse(0.5, 0.9, 0.3, 0.26), lambda x, y: y > 0.96)
    layers = [(moved(body, 0, 0.02), shade(colour, 0.5)), (body, colour)]
    if boss:
        layers.append((star(0.5, 0.84, 0.09), GOLD))
    for i in range(0 if boss else stage - 1):
        y = 0.8 + 0.06 * i
        layers.append((union(band(0.42, y - 0.03, 0.5, y, 0.03), band(0.5, y, 0.58, y - 0.03, 0.03)), GOLD))
    return layers + place(face, 0, -0.06, 0.9)


def body_address(row, stage, boss):
    return row["unitName"] + ("_B" if boss else "_%d" % stage)


# ---------------------------------------------------------------- the list


def pictures(root):
    out = []

    def add(folder, name, size, layers):
        out.append((os.path.join(folder, name + ".png"), size, size, layers))

    ui = "ui/icons"
    add(ui, "icon_coin", 128, coin())
    add(ui, "icon_gem", 128, gem())
    for i in range(1, 7):
        add(ui, "icon_gems_%d" % i, 128, gems(i))
    add(ui, "icon_tab_shop", 128, tab_shop())
    add(ui, "icon_tab_talent", 128, tab_talent())
    add(ui, "icon_tab_lobby", 128, tab_lobby())
    add(ui, "icon_tab_card", 128, tab_card())
    add(ui, "icon_tab_leaderboard", 128, tab_leaderboard())
    add(ui, "icon_chest", 192, chest(*CHESTS[1]))
    for level, look in CHESTS.items():
        add(ui, "icon_chest_level%d" % level, 192, chest(*look))
    add(ui, "icon_item_coin", 128, coin())
    add(ui, "icon_item_gem", 128, gem())
    add(ui, "icon_item_energy", 128, energy())
    add(ui, "icon_item_trophy", 128, trophy())
    add(ui, "icon_item_ticket_ad", 128, ticket())
    add(ui, "icon_item_coin_free", 128, coin_stack(3) + place(gift(), 0.22, -0.24, 0.42))
    add(ui, "icon_item_coin_ad", 128, place(coin(), -0.06, -0.06, 0.86) + play_badge())
    add(ui, "icon_item_gem_ad", 128, place(gem(), -0.06, -0.06, 0.9) + play_badge())
    add(ui, "icon_item_coin_small", 128, pouch())
    add(ui, "icon_item_coin_large", 128, place(coin_stack(2), -0.22, 0.04, 0.8) + place(coin_stack(4), 0.14, 0.0, 0.9))
    add(ui, "icon_gift", 128, gift())
    add(ui, "icon_ad", 128, video())
    add(ui, "icon_offer_piggy_bank", 128, piggy())
    add(ui, "icon_pack_remove_ads", 128, no_ads())
    add(ui, "icon_pack_game_speed", 128, speed())
    add(ui, "icon_pass_season_1", 128, season_pass(1))
    add(ui, "icon_pass_season_2", 128, season_pass(2))
    for name, layers in (("coin", coin()), ("gem", gem()), ("chest", chest(*CHESTS[3])), ("energy", energy()),
                         ("trophy", trophy()), ("ticket", ticket()), ("star", big_star()), ("crown", crown())):
        add(ui, "icon_afk_" + name, 128, layers)
    add(ui, "icon_thumb_up", 160, thumb((70, 170, 90)))
    add(ui, "icon_thumb_down", 160, [(flipped(s), c) for s, c in thumb((210, 80, 70))])
    for kind in ("rain", "snowy", "thunder", "wind"):
        add(ui, "weather_" + kind, 128, weather(kind))
    add(ui, "icon_weather_rain", 128, weather("rain"))
    add(ui, "loading_spinner", 96, spinner())
    add(ui, "ui_placeholder", 64, stand_in())
    for name in TINTED_PANELS:
        add("ui/panels", name, PANEL_SIZE, tinted_panel())
    for name, colour in RARITIES.items():
        # the reward slot holds an icon: a dark inside; the unlock card holds a big one on a deeper tone
        add("ui/panels", "reward_frame_" + name, PANEL_SIZE, rarity_panel(colour, shade(colour, 0.3)))
        add("ui/panels", "unlock_bg_" + name, PANEL_SIZE, rarity_panel(shade(colour, 1.15), shade(colour, 0.5)))

    with open(os.path.join(root, "data", "tables", "Unit.csv"), newline="") as f:
        units = list(csv.DictReader(f))
    bodies = set()
    for row in units:
        add("ui/units", "icon_" + row["unitName"], 192, unit_icon(row))
        if row["unitType"] == "My":
            for stage in range(1, 5):
                add("ui/units", "icon_%s_%d" % (row["unitName"], stage), 192, staged_icon(row, stage))
        for stage, boss in [(1, False), (2, False), (3, False), (4, False)] + [(4, True)] * (row["unitType"] == "Boss"):
            address = body_address(row, stage, boss)
            if address not in bodies:
                bodies.add(address)
                add("pawns", address, 128, pawn(row, stage, boss))

    add("fx", "vfx_spark", 32, spark())
    add("fx", "ui_vfx_coin", 64, coin())
    return out


JOBS = []


def draw(index):
    path, width, height, layers = JOBS[index]
    pixels = render(width, height, layers)
    if os.path.basename(path) == "ui_placeholder.png":  # faint: it only holds the place
        row = 1 + 4 * width
        faint = bytearray(pixels)
        for i in range(len(faint)):
            if i % row and (i % row - 1) % 4 == 3:
                faint[i] = faint[i] * 2 // 5
        pixels = bytes(faint)
    return path, png(width, height, pixels)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "assets"))
    args = parser.parse_args()
    JOBS[:] = pictures(ROOT)  # the workers are forked with it: shapes are closures, which do not pickle
    with multiprocessing.get_context("fork").Pool(min(8, os.cpu_count() or 1)) as pool:
        for rel, data in pool.imap(draw, range(len(JOBS))):
            path = os.path.join(args.out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print(path)
            if rel.startswith("ui/panels/"):  # stretched as nine slices
                with open(path[:-4] + ".sprite.json", "w") as f:
                    f.write('{"border": [%d, %d, %d, %d]}\n' % ((PANEL_BORDER,) * 4))


if __name__ == "__main__":
    main()
