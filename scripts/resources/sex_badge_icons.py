#!/usr/bin/python3
"""Draws the sex icons of the age badge: Inv_icon_man (a circle with an arrow) and
Inv_icon_girl (a circle with a cross), white on transparent, 9 by 9 points (@2x and @3x)."""
import math
import os

import cairo

SIZE = 9  # points
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")


def man(ctx):
    ctx.arc(3.6, 5.4, 2.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(5.4, 3.6)
    ctx.line_to(8.1, 0.9)
    ctx.stroke()
    ctx.move_to(5.4, 0.9)
    ctx.line_to(8.1, 0.9)
    ctx.line_to(8.1, 3.6)
    ctx.stroke()


def girl(ctx):
    ctx.arc(4.5, 3.3, 2.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(4.5, 5.8)
    ctx.line_to(4.5, 8.7)
    ctx.stroke()
    ctx.move_to(2.9, 7.3)
    ctx.line_to(6.1, 7.3)
    ctx.stroke()


def main():
    for name, draw in (("Inv_icon_man", man), ("Inv_icon_girl", girl)):
        for scale in (2, 3):
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE * scale, SIZE * scale)
            ctx = cairo.Context(surface)
            ctx.scale(scale, scale)
            ctx.set_source_rgb(1, 1, 1)
            ctx.set_line_width(1.1)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            draw(ctx)
            surface.write_to_png(os.path.join(OUT, "%s@%dx.png" % (name, scale)))


if __name__ == "__main__":
    main()
