#!/usr/bin/python3
"""Draws the input bar's pictures (@2x and @3x): textbg, the white field behind the growing
text (a rounded square stretched from its centre), and reasonClose, the grey cross of the
reason bar's close button."""
import math
import os

import cairo

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")


def textbg(ctx):
    # 20 by 20 points; stretched from the centre, so only the corners keep their shape.
    ctx.new_sub_path()
    r, x0, y0, x1, y1 = 4, 0.5, 0.5, 19.5, 19.5
    ctx.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    ctx.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    ctx.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    ctx.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.86, 0.86, 0.86)
    ctx.set_line_width(1)
    ctx.stroke()


def reason_close(ctx):
    # 16 by 16 points, centred in its 45-point button.
    ctx.set_source_rgb(0.6, 0.6, 0.6)
    ctx.set_line_width(1.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(3, 3)
    ctx.line_to(13, 13)
    ctx.move_to(13, 3)
    ctx.line_to(3, 13)
    ctx.stroke()


def main():
    for name, size, draw in (("textbg", 20, textbg), ("reasonClose", 16, reason_close)):
        for scale in (2, 3):
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * scale, size * scale)
            ctx = cairo.Context(surface)
            ctx.scale(scale, scale)
            draw(ctx)
            surface.write_to_png(os.path.join(OUT, "%s@%dx.png" % (name, scale)))


if __name__ == "__main__":
    main()
