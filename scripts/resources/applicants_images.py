#!/usr/bin/python3
"""Draws the pictures of the applicant management screen into tvl_ios/resources/ as @2x and @3x
PNGs: the applicants' placeholder avatar, the banner's close cross, the two page dots of the
bar (the current page filled, the other a ring) and the white phone of a confirmed applicant's
button. Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def default_avatar(ctx, w, h):
    """A grey head and shoulders on a light disc."""
    rgb(ctx, 232, 232, 238)
    ctx.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
    ctx.fill()
    ctx.save()
    ctx.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
    ctx.clip()
    rgb(ctx, 190, 190, 202)
    ctx.arc(w / 2, h * 0.4, w * 0.18, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(w / 2, h * 1.0, w * 0.34, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def close_cross(ctx, w, h):
    """A white cross in the middle of the 50-point button."""
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    arm = 6
    ctx.move_to(w / 2 - arm, h / 2 - arm)
    ctx.line_to(w / 2 + arm, h / 2 + arm)
    ctx.move_to(w / 2 + arm, h / 2 - arm)
    ctx.line_to(w / 2 - arm, h / 2 + arm)
    ctx.stroke()


def red_point(ctx, w, h):
    """The current page: a filled red dot."""
    rgb(ctx, 251, 94, 94)
    ctx.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    ctx.fill()


def red_circle(ctx, w, h):
    """The other page: a red ring."""
    rgb(ctx, 251, 94, 94)
    ctx.set_line_width(0.8)
    ctx.arc(w / 2, h / 2, min(w, h) / 2 - 0.4, 0, 2 * math.pi)
    ctx.stroke()


def green_phone(ctx, w, h):
    """A white handset, tilted, for the green button of a confirmed applicant."""
    rgb(ctx, 255, 255, 255)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 4)
    ctx.set_line_width(3.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(0, 2.5, 6.5, math.pi * 1.15, math.pi * 1.85)
    ctx.stroke()
    for side in (-1, 1):
        ctx.rectangle(side * 6.2 - 2.2, -1.2, 4.4, 4.2)
        ctx.fill()
    ctx.restore()


# name -> (width, height in points, painter)
IMAGES = {
    "applyManager_defaultAvatar": (60, 60, default_avatar),
    "applyManager_close": (50, 50, close_cross),
    "inviteManage_redpoint": (5, 5, red_point),
    "inviteManage_redCircle": (5, 5, red_circle),
    "greenPhone": (20, 20, green_phone),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
