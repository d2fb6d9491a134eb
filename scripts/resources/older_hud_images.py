#!/usr/bin/python3
"""Draws the pictures of the older HUD and the base screen's spare back button into
tvl_ios/resources/ as @2x and @3x PNGs: five frames of a sitting cat swinging its tail
(kyvohud_cat01 to kyvohud_cat05, 100 by 104 points) and a round back button (qianggou_back_btn_new).
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images

FRAMES = 5


def cat(frame):
    """The cat for one frame: the tail swings from left to right and back over the five."""
    swing = math.sin(2 * math.pi * frame / FRAMES)

    def draw(ctx, w, h):
        # Tail first, behind the body: a thick curve whose tip moves with the frame.
        rgb(ctx, 250, 250, 250)
        ctx.set_line_width(7)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(w * 0.62, h * 0.86)
        ctx.curve_to(w * 0.86, h * 0.84, w * (0.9 + 0.04 * swing), h * 0.62,
                     w * (0.78 + 0.14 * swing), h * 0.46)
        ctx.stroke()
        # Body and head.
        ctx.save()
        ctx.translate(w * 0.45, h * 0.74)
        ctx.scale(w * 0.26, h * 0.2)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
        ctx.arc(w * 0.45, h * 0.4, w * 0.19, 0, 2 * math.pi)
        ctx.fill()
        # Ears.
        for side in (-1, 1):
            ctx.move_to(w * (0.45 + side * 0.17), h * 0.34)
            ctx.line_to(w * (0.45 + side * 0.15), h * 0.16)
            ctx.line_to(w * (0.45 + side * 0.04), h * 0.25)
            ctx.close_path()
            ctx.fill()
        # Eyes blink on the middle frame.
        rgb(ctx, 40, 40, 48)
        for side in (-1, 1):
            x = w * (0.45 + side * 0.075)
            if frame == FRAMES // 2:
                ctx.set_line_width(1.5)
                ctx.move_to(x - 3, h * 0.39)
                ctx.line_to(x + 3, h * 0.39)
                ctx.stroke()
            else:
                ctx.arc(x, h * 0.39, 2.6, 0, 2 * math.pi)
                ctx.fill()
        # Nose.
        rgb(ctx, 240, 120, 130)
        ctx.move_to(w * 0.43, h * 0.45)
        ctx.line_to(w * 0.47, h * 0.45)
        ctx.line_to(w * 0.45, h * 0.475)
        ctx.close_path()
        ctx.fill()

    return draw


def back_button(ctx, w, h):
    """A dark translucent disc with a white chevron pointing left."""
    rgb(ctx, 0, 0, 0, 0.4)
    ctx.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(2.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(w * 0.58, h * 0.28)
    ctx.line_to(w * 0.38, h * 0.5)
    ctx.line_to(w * 0.58, h * 0.72)
    ctx.stroke()


images = {"kyvohud_cat%02d" % (i + 1): (100, 104, cat(i)) for i in range(FRAMES)}
images["qianggou_back_btn_new"] = (33, 33, back_button)
write_images(images)
