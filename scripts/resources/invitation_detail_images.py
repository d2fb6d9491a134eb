#!/usr/bin/python3
"""Draws the pictures of the invitation detail into tvl_ios/resources/ as @2x and @3x PNGs: the
share button, the heart (liked and not), the phone on the confirmed partner's button, the icons
of a comment's swipe buttons and the two first-visit coach marks.
Run it again after changing a drawing and commit the PNGs."""
import math

from cairo_images import coach_bubble, rgb, round_lines, write_images


def right_share(ctx, w, h):
    """Three white dots joined by two lines, the usual share sign."""
    rgb(ctx, 255, 255, 255)
    points = [(w * 0.75, h * 0.22), (w * 0.25, h * 0.5), (w * 0.75, h * 0.78)]
    round_lines(ctx, 1.6)
    ctx.move_to(*points[0])
    ctx.line_to(*points[1])
    ctx.line_to(*points[2])
    ctx.stroke()
    for x, y in points:
        ctx.arc(x, y, w * 0.13, 0, 2 * math.pi)
        ctx.fill()


def heart_path(ctx, w, h):
    cx = w / 2
    ctx.move_to(cx, h * 0.88)
    ctx.curve_to(w * 0.05, h * 0.55, w * 0.02, h * 0.12, cx - w * 0.22, h * 0.12)
    ctx.curve_to(cx - w * 0.08, h * 0.12, cx, h * 0.22, cx, h * 0.3)
    ctx.curve_to(cx, h * 0.22, cx + w * 0.08, h * 0.12, cx + w * 0.22, h * 0.12)
    ctx.curve_to(w * 0.98, h * 0.12, w * 0.95, h * 0.55, cx, h * 0.88)
    ctx.close_path()


def inv_like(ctx, w, h):
    """A filled red heart."""
    heart_path(ctx, w, h)
    rgb(ctx, 251, 94, 94)
    ctx.fill()


def inv_unlike(ctx, w, h):
    """The heart's white outline."""
    heart_path(ctx, w, h)
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.5)
    ctx.stroke()


def green_phone(ctx, w, h):
    """A white handset, tilted, on the green button."""
    rgb(ctx, 255, 255, 255)
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.rotate(-math.pi / 4)
    round_lines(ctx, w * 0.16)
    ctx.move_to(-w * 0.3, -h * 0.05)
    ctx.curve_to(-w * 0.2, h * 0.2, w * 0.2, h * 0.2, w * 0.3, -h * 0.05)
    ctx.stroke()
    for side in (-1, 1):
        ctx.rectangle(side * w * 0.3 - w * 0.1, -h * 0.16, w * 0.2, h * 0.16)
        ctx.fill()
    ctx.restore()


def delete_comment(ctx, w, h):
    """A white bin with a lid."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.4)
    ctx.move_to(w * 0.18, h * 0.25)
    ctx.line_to(w * 0.82, h * 0.25)
    ctx.move_to(w * 0.4, h * 0.25)
    ctx.line_to(w * 0.42, h * 0.12)
    ctx.line_to(w * 0.58, h * 0.12)
    ctx.line_to(w * 0.6, h * 0.25)
    ctx.stroke()
    ctx.move_to(w * 0.26, h * 0.32)
    ctx.line_to(w * 0.3, h * 0.88)
    ctx.line_to(w * 0.7, h * 0.88)
    ctx.line_to(w * 0.74, h * 0.32)
    ctx.stroke()
    for x in (0.42, 0.58):
        ctx.move_to(w * x, h * 0.42)
        ctx.line_to(w * x, h * 0.76)
    ctx.stroke()


def jubao(ctx, w, h):
    """A white warning triangle with an exclamation mark."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.4)
    ctx.move_to(w / 2, h * 0.1)
    ctx.line_to(w * 0.92, h * 0.86)
    ctx.line_to(w * 0.08, h * 0.86)
    ctx.close_path()
    ctx.stroke()
    ctx.move_to(w / 2, h * 0.38)
    ctx.line_to(w / 2, h * 0.6)
    ctx.stroke()
    ctx.arc(w / 2, h * 0.72, 0.9, 0, 2 * math.pi)
    ctx.fill()


def coach_mark(ctx, w, h, text, arrow_x):
    """A white rounded bubble with `text`, a dashed arrow down to the tool bar at `arrow_x` (a
    fraction of the width) and a ring where the finger goes."""
    x0, y0, x1, y1 = 4, 6, w - 4, 6 + h * 0.3
    coach_bubble(ctx, x0, y0, x1, y1, [text], font_size=14)
    ax = w * arrow_x
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.set_dash([5, 4])
    ctx.move_to(ax, y1 + 6)
    ctx.line_to(ax, h - 36)
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(ax - 7, h - 44)
    ctx.line_to(ax, h - 34)
    ctx.line_to(ax + 7, h - 44)
    ctx.stroke()
    ctx.arc(ax, h - 18, 12, 0, 2 * math.pi)
    ctx.stroke()


def indicator_act_over(ctx, w, h):
    coach_mark(ctx, w, h, "点这里可以关闭约会", 0.5)


def indicator_eval(ctx, w, h):
    coach_mark(ctx, w, h, "约会结束，去评价吧", 0.7)


# name -> (width, height in points, painter)
IMAGES = {
    "rightShare": (22, 22, right_share),
    "inv_like": (22, 20, inv_like),
    "inv_unlike": (22, 20, inv_unlike),
    "greenPhone": (22, 22, green_phone),
    "delete_comment": (20, 20, delete_comment),
    "jubao": (20, 20, jubao),
    "indicator_actOver": (198.5, 204.5, indicator_act_over),
    "indicator_eval": (165, 204.5, indicator_eval),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
