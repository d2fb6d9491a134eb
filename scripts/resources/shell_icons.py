#!/usr/bin/env python3
"""Draws the application's small icons into tvl_ios/resources/ as @2x PNGs.

Each image is a few shapes given as signed distance functions in points; pixels are covered by
how far inside a shape their centre lies, which anti-aliases the edges. Run it again after
changing a shape; the output is deterministic, so unchanged images do not show up in a diff.
"""

import math
import os
import struct
import zlib

SCALE = 2
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")


# --- Shapes: functions from a point (x, y) in points to a signed distance (negative inside).

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def stroke(points, width):
    """A polyline with round caps and joins."""

    def segment_distance(x, y, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy)

    pairs = list(zip(points, points[1:]))
    return lambda x, y: min(segment_distance(x, y, *a, *b) for a, b in pairs) - width / 2


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def distance(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return distance


# --- Rendering.

def render(width, height, layers):
    """layers: (shape, (r, g, b, a)) painted in order, over transparency."""
    w, h = width * SCALE, height * SCALE
    rows = []
    for py in range(h):
        row = bytearray([0])  # filter: none
        for px in range(w):
            x, y = (px + 0.5) / SCALE, (py + 0.5) / SCALE
            r = g = b = a = 0.0
            for shape, (cr, cg, cb, ca) in layers:
                coverage = min(1.0, max(0.0, 0.5 - shape(x, y) * SCALE)) * ca
                if coverage <= 0:
                    continue
                # "Over" in premultiplied form.
                r = cr * coverage + r * (1 - coverage)
                g = cg * coverage + g * (1 - coverage)
                b = cb * coverage + b * (1 - coverage)
                a = coverage + a * (1 - coverage)
            if a > 0:
                row += bytes(round(c / a * 255) for c in (r, g, b)) + bytes([round(a * 255)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(w, h, b"".join(rows))


def png(w, h, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


WHITE = (1.0, 1.0, 1.0, 1.0)
GREY = (0.84, 0.84, 0.84, 1.0)
LIGHT = (0.93, 0.93, 0.93, 1.0)
DARK = (0.49, 0.49, 0.49, 1.0)

IMAGES = {
    # The bar's back arrow: a white chevron, 12 by 20 points.
    "nav_backIcon": (12, 20, [(stroke([(10, 2), (2, 10), (10, 18)], 2.4), WHITE)]),
    # The map's "查看详情" arrow: a grey chevron pointing right, 8 by 14 points.
    "map_rightRow": (8, 14, [(stroke([(2, 2), (6.5, 7), (2, 12)], 1.6), DARK)]),
    # The exception and null views' picture: an empty tray under a grey disc, 110 by 100 points.
    "noLoggingTip": (110, 100, [
        (circle(55, 46, 44), LIGHT),
        (rounded_rect(25, 30, 85, 72, 6), GREY),
        (rounded_rect(29, 34, 81, 68, 4), WHITE),
        (stroke([(29, 54), (44, 54), (48, 60), (62, 60), (66, 54), (81, 54)], 2.5), GREY),
        (stroke([(42, 22), (46, 27)], 2.5), DARK),
        (stroke([(55, 18), (55, 25)], 2.5), DARK),
        (stroke([(68, 22), (64, 27)], 2.5), DARK),
        (rounded_rect(30, 88, 80, 92, 2), LIGHT),
    ]),
    # The success and failure HUDs' icons: white marks in a white ring, 37 by 37 points.
    "icon-hud-success": (37, 37, [
        (ring(18.5, 18.5, 16.5, 2), WHITE),
        (stroke([(10.5, 19), (16, 24.5), (27, 13)], 2.4), WHITE),
    ]),
    "icon-hud-failed": (37, 37, [
        (ring(18.5, 18.5, 16.5, 2), WHITE),
        (stroke([(12.5, 12.5), (24.5, 24.5)], 2.4), WHITE),
        (stroke([(24.5, 12.5), (12.5, 24.5)], 2.4), WHITE),
    ]),
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, (width, height, layers) in IMAGES.items():
        path = os.path.join(OUT_DIR, f"{name}@{SCALE}x.png")
        with open(path, "wb") as f:
            f.write(render(width, height, layers))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
