#!/usr/bin/python3
"""Draws the pictures of the bars' older global look into tvl_ios/resources/ as @2x and @3x PNGs:
pub_title_bg (the blue of the bars, 16 x 64 points, to be stretched between caps of 44 on top, 7
at the sides and 4 at the bottom, where a darker line closes it) and pub_title_ico_back_white (a
white back chevron on transparency, 50 x 34 points, its caps 33 on top and 24 at the sides). Run
it again after changing a drawing and commit the PNGs."""
import cairo

from cairo_images import rgb, write_images


def bar_background(ctx, w, h):
    gradient = cairo.LinearGradient(0, 0, 0, h)
    gradient.add_color_stop_rgb(0, 30 / 255.0, 192 / 255.0, 1)
    gradient.add_color_stop_rgb(1, 0, 170 / 255.0, 245 / 255.0)
    ctx.set_source(gradient)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 0, 140, 205)
    ctx.rectangle(0, h - 1, w, 1)
    ctx.fill()


def back_chevron(ctx, w, h):
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(2.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(17, h / 2 - 8)
    ctx.line_to(9, h / 2)
    ctx.line_to(17, h / 2 + 8)
    ctx.stroke()


if __name__ == "__main__":
    write_images({
        "pub_title_bg": (16, 64, bar_background),
        "pub_title_ico_back_white": (50, 34, back_chevron),
    })
