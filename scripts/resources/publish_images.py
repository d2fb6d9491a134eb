#!/usr/bin/python3
"""Draws the pictures of publishing an invitation into tvl_ios/resources/ as @2x and @3x PNGs:
the explanation's info icon (credit_msgIcon), the chooser's checked and empty circles
(choseContact_selected, choseContact_nullSelected), the finished screen's tick and wallet
(launch_success, credit_wallet) and the activity row's placeholder poster
(playLaunch_default_poster). Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


RED = (251, 94, 94)


def msg_icon(ctx, w, h):
    """A grey ring with an "i" in it."""
    r = min(w, h) / 2 - 0.8
    cx, cy = w / 2, h / 2
    rgb(ctx, 174, 174, 174)
    ctx.set_line_width(1.2)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(cx, cy - r * 0.45, 0.9, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_line_width(1.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(cx, cy - r * 0.1)
    ctx.line_to(cx, cy + r * 0.55)
    ctx.stroke()


def tick(ctx, cx, cy, size, width):
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(cx - size * 0.5, cy)
    ctx.line_to(cx - size * 0.12, cy + size * 0.38)
    ctx.line_to(cx + size * 0.55, cy - size * 0.35)
    ctx.stroke()


def contact_selected(ctx, w, h):
    """A red disc with a white tick."""
    r = min(w, h) / 2 - 0.5
    rgb(ctx, *RED)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    tick(ctx, w / 2, h / 2, r, 1.6)


def contact_null_selected(ctx, w, h):
    """An empty grey ring."""
    r = min(w, h) / 2 - 1
    rgb(ctx, 200, 200, 206)
    ctx.set_line_width(1.2)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.stroke()


def launch_success(ctx, w, h):
    """A red disc with a large white tick and a pale halo."""
    cx, cy = w / 2, h / 2
    rgb(ctx, *RED, a=0.18)
    ctx.arc(cx, cy, min(w, h) / 2, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, *RED)
    r = min(w, h) / 2 - 6
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    tick(ctx, cx, cy, r * 0.9, 3.5)


def wallet(ctx, w, h):
    """A red wallet with its flap and a gold clasp."""
    rgb(ctx, *RED)
    ctx.rectangle(1, 4, w - 2, h - 6)
    ctx.fill()
    rgb(ctx, 214, 70, 70)
    ctx.move_to(2, 4)
    ctx.line_to(w - 5, 1)
    ctx.line_to(w - 4, 4)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 255, 214, 92)
    ctx.rectangle(w - 7, h / 2 - 1.5, 6, 5)
    ctx.fill()


def default_poster(ctx, w, h):
    """A light grey card with a simple mountain and sun, for activities without a poster."""
    rgb(ctx, 236, 236, 240)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 206, 206, 214)
    ctx.move_to(w * 0.18, h * 0.78)
    ctx.line_to(w * 0.42, h * 0.4)
    ctx.line_to(w * 0.58, h * 0.62)
    ctx.line_to(w * 0.68, h * 0.5)
    ctx.line_to(w * 0.84, h * 0.78)
    ctx.close_path()
    ctx.fill()
    ctx.arc(w * 0.7, h * 0.28, h * 0.08, 0, 2 * math.pi)
    ctx.fill()


# name -> (width, height in points, painter)
IMAGES = {
    "credit_msgIcon": (16, 16, msg_icon),
    "choseContact_selected": (22, 22, contact_selected),
    "choseContact_nullSelected": (22, 22, contact_null_selected),
    "launch_success": (60, 60, launch_success),
    "credit_wallet": (20, 20, wallet),
    "playLaunch_default_poster": (120, 80, default_poster),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
