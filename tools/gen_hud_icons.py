#!/usr/bin/env python3
"""Makes the pictures of the battle HUD and its pieces: the pawns' emoji (emoji_0 to emoji_7), the execute
gauge's three pack pictures (pack_small, pack_medium, pack_large), the critical-hit mark (hud_crit), the
flag at each end of the room track (hud_track_flag, white: the track tints it) and the clock of the
card-choice time (hud_time), and the pause and speed buttons' pictures (hud_pause, hud_speed). The door bubbles show the battle screen's room icons.

RGBA PNG written to assets/ui/battle/hud/, painted with the card icons' shapes (tools/gen_card_icons.py); the
output is the same on every run.

    python3 tools/gen_hud_icons.py            # writes assets/ui/battle/hud/*.png
    python3 tools/gen_hud_icons.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_card_icons import band, circle, ellipse, minus, png, polygon, rect, render, shade, union  # noqa: E402

YELLOW = (255, 208, 70)
DARK = (70, 40, 30)
WHITE = (245, 245, 250)
RED = (225, 70, 60)
BLUE = (90, 170, 255)


def arc(cx, cy, r, width, a0, a1):
    """A ring piece from angle a0 to a1 (degrees, 0 to the right, counter-clockwise on screen)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= a <= a1 if a0 <= a1 else (a >= a0 or a <= a1)
    return inside


def heart(cx, cy, s):
    return union(circle(cx - 0.5 * s, cy - 0.3 * s, 0.55 * s), circle(cx + 0.5 * s, cy - 0.3 * s, 0.55 * s),
                 polygon([(cx - 1.02 * s, cy - 0.1 * s), (cx + 1.02 * s, cy - 0.1 * s), (cx, cy + 1.1 * s)]))


def face(features):
    return [(circle(0.5, 0.5, 0.47), shade(YELLOW, 0.7)), (circle(0.5, 0.5, 0.43), YELLOW)] + features


EYES = [(circle(0.36, 0.4, 0.05), DARK), (circle(0.64, 0.4, 0.05), DARK)]
SMILE = (arc(0.5, 0.52, 0.2, 0.05, 200, 340), DARK)
FROWN = (arc(0.5, 0.78, 0.18, 0.05, 30, 150), DARK)
EMOJI = {
    0: face(EYES + [SMILE]),  # happy
    1: face([(arc(0.36, 0.44, 0.07, 0.04, 20, 160), DARK), (arc(0.64, 0.44, 0.07, 0.04, 20, 160), DARK),
             (minus(circle(0.5, 0.6, 0.17), rect(0, 0, 1, 0.6)), DARK), (ellipse(0.2, 0.55, 0.05, 0.09), BLUE),
             (ellipse(0.8, 0.55, 0.05, 0.09), BLUE)]),  # crying with laughter
    2: face([(heart(0.35, 0.4, 0.08), RED), (heart(0.65, 0.4, 0.08), RED), SMILE]),  # love
    3: face([(circle(0.36, 0.4, 0.05), DARK), (band(0.58, 0.4, 0.7, 0.4, 0.04), DARK), SMILE,
             (ellipse(0.56, 0.72, 0.07, 0.08), RED)]),  # playful
    4: face([(circle(0.36, 0.4, 0.06), DARK), (circle(0.64, 0.4, 0.06), DARK),
             (ellipse(0.5, 0.68, 0.08, 0.1), DARK)]),  # oh no
    5: face(EYES + [(band(0.26, 0.28, 0.42, 0.34, 0.04), DARK), (band(0.58, 0.34, 0.74, 0.28, 0.04), DARK),
                    FROWN]),  # angry
    6: face([(band(0.3, 0.36, 0.42, 0.42, 0.04), DARK), (band(0.3, 0.48, 0.42, 0.42, 0.04), DARK),
             (band(0.7, 0.36, 0.58, 0.42, 0.04), DARK), (band(0.7, 0.48, 0.58, 0.42, 0.04), DARK),
             FROWN, (ellipse(0.8, 0.3, 0.05, 0.08), BLUE)]),  # hurt
    7: face([(circle(0.36, 0.4, 0.07), WHITE), (circle(0.64, 0.4, 0.07), WHITE), (circle(0.36, 0.35, 0.035), DARK),
             (circle(0.64, 0.35, 0.035), DARK), (band(0.38, 0.68, 0.62, 0.68, 0.04), DARK)]),  # eye-roll
}


def star(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def card(x, y, colour):
    return [(rect(x, y, x + 0.36, y + 0.5), shade(colour, 0.5)), (rect(x + 0.02, y + 0.02, x + 0.34, y + 0.48), colour),
            (star(x + 0.18, y + 0.25, 0.1, 0.045), (255, 230, 120))]


PACKS = {
    "pack_small": card(0.32, 0.25, (70, 130, 220)),
    "pack_medium": card(0.22, 0.3, (120, 80, 200)) + card(0.42, 0.2, (70, 130, 220)),
    "pack_large": card(0.14, 0.32, (200, 90, 60)) + card(0.32, 0.25, (120, 80, 200)) + card(0.5, 0.18, (70, 130, 220)),
}

CRIT = [(star(0.5, 0.5, 0.48, 0.3, n=8), (255, 150, 40)), (star(0.5, 0.5, 0.38, 0.24, n=8), (255, 220, 90))]
# A diamond with a soft rim, white so that the track's colours tint it (its start amber, its boss red).
TRACK_FLAG = [(polygon([(0.5, 0.02), (0.98, 0.5), (0.5, 0.98), (0.02, 0.5)]), (170, 170, 180)),
              (polygon([(0.5, 0.12), (0.88, 0.5), (0.5, 0.88), (0.12, 0.5)]), WHITE)]

# A clock face with its hands at ten past ten, and the knob on top.
CLOCK = [(rect(0.44, 0.02, 0.56, 0.12), shade(BLUE, 0.6)), (circle(0.5, 0.55, 0.43), shade(BLUE, 0.55)),
         (circle(0.5, 0.55, 0.36), WHITE)] + \
        [(circle(0.5 + 0.29 * math.cos(math.radians(a)), 0.55 - 0.29 * math.sin(math.radians(a)), 0.03), DARK)
         for a in range(0, 360, 90)] + \
        [(band(0.5, 0.55, 0.5, 0.3, 0.06), DARK), (band(0.5, 0.55, 0.68, 0.47, 0.06), DARK),
         (circle(0.5, 0.55, 0.05), RED)]

# Two upright bars on a round plate.
PAUSE = [(circle(0.5, 0.5, 0.47), shade(BLUE, 0.55)), (circle(0.5, 0.5, 0.4), WHITE),
         (rect(0.33, 0.28, 0.45, 0.72), DARK), (rect(0.55, 0.28, 0.67, 0.72), DARK)]

# Two arrow heads pointing right: fast forward.
SPEED = [(polygon([(0.06, 0.18), (0.5, 0.5), (0.06, 0.82)]), YELLOW),
         (polygon([(0.48, 0.18), (0.94, 0.5), (0.48, 0.82)]), YELLOW),
         (polygon([(0.14, 0.33), (0.35, 0.5), (0.14, 0.67)]), shade(YELLOW, 0.8)),
         (polygon([(0.56, 0.33), (0.77, 0.5), (0.56, 0.67)]), shade(YELLOW, 0.8))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "battle", "hud"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pictures = {f"emoji_{i}": layers for i, layers in EMOJI.items()}
    pictures.update(PACKS)
    pictures["hud_crit"] = CRIT
    pictures["hud_track_flag"] = TRACK_FLAG
    pictures["hud_time"] = CLOCK
    pictures["hud_pause"] = PAUSE
    pictures["hud_speed"] = SPEED
    for name, layers in pictures.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png(render(layers)))
        print(name)


if __name__ == "__main__":
    main()
