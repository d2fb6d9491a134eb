#!/usr/bin/python3
"""Draws the pull-down header's loading frames Load_1 ... Load_16 (@2x and @3x).

A ring of twelve dots; in frame n the brightest dot stands at step n - 1 and a fading tail
follows it, so the sixteen frames played in a loop turn the ring once. Load_1 doubles as the
picture shown while the list is pulled but not yet far enough to refresh.
"""
import math
import os

import cairo

SIZE = 30  # points
DOTS = 12
FRAMES = 16
RED = (252 / 255, 91 / 255, 91 / 255)
GREY = (0.82, 0.82, 0.82)
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")


def draw(ctx, frame):
    centre = SIZE / 2
    head = frame / FRAMES * DOTS  # where the bright dot stands, in dot steps
    for i in range(DOTS):
        behind = (head - i) % DOTS  # how many steps this dot trails the head
        light = max(0.0, 1 - behind / 5)
        colour = [GREY[c] + (RED[c] - GREY[c]) * light for c in range(3)]
        angle = 2 * math.pi * i / DOTS - math.pi / 2
        radius = 1.6 + 1.2 * light
        ctx.set_source_rgb(*colour)
        ctx.arc(centre + 10.5 * math.cos(angle), centre + 10.5 * math.sin(angle), radius, 0,
                2 * math.pi)
        ctx.fill()


def main():
    for frame in range(FRAMES):
        for scale in (2, 3):
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE * scale, SIZE * scale)
            ctx = cairo.Context(surface)
            ctx.scale(scale, scale)
            draw(ctx, frame)
            surface.write_to_png(os.path.join(OUT, "Load_%d@%dx.png" % (frame + 1, scale)))


if __name__ == "__main__":
    main()
