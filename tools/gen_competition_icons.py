#!/usr/bin/env python3
"""Makes the icons of the profile, the ranks and the leaderboard: the 6 avatars, the 23 flags, the 9 rank
badges, the 3 podium medals, the trophy and the lock.

RGBA PNG written to assets/ui/competition/, named as the game asks for them ("icon_" + the avatar, flag or
rank icon name). Each picture is a stack of simple shapes (painted back to front, edges smoothed by
supersampling); the output is the same on every run, so the committed files only change when this script
does.

    python3 tools/gen_competition_icons.py            # writes assets/ui/competition/*.png
    python3 tools/gen_competition_icons.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import struct
import zlib

SAMPLES = 3  # per axis

# ---------------------------------------------------------------- shapes (coordinates 0..1, y down)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + r - x, 0, x - (x1 - r))
        dy = max(y0 + r - y, 0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def star(cx, cy, r, points=5, inner=0.42):
    corners = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        d = r if i % 2 == 0 else r * inner
        corners.append((cx + d * math.cos(a), cy + d * math.sin(a)))
    return polygon(corners)


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def band(ax, ay, bx, by, width):
    """A straight stroke from a to b."""
    def inside(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (ax + t * vx), y - (ay + t * vy)) <= width / 2
    return inside


def shield(cx, cy, w, h):
    """A heater shield: straight top, sides curving to a point."""
    def inside(x, y):
        u, v = (x - cx) / w + 0.5, (y - cy) / h + 0.5
        if v < 0 or v > 1 or u < 0 or u > 1:
            return False
        if v < 0.45:
            return True
        t = (v - 0.45) / 0.55
        return abs(u - 0.5) <= 0.5 * math.sqrt(max(0.0, 1 - t * t))
    return inside


def shade(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


# ---------------------------------------------------------------- pictures


def render(width, height, layers):
    """`layers`: (shape, colour) back to front; where no shape covers a sample it stays see-through."""
    n = SAMPLES * SAMPLES
    rows = []
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
                            break
            row += bytes((r // a, g // a, b // a, 255 * a // n)) if a else bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


SKIN = (240, 200, 160)
DARK = (30, 30, 40)
WHITE = (245, 245, 250)


def avatar(background, body, headgear):
    layers = [
        (rect(0.02, 0.02, 0.98, 0.98, 0.16), shade(background, 0.7)),
        (rect(0.06, 0.06, 0.94, 0.94, 0.13), background),
        (minus(ellipse(0.5, 1.02, 0.36, 0.3), lambda x, y: y > 0.94), body),
        (circle(0.5, 0.47, 0.21), SKIN),
        (circle(0.42, 0.47, 0.028), DARK),
        (circle(0.58, 0.47, 0.028), DARK),
        (band(0.44, 0.57, 0.56, 0.57, 0.025), shade(SKIN, 0.7)),
    ]
    return layers + headgear


AVATARS = {
    # a knight's helmet
    "avatar_01": avatar((70, 110, 200), (60, 70, 90), [
        (minus(circle(0.5, 0.42, 0.24), lambda x, y: y > 0.4), (170, 180, 195)),
        (band(0.5, 0.14, 0.5, 0.3, 0.05), (220, 60, 60)),
    ]),
    # a green hood
    "avatar_02": avatar((60, 150, 90), (40, 110, 60), [
        (minus(minus(circle(0.5, 0.45, 0.27), circle(0.5, 0.5, 0.2)), lambda x, y: y > 0.62), (40, 110, 60)),
    ]),
    # a crown
    "avatar_03": avatar((150, 70, 170), (110, 40, 130), [
        (polygon([(0.31, 0.3), (0.35, 0.14), (0.42, 0.24), (0.5, 0.1), (0.58, 0.24), (0.65, 0.14), (0.69, 0.3)]),
         (250, 200, 60)),
    ]),
    # horns
    "avatar_04": avatar((200, 80, 60), (120, 50, 40), [
        (polygon([(0.33, 0.36), (0.2, 0.12), (0.4, 0.3)]), (235, 225, 200)),
        (polygon([(0.67, 0.36), (0.8, 0.12), (0.6, 0.3)]), (235, 225, 200)),
        (minus(circle(0.5, 0.44, 0.22), lambda x, y: y > 0.36), (110, 70, 40)),
    ]),
    # a wizard's hat
    "avatar_05": avatar((40, 60, 120), (60, 50, 140), [
        (polygon([(0.26, 0.33), (0.5, 0.02), (0.74, 0.33)]), (70, 60, 160)),
        (star(0.5, 0.22, 0.05), (250, 220, 90)),
    ]),
    # a masked rogue
    "avatar_06": avatar((90, 90, 100), (50, 50, 60), [
        (rect(0.3, 0.42, 0.7, 0.52, 0.04), DARK),
        (circle(0.42, 0.47, 0.025), WHITE),
        (circle(0.58, 0.47, 0.025), WHITE),
        (minus(circle(0.5, 0.45, 0.23), lambda x, y: y > 0.34), (60, 40, 30)),
    ]),
}


def flag(stripes, emblem, emblem_colour, vertical=False):
    """A flag with rounded corners: stripes (top to bottom, or left to right) and one emblem."""
    n = len(stripes)
    layers = [(rect(0.0, 0.0, 1.0, 1.0, 0.06), shade(stripes[0], 0.6))]
    for i, colour in enumerate(stripes):
        if vertical:
            layers.append((rect(0.03 + 0.94 * i / n, 0.04, 0.03 + 0.94 * (i + 1) / n, 0.96, 0.04), colour))
        else:
            layers.append((rect(0.03, 0.04 + 0.92 * i / n, 0.97, 0.04 + 0.92 * (i + 1) / n, 0.04), colour))
    if emblem:
        layers.append((emblem, emblem_colour))
    return layers


# Flags are 3:2; emblem shapes are drawn in a square of the flag's height around (0.5, 0.5).
def sq(shape_maker, *args):
    """A shape given in a square's coordinates, mapped onto the 3:2 flag's centre."""
    shape = shape_maker(*args)
    return lambda x, y: shape((x - 0.5) * 1.5 + 0.5, y)


BLUE, NAVY, RED, GOLD, GREEN, SKY = (40, 90, 180), (20, 30, 80), (190, 40, 50), (240, 190, 50), (50, 140, 70), (120, 190, 240)
PURPLE, ORANGE, GREY, BROWN, TEAL = (110, 50, 150), (240, 120, 30), (120, 125, 140), (120, 80, 50), (30, 140, 140)

FLAGS = {
    "flag_sun": flag([SKY, BLUE], sq(star, 0.5, 0.5, 0.3, 12, 0.7), GOLD),
    "flag_moon": flag([NAVY], sq(lambda: minus(circle(0.5, 0.5, 0.3), circle(0.62, 0.42, 0.26))), WHITE),
    "flag_star": flag([RED], sq(star, 0.5, 0.52, 0.32), GOLD),
    "flag_wave": flag([WHITE, BLUE, WHITE, BLUE], None, None),
    "flag_leaf": flag([GREEN, WHITE, GREEN], sq(lambda: polygon([(0.5, 0.3), (0.65, 0.5), (0.5, 0.7), (0.35, 0.5)])),
                      GREEN),
    "flag_flame": flag([(120, 20, 20)], sq(lambda: union(ellipse(0.5, 0.6, 0.18, 0.2),
                                                          polygon([(0.33, 0.58), (0.5, 0.15), (0.67, 0.58)]))),
                       ORANGE),
    "flag_frost": flag([SKY], sq(lambda: union(band(0.5, 0.2, 0.5, 0.8, 0.07), band(0.24, 0.35, 0.76, 0.65, 0.07),
                                               band(0.24, 0.65, 0.76, 0.35, 0.07))), WHITE),
    "flag_storm": flag([GREY], sq(lambda: polygon([(0.55, 0.12), (0.34, 0.55), (0.5, 0.55), (0.42, 0.88),
                                                   (0.68, 0.42), (0.52, 0.42), (0.62, 0.12)])), GOLD),
    "flag_rose": flag([GREEN], sq(circle, 0.5, 0.5, 0.26), (230, 80, 130)),
    "flag_crown": flag([PURPLE], sq(lambda: polygon([(0.25, 0.7), (0.25, 0.32), (0.38, 0.5), (0.5, 0.28),
                                                     (0.62, 0.5), (0.75, 0.32), (0.75, 0.7)])), GOLD),
    "flag_tower": flag([(70, 90, 120)], sq(lambda: union(rect(0.38, 0.35, 0.62, 0.82), rect(0.34, 0.22, 0.42, 0.36),
                                                         rect(0.46, 0.22, 0.54, 0.36), rect(0.58, 0.22, 0.66, 0.36))),
                       (200, 200, 210)),
    "flag_dragon": flag([(20, 80, 40), GOLD], sq(lambda: polygon([(0.2, 0.7), (0.5, 0.2), (0.8, 0.7), (0.5, 0.55)])),
                        RED),
    "flag_wolf": flag([(60, 70, 90)], sq(lambda: polygon([(0.3, 0.3), (0.4, 0.45), (0.6, 0.45), (0.7, 0.3),
                                                          (0.68, 0.6), (0.5, 0.8), (0.32, 0.6)])), (200, 205, 215)),
    "flag_eagle": flag([BROWN], sq(lambda: polygon([(0.15, 0.35), (0.5, 0.6), (0.85, 0.35), (0.5, 0.8)])), GOLD),
    "flag_lion": flag([GOLD], sq(lambda: union(star(0.5, 0.5, 0.32, 10, 0.75))), ORANGE),
    "flag_bear": flag([BROWN, (80, 50, 30)], sq(lambda: union(circle(0.5, 0.55, 0.22), circle(0.33, 0.33, 0.09),
                                                              circle(0.67, 0.33, 0.09))), (60, 35, 20)),
    "flag_oak": flag([WHITE], sq(lambda: union(circle(0.5, 0.4, 0.22), rect(0.46, 0.5, 0.54, 0.82))), GREEN),
    "flag_river": flag([GREEN], lambda x, y: abs((y - 0.5) - (x - 0.5) * 0.6) < 0.14, SKY),
    "flag_peak": flag([SKY], lambda x, y: y > 0.92 - 1.4 * (0.5 - abs(x - 0.5)) and y < 0.96, WHITE),
    "flag_sword": flag([RED, NAVY], sq(lambda: union(band(0.5, 0.16, 0.5, 0.72, 0.09), band(0.36, 0.68, 0.64, 0.68, 0.07),
                                                     band(0.5, 0.68, 0.5, 0.86, 0.06))), (220, 225, 235), vertical=True),
    "flag_shield": flag([TEAL], sq(shield, 0.5, 0.5, 0.5, 0.65), GOLD),
    "flag_anchor": flag([NAVY, WHITE], sq(lambda: union(ring(0.5, 0.24, 0.08, 0.04), band(0.5, 0.3, 0.5, 0.8, 0.07),
                                                        band(0.32, 0.42, 0.68, 0.42, 0.06),
                                                        minus(ring(0.5, 0.55, 0.27, 0.06), lambda x, y: y < 0.6))),
                        RED),
    "flag_world": flag([BLUE], union(sq(lambda: minus(circle(0.5, 0.5, 0.34), circle(0.5, 0.5, 0.3))),
                                     sq(band, 0.5, 0.18, 0.5, 0.82, 0.04), sq(band, 0.18, 0.5, 0.82, 0.5, 0.04),
                                     sq(lambda: minus(ellipse(0.5, 0.5, 0.16, 0.34), ellipse(0.5, 0.5, 0.12, 0.31)))),
                       WHITE),
}

# The nine ranks: the badge colours and how many chevrons and stars each carries.
RANKS = [
    ("Wood", (140, 95, 55)), ("Stone", (130, 135, 145)), ("Bronze", (190, 120, 60)),
    ("Silver", (200, 205, 215)), ("Gold", (240, 190, 60)), ("Platinum", (120, 210, 200)),
    ("Diamond", (110, 180, 250)), ("Master", (170, 90, 220)), ("Legend", (230, 70, 60)),
]


def rank_badge(index, colour):
    rim = shade(colour, 0.55)
    layers = [
        (shield(0.5, 0.52, 0.78, 0.88), rim),
        (shield(0.5, 0.52, 0.66, 0.76), colour),
        (shield(0.5, 0.47, 0.5, 0.5), shade(colour, 1.2)),
    ]
    chevrons = index % 3 + 1
    for i in range(chevrons):
        y = 0.56 + 0.1 * i
        layers.append((union(band(0.32, y - 0.08, 0.5, y, 0.06), band(0.5, y, 0.68, y - 0.08, 0.06)), rim))
    stars = index // 3
    for i in range(stars):
        x = 0.5 + (i - (stars - 1) / 2) * 0.16
        layers.append((star(x, 0.3, 0.07), WHITE))
    if index == 8:
        layers.append((polygon([(0.32, 0.12), (0.38, 0.02), (0.44, 0.1), (0.5, 0.0), (0.56, 0.1), (0.62, 0.02),
                                (0.68, 0.12)]), (250, 210, 70)))
    return layers


MEDALS = {"icon_top_1": (245, 195, 50), "icon_top_2": (200, 205, 215), "icon_top_3": (200, 125, 60)}


def medal(colour):
    return [
        (polygon([(0.3, 0.0), (0.45, 0.0), (0.55, 0.4), (0.4, 0.4)]), (200, 50, 60)),
        (polygon([(0.55, 0.0), (0.7, 0.0), (0.6, 0.4), (0.45, 0.4)]), (60, 90, 200)),
        (circle(0.5, 0.62, 0.36), shade(colour, 0.65)),
        (circle(0.5, 0.62, 0.3), colour),
        (ring(0.5, 0.62, 0.25, 0.025), shade(colour, 1.25)),
    ]


def trophy():
    gold, dark = (245, 195, 50), (190, 140, 30)
    cup = minus(ellipse(0.5, 0.22, 0.3, 0.42), lambda x, y: y < 0.14)
    return [
        (ring(0.2, 0.35, 0.13, 0.05), dark),
        (ring(0.8, 0.35, 0.13, 0.05), dark),
        (cup, gold),
        (rect(0.45, 0.6, 0.55, 0.78), dark),
        (rect(0.28, 0.78, 0.72, 0.92, 0.03), gold),
        (star(0.5, 0.36, 0.1), (255, 240, 170)),
    ]


def lock():
    body, shackle = (230, 190, 70), (190, 195, 205)
    return [
        (minus(ring(0.5, 0.4, 0.22, 0.07), lambda x, y: y > 0.45), shackle),
        (rect(0.22, 0.42, 0.78, 0.9, 0.06), body),
        (circle(0.5, 0.6, 0.06), DARK),
        (rect(0.47, 0.6, 0.53, 0.76), DARK),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "competition"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    pictures = []
    for name, layers in AVATARS.items():
        pictures.append(("icon_" + name, 192, 192, layers))
    for name, layers in FLAGS.items():
        pictures.append(("icon_" + name, 150, 100, layers))
    for index, (name, colour) in enumerate(RANKS):
        pictures.append(("icon_rank_%d_%s" % (index + 1, name), 256, 256, rank_badge(index, colour)))
    for name, colour in MEDALS.items():
        pictures.append((name, 128, 128, medal(colour)))
    pictures.append(("icon_trophy", 128, 128, trophy()))
    pictures.append(("icon_lock", 128, 128, lock()))

    for name, width, height, layers in pictures:
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, render(width, height, layers)))
        print(path)


if __name__ == "__main__":
    main()
