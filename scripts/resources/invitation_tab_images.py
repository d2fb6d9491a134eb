#!/usr/bin/python3
"""Draws the pictures of the invitations tab into tvl_ios/resources/ as @2x and @3x PNGs: the
check-in row's state dots (yikaiqi when checked in, huiDian otherwise), the first-visit tip
pointing at the tab (indicator_finder) and the location-off picture (openLocationIcon).
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, round_lines, write_images


def dot(r, g, b):
    def draw(ctx, w, h):
        rgb(ctx, r, g, b)
        ctx.arc(w / 2, h / 2, min(w, h) / 2 - 0.5, 0, 2 * math.pi)
        ctx.fill()
        rgb(ctx, 255, 255, 255, 0.45)
        ctx.arc(w / 2, h / 2, min(w, h) / 5, 0, 2 * math.pi)
        ctx.fill()
    return draw


def indicator_finder(ctx, w, h):
    """A white hand-drawn arrow curving down to the tab bar, under a speech bubble."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2.5)
    # The bubble at the top.
    bx, by, bw, bh = 6, 8, w - 12, h * 0.34
    radius = 10
    ctx.new_sub_path()
    ctx.arc(bx + bw - radius, by + radius, radius, -math.pi / 2, 0)
    ctx.arc(bx + bw - radius, by + bh - radius, radius, 0, math.pi / 2)
    ctx.arc(bx + radius, by + bh - radius, radius, math.pi / 2, math.pi)
    ctx.arc(bx + radius, by + radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.stroke()
    # Three dots inside it.
    for i in range(3):
        ctx.arc(bx + bw * (0.3 + 0.2 * i), by + bh / 2, 3, 0, 2 * math.pi)
        ctx.fill()
    # The arrow down to the tab.
    ctx.move_to(w * 0.5, by + bh + 8)
    ctx.curve_to(w * 0.15, h * 0.6, w * 0.85, h * 0.72, w * 0.5, h - 14)
    ctx.stroke()
    ctx.move_to(w * 0.5 - 9, h - 24)
    ctx.line_to(w * 0.5, h - 12)
    ctx.line_to(w * 0.5 + 9, h - 24)
    ctx.stroke()


def open_location_icon(ctx, w, h):
    """A red map pin over a grey ellipse of ground, crossed out."""
    rgb(ctx, 220, 220, 224)
    ctx.save()
    ctx.translate(w / 2, h * 0.86)
    ctx.scale(w * 0.36, h * 0.08)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.fill()
    rgb(ctx, 232, 72, 75)
    cx, cy, r = w / 2, h * 0.38, w * 0.24
    ctx.arc(cx, cy, r, math.pi * 0.82, math.pi * 2.18)
    ctx.line_to(cx, h * 0.84)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.arc(cx, cy, r * 0.42, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 136, 136, 136)
    ctx.set_line_width(3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.18, h * 0.12)
    ctx.line_to(w * 0.82, h * 0.78)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "yikaiqi": (12, 12, dot(76, 199, 108)),
    "huiDian": (12, 12, dot(190, 190, 196)),
    "indicator_finder": (118, 192, indicator_finder),
    "openLocationIcon": (91, 75, open_location_icon),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
