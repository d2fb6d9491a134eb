#!/usr/bin/python3
"""Draws the background of the own-invitation-codes screen (inviteCode_Background) into
tvl_ios/resources/ as @2x and @3x PNGs: a deep slate gradient with soft rings and a faint open
envelope low on the page, quiet enough for white text and the code cards above it. Run it again
after changing the drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def background(ctx, w, h):
    gradient = cairo.LinearGradient(0, 0, 0, h)
    gradient.add_color_stop_rgb(0, 66 / 255.0, 71 / 255.0, 86 / 255.0)
    gradient.add_color_stop_rgb(1, 40 / 255.0, 43 / 255.0, 53 / 255.0)
    ctx.set_source(gradient)
    ctx.paint()

    # Soft rings off the top right and the left edge.
    ctx.set_line_width(1.2)
    for cx, cy, radii in ((w * 0.92, h * 0.08, (60, 95, 130)), (-10, h * 0.55, (70, 110))):
        for r in radii:
            rgb(ctx, 255, 255, 255, 0.06)
            ctx.arc(cx, cy, r, 0, 2 * math.pi)
            ctx.stroke()

    # A scatter of small dots, placed by a fixed rule so the picture never changes.
    for i in range(36):
        x = (i * 97.0) % w
        y = (i * 53.0 + (i % 5) * 41.0) % (h * 0.6)
        rgb(ctx, 255, 255, 255, 0.05 + 0.05 * (i % 3))
        ctx.arc(x, y, 1.0 + (i % 2), 0, 2 * math.pi)
        ctx.fill()

    # The open envelope with a card rising out of it.
    ex, ey, ew, eh = w * 0.5 - 70, h - 150, 140, 90
    rgb(ctx, 255, 255, 255, 0.07)
    ctx.rectangle(ex + 14, ey - 46, ew - 28, 70)
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.1)
    ctx.move_to(ex, ey)
    ctx.line_to(ex + ew, ey)
    ctx.line_to(ex + ew, ey + eh)
    ctx.line_to(ex, ey + eh)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.16)
    ctx.set_line_width(1.5)
    ctx.move_to(ex, ey)
    ctx.line_to(ex + ew / 2, ey + eh * 0.55)
    ctx.line_to(ex + ew, ey)
    ctx.stroke()


write_images({"inviteCode_Background": (375, 603, background)})
