#!/usr/bin/env python3
"""Draws the application's bundled images from simple vector shapes into tvl_ios/resources/.

Each image is a function that paints shapes on a canvas in unit coordinates (0..1 across its
width and height); it is written at 1x and 2x as <name>.png and <name>@2x.png. Plain Python
(zlib only), so it runs anywhere the build does. Run it after changing a drawing and commit the
PNGs:  scripts/resources/placeholder_avatars.py [name ...]
"""
import os
import struct
import sys
import zlib

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")
SUPERSAMPLE = 4  # samples per pixel along each axis, for smooth edges


class Canvas:
    """An RGBA picture painted in unit coordinates; later shapes cover earlier ones."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.shapes = []  # (inside(x, y) -> bool, (r, g, b, a))

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
        self.shapes.append((inside, color))

    def ellipse(self, cx, cy, rx, ry, color, clip=None):
        def inside(x, y):
            if clip and not clip(x, y):
                return False
            return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
        self.shapes.append((inside, color))

    def pixels(self):
        rows = []
        n = SUPERSAMPLE
        for py in range(self.height):
            row = bytearray([0])  # PNG filter: none
            for px in range(self.width):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(n):
                    for sx in range(n):
                        x = (px + (sx + 0.5) / n) / self.width
                        y = (py + (sy + 0.5) / n) / self.height
                        color = (0, 0, 0, 0)
                        for inside, c in self.shapes:
                            if inside(x, y):
                                color = c
                        a = color[3] / 255.0
                        for i in range(3):
                            acc[i] += color[i] * a
                        acc[3] += a
                samples = n * n
                alpha = acc[3] / samples
                rgb = [int(round(acc[i] / acc[3])) if acc[3] else 0 for i in range(3)]
                row += bytes(rgb + [int(round(alpha * 255))])
            rows.append(bytes(row))
        return b"".join(rows)


def write_png(path, canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    data = zlib.compress(canvas.pixels(), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
                chunk(b"IEND", b""))


# The drawings: name -> (size in points, painter).

def default_avatar(c):
    """A grey head and shoulders on a light rounded square, for people without a picture."""
    back = (231, 231, 236, 255)
    figure = (188, 188, 198, 255)
    c.rounded_rect(0, 0, 1, 1, 0.1, back)
    c.ellipse(0.5, 0.4, 0.18, 0.18, figure)
    c.ellipse(0.5, 0.98, 0.34, 0.34, figure, clip=lambda x, y: y <= 1)


IMAGES = {
    "invitationList_default_avatar.png": ((40, 40), default_avatar),
}


def make(name):
    (width, height), painter = IMAGES[name]
    stem = name[:-len(".png")]
    for scale, suffix in ((1, ""), (2, "@2x")):
        canvas = Canvas(width * scale, height * scale)
        painter(canvas)
        write_png(os.path.join(RESOURCES, stem + suffix + ".png"), canvas)


def main(names):
    for name in names or sorted(IMAGES):
        if name not in IMAGES:
            sys.exit("unknown image: " + name)
        make(name)


if __name__ == "__main__":
    main(sys.argv[1:])
