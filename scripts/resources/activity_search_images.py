#!/usr/bin/python3
"""Draws the picture of activity search into tvl_ios/resources/ as @2x and @3x PNGs: the grey
magnifier at the left of the search field.
Run it again after changing the drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def magnifier(ctx, w, h):
    """A grey ring with a short handle down to the right."""
    rgb(ctx, 153, 153, 153)
    ctx.set_line_width(1.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    radius = w * 0.3
    cx, cy = w * 0.42, h * 0.42
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.stroke()
    offset = radius / math.sqrt(2)
    ctx.move_to(cx + offset, cy + offset)
    ctx.line_to(w * 0.9, h * 0.9)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "seachActivityIcon": (14, 14, magnifier),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
