#!/usr/bin/python3
"""Draws the pictures of the discover tab into tvl_ios/resources/ as @2x and @3x PNGs: the bar's
logo (playList_Logo) and search sign (playList_search), the bottom line of a filter menu
(playList_bottomLine) and the two coach marks of a first visit, one pointing up at the type
filter (indicator_catrgroy), one pointing right at a row's launch button (indicator_play).
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import coach_bubble, rgb, round_lines, write_images


def logo(ctx, w, h):
    """"DAVORI" in white bold capitals at the left; the bar puts the city name over the
    right-hand end."""
    rgb(ctx, 255, 255, 255)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(h)
    extents = ctx.text_extents("DAVORI")
    scale = min(1.0, (w - 16) / extents.width)
    ctx.set_font_size(h * scale)
    extents = ctx.text_extents("DAVORI")
    ctx.move_to(-extents.x_bearing, (h - extents.height) / 2 - extents.y_bearing)
    ctx.show_text("DAVORI")


def search(ctx, w, h):
    """A white magnifier: a ring with a short handle down to the right."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    radius = w * 0.3
    cx, cy = w * 0.42, h * 0.42
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.stroke()
    offset = radius / math.sqrt(2)
    ctx.move_to(cx + offset, cy + offset)
    ctx.line_to(w * 0.9, h * 0.9)
    ctx.stroke()


def bottom_line(ctx, w, h):
    """A short rounded grey bar, the grip under a filter menu."""
    rgb(ctx, 214, 214, 218)
    radius = h / 2
    ctx.new_sub_path()
    ctx.arc(w - radius, radius, radius, -math.pi / 2, math.pi / 2)
    ctx.arc(radius, radius, radius, math.pi / 2, 3 * math.pi / 2)
    ctx.close_path()
    ctx.fill()


def dashed_arrow(ctx, points, head):
    """A dashed white line through `points` ending in an open arrow head at the last one;
    `head` is the unit direction the head points."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.set_dash([5, 4])
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.stroke()
    ctx.set_dash([])
    x, y = points[-1]
    dx, dy = head
    size = 9
    ctx.move_to(x - dx * size - dy * size * 0.7, y - dy * size + dx * size * 0.7)
    ctx.line_to(x, y)
    ctx.line_to(x - dx * size + dy * size * 0.7, y - dy * size - dx * size * 0.7)
    ctx.stroke()


def indicator_category(ctx, w, h):
    """An arrow up to the type filter at the top right, over a bubble explaining the filters."""
    dashed_arrow(ctx, [(w * 0.78, h * 0.5), (w * 0.78, 44)], (0, -1))
    coach_bubble(ctx, 4, h * 0.52, w - 4, h - 4, ["点这里按类型挑选活动", "附近、时间也能筛选"])


def indicator_play(ctx, w, h):
    """A bubble at the left and an arrow right to a row's launch button."""
    coach_bubble(ctx, 4, 4, w * 0.68, h - 4, ["看中了活动？", "点这里发起邀约"])
    dashed_arrow(ctx, [(w * 0.7, h * 0.3), (w - 6, h * 0.3)], (1, 0))


# name -> (width, height in points, painter)
IMAGES = {
    "playList_Logo": (70, 15, logo),
    "playList_search": (20, 20, search),
    "playList_bottomLine": (50, 5, bottom_line),
    "indicator_catrgroy": (194, 134, indicator_category),
    "indicator_play": (267, 104, indicator_play),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
