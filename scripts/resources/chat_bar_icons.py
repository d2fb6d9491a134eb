#!/usr/bin/python3
"""Draws the right-hand icons of the conversation screen's dark bar into tvl_ios/resources/ as @2x
and @3x PNGs: chatPersonalIcon (a one-to-one conversation: the other user's page) and chatTrip
(a tribe conversation: the tribe's information). Both are white line drawings on transparency,
22 points square, for a 44-point button. Run it again after changing a drawing and commit the
PNGs."""
import math

import cairo

from cairo_images import rgb, write_images

SIDE = 22


def pen(ctx):
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(1.6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def head_and_shoulders(ctx, cx, top, size):
    """A head over the curve of the shoulders, `size` points high."""
    r = size * 0.24
    ctx.arc(cx, top + r, r, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(cx - size * 0.45, top + size)
    ctx.curve_to(cx - size * 0.45, top + size * 0.62, cx + size * 0.45, top + size * 0.62,
                 cx + size * 0.45, top + size)
    ctx.stroke()


def personal(ctx, w, h):
    pen(ctx)
    head_and_shoulders(ctx, w / 2, 2, h - 4)


def tribe(ctx, w, h):
    """Two people, the one behind smaller and to the right."""
    pen(ctx)
    head_and_shoulders(ctx, w * 0.64, 3, h * 0.62)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.arc(w * 0.4, 2 + (h - 4) * 0.24, (h - 4) * 0.24 + 1.6, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    head_and_shoulders(ctx, w * 0.4, 2, h - 4)


if __name__ == "__main__":
    write_images({
        "chatPersonalIcon": (SIDE, SIDE, personal),
        "chatTrip": (SIDE, SIDE, tribe),
    })
