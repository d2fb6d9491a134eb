#!/usr/bin/python3
"""Draws the pictures of the launch form and the modify screen into tvl_ios/resources/ as @2x
and @3x PNGs: the choice rows' radio marks (redSelected, whiteUnselected), the time row's arrow
(invitation_rightIcon) and the share row's four platforms, each chosen and not
(invitFriend_QQ, invitFriend_nQQ, invitFriend_Qzone, invitFriend_unQzone, invitFriend_wechat,
invitFriend_nwechat, invitFriend_timeLine, invitFriend_ntimeLine). Simple shapes only. Run it
again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


RED = (251, 94, 94)
GREY = (190, 190, 196)
# The platforms' own colours, shown when chosen.
QQ_BLUE = (18, 183, 245)
QZONE_YELLOW = (254, 196, 46)
WECHAT_GREEN = (62, 185, 54)
TIMELINE_GREEN = (90, 200, 80)


def red_selected(ctx, w, h):
    """A red ring with a red dot."""
    r = min(w, h) / 2 - 1
    rgb(ctx, *RED)
    ctx.set_line_width(1.4)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(w / 2, h / 2, r * 0.5, 0, 2 * math.pi)
    ctx.fill()


def white_unselected(ctx, w, h):
    """An empty grey ring on white."""
    r = min(w, h) / 2 - 1
    rgb(ctx, 255, 255, 255)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, *GREY)
    ctx.set_line_width(1.2)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.stroke()


def right_icon(ctx, w, h):
    """A grey chevron pointing right."""
    rgb(ctx, 174, 174, 174)
    ctx.set_line_width(1.6)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(w * 0.38, h * 0.3)
    ctx.line_to(w * 0.62, h * 0.5)
    ctx.line_to(w * 0.38, h * 0.7)
    ctx.stroke()


def disc(ctx, w, h, colour):
    rgb(ctx, *colour)
    ctx.arc(w / 2, h / 2, min(w, h) / 2 - 0.5, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)


def qq_mark(ctx, w, h):
    """A rounded figure: head and body."""
    ctx.arc(w / 2, h * 0.42, w * 0.18, 0, 2 * math.pi)
    ctx.fill()
    ctx.save()
    ctx.translate(w / 2, h * 0.66)
    ctx.scale(w * 0.22, h * 0.12)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.fill()


def star_mark(ctx, w, h):
    """A five-pointed star."""
    cx, cy, outer, inner = w / 2, h / 2 + 0.5, w * 0.3, w * 0.13
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()
    ctx.fill()


def bubbles_mark(ctx, w, h):
    """Two overlapping speech bubbles."""
    for cx, cy, r in ((w * 0.42, h * 0.45, w * 0.2), (w * 0.6, h * 0.58, w * 0.16)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.fill()


def aperture_mark(ctx, w, h):
    """A ring cut by six blades, like a camera's aperture."""
    ctx.set_line_width(w * 0.07)
    ctx.arc(w / 2, h / 2, w * 0.25, 0, 2 * math.pi)
    ctx.stroke()
    for i in range(6):
        a = i * math.pi / 3
        ctx.move_to(w / 2 + w * 0.08 * math.cos(a), h / 2 + w * 0.08 * math.sin(a))
        ctx.line_to(w / 2 + w * 0.25 * math.cos(a + 0.6), h / 2 + w * 0.25 * math.sin(a + 0.6))
        ctx.stroke()


def platform(colour, mark):
    def chosen(ctx, w, h):
        disc(ctx, w, h, colour)
        mark(ctx, w, h)

    def unchosen(ctx, w, h):
        disc(ctx, w, h, (214, 214, 220))
        mark(ctx, w, h)

    return chosen, unchosen


QQ = platform(QQ_BLUE, qq_mark)
QZONE = platform(QZONE_YELLOW, star_mark)
WECHAT = platform(WECHAT_GREEN, bubbles_mark)
TIMELINE = platform(TIMELINE_GREEN, aperture_mark)

# name -> (width, height in points, painter)
IMAGES = {
    "redSelected": (16, 16, red_selected),
    "whiteUnselected": (16, 16, white_unselected),
    "invitation_rightIcon": (20, 21, right_icon),
    "invitFriend_QQ": (33, 33, QQ[0]),
    "invitFriend_nQQ": (33, 33, QQ[1]),
    "invitFriend_Qzone": (33, 33, QZONE[0]),
    "invitFriend_unQzone": (33, 33, QZONE[1]),
    "invitFriend_wechat": (33, 33, WECHAT[0]),
    "invitFriend_nwechat": (33, 33, WECHAT[1]),
    "invitFriend_timeLine": (33, 33, TIMELINE[0]),
    "invitFriend_ntimeLine": (33, 33, TIMELINE[1]),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
