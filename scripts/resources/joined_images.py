#!/usr/bin/python3
"""Draws the pictures of the joined-invitation list into tvl_ios/resources/ as @2x and @3x PNGs:
the open eye (the invitation shows on the user's page) and the closed eye (it is hidden).
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def eye_outline(ctx, w, h):
    """The almond of an eye across the picture, as a path."""
    ctx.move_to(1, h / 2)
    ctx.curve_to(w * 0.3, h * 0.08, w * 0.7, h * 0.08, w - 1, h / 2)
    ctx.curve_to(w * 0.7, h * 0.92, w * 0.3, h * 0.92, 1, h / 2)
    ctx.close_path()


def eye_show(ctx, w, h):
    """A red open eye with its pupil."""
    rgb(ctx, 251, 94, 94)
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    eye_outline(ctx, w, h)
    ctx.stroke()
    ctx.arc(w / 2, h / 2, h * 0.2, 0, 2 * math.pi)
    ctx.fill()


def eye_hidden(ctx, w, h):
    """A grey closed eye: the lower lid with its lashes."""
    rgb(ctx, 174, 174, 174)
    ctx.set_line_width(1.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(1, h * 0.4)
    ctx.curve_to(w * 0.3, h * 0.82, w * 0.7, h * 0.82, w - 1, h * 0.4)
    ctx.stroke()
    for x, dx in ((0.22, -0.08), (0.4, -0.03), (0.6, 0.03), (0.78, 0.08)):
        ctx.move_to(w * x, h * 0.68)
        ctx.line_to(w * (x + dx), h * 0.92)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "person_eyeShow": (20, 20, eye_show),
    "person_eyeHidden": (20, 20, eye_hidden),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
