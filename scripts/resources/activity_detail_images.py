#!/usr/bin/python3
"""Draws the pictures of the activity detail into tvl_ios/resources/ as @2x and @3x PNGs: the
section icons (launches and likes), the bottom bar's heart (liked and not), the like row's edit
pencil, the rows' default avatar and the first-visit overlay pointing at the bottom bar.
Run it again after changing a drawing and commit the PNGs."""
import math

from cairo_images import coach_bubble, rgb, round_lines, write_images
from invitation_detail_images import heart_path

RED = (251, 94, 94)
GREY = (102, 102, 102)


def person(ctx, w, h):
    """A head and shoulders outline, the start of the launch section icon."""
    ctx.arc(w * 0.42, h * 0.3, w * 0.18, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(w * 0.08, h * 0.92)
    ctx.curve_to(w * 0.1, h * 0.6, w * 0.74, h * 0.6, w * 0.76, h * 0.92)
    ctx.stroke()


def pencil(ctx, x, y, length, angle):
    """A pencil from its point at (x, y), going up and right at `angle` radians."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(-angle)
    ctx.move_to(0, 0)
    ctx.line_to(length * 0.22, -length * 0.09)
    ctx.line_to(length, -length * 0.09)
    ctx.line_to(length, length * 0.09)
    ctx.line_to(length * 0.22, length * 0.09)
    ctx.close_path()
    ctx.restore()


def gerenbianji(ctx, w, h):
    """A grey person with a small pencil: people who launched an invitation."""
    rgb(ctx, *GREY)
    round_lines(ctx, 1.2)
    person(ctx, w, h)
    pencil(ctx, w * 0.62, h * 0.98, w * 0.5, math.pi / 4)
    ctx.fill()


def header_like(ctx, w, h):
    """A grey heart outline: people who like the activity."""
    heart_path(ctx, w, h)
    rgb(ctx, *GREY)
    round_lines(ctx, 1.2)
    ctx.stroke()


def act_collection(ctx, w, h):
    """The bottom bar's heart once liked: filled red."""
    heart_path(ctx, w, h)
    rgb(ctx, *RED)
    ctx.fill()


def act_uncollection(ctx, w, h):
    """The bottom bar's heart before a like: a dark outline."""
    heart_path(ctx, w, h)
    rgb(ctx, 43, 43, 54)
    round_lines(ctx, 1.3)
    ctx.stroke()


def edit_pencil(ctx, w, h):
    """The like row's edit button: a red pencil over a short line."""
    rgb(ctx, *RED)
    pencil(ctx, w * 0.18, h * 0.78, w * 0.72, math.pi / 4)
    ctx.fill()
    round_lines(ctx, 1.2)
    ctx.move_to(w * 0.5, h * 0.86)
    ctx.line_to(w * 0.86, h * 0.86)
    ctx.stroke()


def default_avatar(ctx, w, h):
    """A light grey square with a white head and shoulders."""
    rgb(ctx, 222, 222, 228)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.arc(w / 2, h * 0.4, w * 0.18, 0, 2 * math.pi)
    ctx.fill()
    ctx.move_to(w * 0.18, h)
    ctx.curve_to(w * 0.2, h * 0.64, w * 0.8, h * 0.64, w * 0.82, h)
    ctx.close_path()
    ctx.fill()


def arrow(ctx, x, top, bottom):
    """A dashed white arrow from `top` down to a ring at `bottom`."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.set_dash([5, 4])
    ctx.move_to(x, top)
    ctx.line_to(x, bottom - 30)
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(x - 7, bottom - 38)
    ctx.line_to(x, bottom - 28)
    ctx.line_to(x + 7, bottom - 38)
    ctx.stroke()
    ctx.arc(x, bottom - 13, 11, 0, 2 * math.pi)
    ctx.stroke()


def indicator_play_detail(ctx, w, h):
    """A white bubble with two lines and arrows down to "喜欢" and "发起邀约"."""
    x0, y0, x1, y1 = 4, 6, w - 4, 6 + h * 0.38
    coach_bubble(ctx, x0, y0, x1, y1, ["喜欢它，写下你的喜欢感言", "或者发起邀约，找人同去"])
    arrow(ctx, w * 0.16, y1 + 6, h)
    arrow(ctx, w * 0.9, y1 + 6, h)


# name -> (width, height in points, painter)
IMAGES = {
    "gerenbianji": (15, 15, gerenbianji),
    "playDetail_headerLike": (15, 13.5, header_like),
    "actCollection": (16, 14.5, act_collection),
    "actUncollection": (16, 14.5, act_uncollection),
    "playDetail_edit": (20, 20, edit_pencil),
    "playDetail_default_avatar": (45, 45, default_avatar),
    "indicator_playDetail": (236.5, 175.5, indicator_play_detail),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
