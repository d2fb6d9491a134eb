#!/usr/bin/python3
"""Draws the pictures of the invitation rows and the filter drop-down into tvl_ios/resources/
as @2x and @3x PNGs: the credit coin (Tamblet_cell), the comment placeholder avatar, the
filter button's triangle, the pointer under the open filter and the "更多" chevron.
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def tamblet(ctx, w, h):
    """A gold coin with a darker rim and a "T" cut into it."""
    r = min(w, h) / 2 - 0.3
    cx, cy = w / 2, h / 2
    rgb(ctx, 240, 172, 40)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 214, 92)
    ctx.arc(cx, cy, r - 1.4, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 214, 138, 18)
    ctx.set_line_width(1.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx - 2.6, cy - 2.6)
    ctx.line_to(cx + 2.6, cy - 2.6)
    ctx.move_to(cx, cy - 2.6)
    ctx.line_to(cx, cy + 3.2)
    ctx.stroke()


def comment_avatar(ctx, w, h):
    """A grey head and shoulders on a light square, for comment authors without a picture."""
    rgb(ctx, 236, 236, 240)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 196, 196, 206)
    ctx.arc(w / 2, h * 0.4, w * 0.18, 0, 2 * math.pi)
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, 0, w, h)
    ctx.clip()
    ctx.arc(w / 2, h * 1.0, w * 0.34, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def triangle(ctx, w, h):
    """The white triangle after "筛选", pointing down."""
    rgb(ctx, 255, 255, 255)
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w / 2, h)
    ctx.close_path()
    ctx.fill()


def filter_slider(ctx, w, h):
    """The white pointer at the foot of the bar, pointing up at the open button."""
    rgb(ctx, 255, 255, 255)
    ctx.move_to(w / 2 - 6, h)
    ctx.line_to(w / 2, 0)
    ctx.line_to(w / 2 + 6, h)
    ctx.close_path()
    ctx.fill()


def filter_more(ctx, w, h):
    """A grey chevron pointing down, beside "更多"."""
    rgb(ctx, 43, 43, 54)
    ctx.set_line_width(1.3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(1, 1)
    ctx.line_to(w / 2, h - 1)
    ctx.line_to(w - 1, 1)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "Tamblet_cell": (16, 13.5, tamblet),
    "invitationComment_default_avatar": (36, 36, comment_avatar),
    "common_triangle": (8, 5, triangle),
    "playList_filterSlider": (55, 5, filter_slider),
    "invitation_filterMore": (12, 7, filter_more),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
