#!/usr/bin/python3
"""Draws the pictures of the credit screens into tvl_ios/resources/ as @2x and @3x PNGs: the two
pay channel icons (chongzhi1 Alipay, chongzhi2 WeChat Pay) and the chevron of the "how to earn"
strip (credit_arrow). Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def disc(ctx, w, h, r, g, b):
    rgb(ctx, r, g, b)
    ctx.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    ctx.fill()


def alipay(ctx, w, h):
    """A blue disc with a white bar, a stem and a sweeping stroke, after the character "支"."""
    disc(ctx, w, h, 0, 160, 233)
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(w * 0.08)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.28, h * 0.32)
    ctx.line_to(w * 0.72, h * 0.32)
    ctx.move_to(w * 0.5, h * 0.2)
    ctx.line_to(w * 0.5, h * 0.46)
    ctx.move_to(w * 0.3, h * 0.48)
    ctx.line_to(w * 0.68, h * 0.48)
    ctx.curve_to(w * 0.6, h * 0.66, w * 0.44, h * 0.76, w * 0.28, h * 0.8)
    ctx.move_to(w * 0.42, h * 0.58)
    ctx.curve_to(w * 0.52, h * 0.68, w * 0.64, h * 0.76, w * 0.76, h * 0.78)
    ctx.stroke()


def bubble(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.fill()


def wechat(ctx, w, h):
    """A green disc with two overlapping white speech bubbles and their eyes."""
    disc(ctx, w, h, 9, 187, 7)
    rgb(ctx, 255, 255, 255)
    bubble(ctx, w * 0.42, h * 0.42, w * 0.22, h * 0.18)
    ctx.move_to(w * 0.3, h * 0.55)
    ctx.line_to(w * 0.26, h * 0.64)
    ctx.line_to(w * 0.38, h * 0.58)
    ctx.fill()
    rgb(ctx, 9, 187, 7)
    bubble(ctx, w * 0.62, h * 0.6, w * 0.2, h * 0.16)
    rgb(ctx, 255, 255, 255)
    bubble(ctx, w * 0.62, h * 0.6, w * 0.17, h * 0.135)
    rgb(ctx, 9, 187, 7)
    for x, y, r in ((0.35, 0.37, 0.03), (0.49, 0.37, 0.03), (0.56, 0.57, 0.022),
                    (0.68, 0.57, 0.022)):
        ctx.arc(w * x, h * y, w * r, 0, 2 * math.pi)
        ctx.fill()


def arrow(ctx, w, h):
    """A grey chevron pointing right."""
    rgb(ctx, 170, 170, 170)
    ctx.set_line_width(1.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(1.5, 1.5)
    ctx.line_to(w - 1.5, h / 2)
    ctx.line_to(1.5, h - 1.5)
    ctx.stroke()


# name -> (width, height in points, painter)
IMAGES = {
    "chongzhi1": (36, 36, alipay),
    "chongzhi2": (36, 36, wechat),
    "credit_arrow": (8, 12, arrow),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
