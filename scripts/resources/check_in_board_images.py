#!/usr/bin/python3
"""Draws the pictures of the check-in board and its prompt into tvl_ios/resources/ as @2x and @3x
PNGs: the title's white down arrow, the rows' default avatar, the prompt's evening background,
its check box in both states, and the pencil of the mood-line cell.
Run it again after changing the drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, round_lines, write_images


def down_arrow(ctx, w, h):
    """A white chevron pointing down."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.5)
    ctx.move_to(w * 0.1, h * 0.2)
    ctx.line_to(w * 0.5, h * 0.8)
    ctx.line_to(w * 0.9, h * 0.2)
    ctx.stroke()


def default_avatar(ctx, w, h):
    """A light grey card with a head and shoulders in a darker grey."""
    rgb(ctx, 236, 236, 236)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 200, 200, 200)
    ctx.arc(w / 2, h * 0.38, w * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(w / 2, h * 1.02, w * 0.38, math.pi, 2 * math.pi)
    ctx.fill()


def evening_background(ctx, w, h):
    """A dusk sky from deep blue to warm rose, with a few stars and a skyline at the foot."""
    sky = cairo.LinearGradient(0, 0, 0, h)
    sky.add_color_stop_rgb(0.0, 24 / 255.0, 28 / 255.0, 64 / 255.0)
    sky.add_color_stop_rgb(0.6, 92 / 255.0, 60 / 255.0, 110 / 255.0)
    sky.add_color_stop_rgb(1.0, 196 / 255.0, 104 / 255.0, 112 / 255.0)
    ctx.set_source(sky)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.7)
    for x, y, r in ((40, 60, 1.0), (120, 110, 0.8), (300, 80, 1.2), (250, 150, 0.7),
                    (80, 210, 0.9), (330, 230, 0.8), (180, 40, 0.6)):
        ctx.arc(x * w / 375.0, y * h / 667.0, r, 0, 2 * math.pi)
        ctx.fill()
    rgb(ctx, 30, 24, 48, 0.85)
    ctx.move_to(0, h)
    x = 0.0
    heights = (10, 18, 12, 24, 14, 22, 9, 20, 13, 23, 16)
    step = w / len(heights)
    for tall in heights:
        ctx.line_to(x, h - tall)
        ctx.line_to(x + step, h - tall)
        x += step
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.fill()


def box(ctx, w, h):
    rgb(ctx, 174, 174, 174)
    ctx.set_line_width(1)
    ctx.rectangle(0.5, 0.5, w - 1, h - 1)
    ctx.stroke()


def check_box_unselected(ctx, w, h):
    """An empty grey square."""
    box(ctx, w, h)


def check_box_selected(ctx, w, h):
    """The grey square with a white tick on red."""
    rgb(ctx, 251, 94, 94)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(1.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.22, h * 0.52)
    ctx.line_to(w * 0.42, h * 0.72)
    ctx.line_to(w * 0.8, h * 0.3)
    ctx.stroke()


def pencil(ctx, w, h):
    """A grey pencil slanting up to the right."""
    rgb(ctx, 174, 174, 174)
    ctx.set_line_width(1.5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(w * 0.15, h * 0.85)
    ctx.line_to(w * 0.2, h * 0.62)
    ctx.line_to(w * 0.7, h * 0.12)
    ctx.line_to(w * 0.88, h * 0.3)
    ctx.line_to(w * 0.38, h * 0.8)
    ctx.close_path()
    ctx.stroke()
    ctx.move_to(w * 0.58, h * 0.24)
    ctx.line_to(w * 0.76, h * 0.42)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "whiteDownArrow": (10, 6, down_arrow),
    "wantPlay_default_avatar": (55, 65, default_avatar),
    "IWantPlay_bg": (375, 667, evening_background),
    "checkBox_selected": (14, 14, check_box_selected),
    "checkBox_unselected": (14, 14, check_box_unselected),
    "wantPlay_inputIcon": (20, 20, pencil),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
