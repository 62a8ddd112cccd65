#!/usr/bin/env python3
"""Makes the loading screen's logos: a shield with two crossed swords, in three colourings (the default
one, the Chinese and the Japanese screen's).

RGBA PNG, 512 x 512, written to assets/ui/. The output is the same on every run, so the committed files
only change when this script does.

    python3 tools/gen_logos.py            # writes assets/ui/logo_*.png
    python3 tools/gen_logos.py --out DIR  # somewhere else
"""

import argparse
import math
import os
import struct
import zlib

SIZE = 512
SAMPLES = 3  # per axis, for smooth edges

LOGOS = {
    "logo_default": {"field": (38, 66, 142), "rim": (238, 188, 72), "star": (255, 226, 120)},
    "logo_zh": {"field": (164, 34, 40), "rim": (246, 200, 80), "star": (255, 230, 130)},
    "logo_ja": {"field": (34, 34, 44), "rim": (226, 60, 60), "star": (245, 245, 250)},
}
BLADE = (226, 232, 242)
EDGE = (150, 160, 180)
GRIP = (112, 70, 40)


def inside_shield(x, y, scale=1.0):
    """The shield: straight sides with rounded top corners, narrowing to a point at the bottom."""
    x = 0.5 + (x - 0.5) / scale
    y = 0.52 + (y - 0.52) / scale
    half, top, waist, point = 0.34, 0.1, 0.52, 0.93
    if y < top or y > point:
        return False
    if y <= waist:
        r = 0.08
        dx = abs(x - 0.5) - (half - r)
        if y < top + r and dx > 0:
            return dx * dx + (top + r - y) ** 2 <= r * r
        return abs(x - 0.5) <= half
    t = (y - waist) / (point - waist)
    return abs(x - 0.5) <= half * math.sqrt(max(0.0, 1 - t * t))


def segment_distance(px, py, ax, ay, bx, by):
    """Distance to the segment a-b, and how far along it (0 to 1) the nearest point lies."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return math.hypot(dx, dy), t


def sword(x, y, hx, hy, tx, ty):
    """The colour of a sword from its pommel (hx, hy) to its tip (tx, ty) at (x, y), or None."""
    d, t = segment_distance(x, y, hx, hy, tx, ty)
    if t < 0.02 and math.hypot(x - hx, y - hy) < 0.035:
        return "rim"  # pommel
    if t < 0.2 and d < 0.018:
        return GRIP
    length = math.hypot(tx - hx, ty - hy)
    gx, gy = hx + 0.2 * (tx - hx), hy + 0.2 * (ty - hy)
    nx, ny = -(ty - hy) / length, (tx - hx) / length
    dg, _ = segment_distance(x, y, gx - 0.09 * nx, gy - 0.09 * ny, gx + 0.09 * nx, gy + 0.09 * ny)
    if dg < 0.02:
        return "rim"  # cross-guard
    width = 0.032 * min(1.0, (1 - t) / 0.12)  # tapering to the tip
    if t >= 0.2 and d < width:
        return EDGE if d > width * 0.55 else BLADE
    return None


def star(x, y, cx, cy, r):
    """A five-pointed star pointing up: inside the polygon of its ten corners."""
    corners = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        d = r if i % 2 == 0 else r * 0.42
        corners.append((cx + d * math.cos(a), cy + d * math.sin(a)))
    inside = False
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def colour_at(x, y, scheme):
    """The logo's colour at (x, y) in 0..1 (y down), or None where it is see-through."""
    for pommel, tip in (((0.27, 0.79), (0.73, 0.26)), ((0.73, 0.79), (0.27, 0.26))):
        c = sword(x, y, pommel[0], pommel[1], tip[0], tip[1])
        if c is not None:
            return scheme["rim"] if c == "rim" else c
    if not inside_shield(x, y):
        return None
    if not inside_shield(x, y, 0.9):
        return scheme["rim"]
    if star(x, y, 0.5, 0.2, 0.055):
        return scheme["star"]
    shade = 1.0 - 0.25 * y  # lighter at the top
    return tuple(int(c * shade) for c in scheme["field"])


def render(scheme):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(SIZE):
        row = bytearray([0])  # filter type: none
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE, scheme)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // n))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "assets", "ui"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, scheme in LOGOS.items():
        path = os.path.join(args.out, name + ".png")
        with open(path, "wb") as f:
            f.write(png(render(scheme)))
        print(path)


if __name__ == "__main__":
    main()
