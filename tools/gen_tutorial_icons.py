#!/usr/bin/env python3
"""Makes the pictures of the tutorial's pointing hand: the hand pointing down with its index finger
("tut_hand"), the same hand a little wider for the drag ("tut_hand_drag") and the ring of a tap
("tut_tap_ring"). The hand comes from above, so it stays on screen over the cards and the footer at the
bottom of the screen.

RGBA PNG written to assets/ui/tutorial/. The fingertip of both hands is at 35 % of the width on the bottom
edge, which is where the game places the picture's pivot. The shapes and the painter are those of
gen_competition_icons.py; the output is the same on every run.

    python3 tools/gen_tutorial_icons.py            # writes assets/ui/tutorial/*.png
    python3 tools/gen_tutorial_icons.py --out DIR  # somewhere else
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_competition_icons import circle, ellipse, png, rect, render, ring, union  # noqa: E402

OUTLINE = (40, 36, 48)
GLOVE = (250, 250, 252)
SHADOW = (205, 210, 222)
CUFF = (232, 170, 50)


def hand(spread):
    """An index finger up from a fist; `spread` widens the fist to the right (the drag hand leans into it)."""
    finger = rect(0.26, 0.02, 0.44, 0.62, 0.09)
    fist = rect(0.20, 0.40, 0.80 + spread, 0.86, 0.14)
    knuckles = union(circle(0.53, 0.46, 0.09), circle(0.66 + spread / 2, 0.49, 0.085), circle(0.77 + spread, 0.53, 0.07))
    thumb = ellipse(0.17, 0.58, 0.10, 0.16)
    cuff = rect(0.26, 0.82, 0.78 + spread, 0.99, 0.04)
    grow = 0.025

    def outline(x, y):
        return any(shape(x + dx, y + dy) for shape in (finger, fist, knuckles, thumb, cuff)
                   for dx, dy in ((grow, 0), (-grow, 0), (0, grow), (0, -grow)))

    layers = [
        (outline, OUTLINE),
        (union(fist, knuckles, thumb), GLOVE),
        (rect(0.30, 0.70, 0.76 + spread, 0.84, 0.06), SHADOW),
        (finger, GLOVE),
        (rect(0.36, 0.10, 0.42, 0.56, 0.03), SHADOW),
        (cuff, CUFF),
    ]
    # Drawn finger up, shown finger down.
    return [(lambda x, y, shape=shape: shape(x, 1 - y), colour) for shape, colour in layers]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui", "tutorial"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    pictures = [
        ("tut_hand", 160, 200, hand(0.0)),
        ("tut_hand_drag", 160, 200, hand(0.08)),
        ("tut_tap_ring", 128, 128, [(ring(0.5, 0.5, 0.44, 0.08), (255, 236, 170))]),
    ]
    for name, width, height, layers in pictures:
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, render(width, height, layers)))
        print(path)


if __name__ == "__main__":
    main()
