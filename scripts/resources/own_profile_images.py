#!/usr/bin/python3
"""Draws the pictures of the me tab and the recent visitors into tvl_ios/resources/ as @2x and
@3x PNGs: the settings gear of the tab's bar, the entry row icons (signed up, taken part,
visitors, inviting friends; "personal_ visitor" keeps the blank in its name), the first-visit
coach mark pointing at the profile row, and the visitor avatar's mask.
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import coach_bubble, rgb, round_lines, write_images

RED = (251, 94, 94)


def setting_icon(ctx, w, h):
    """A white gear: eight teeth around a ring."""
    rgb(ctx, 255, 255, 255)
    cx, cy = w / 2, h / 2
    outer, inner = w * 0.42, w * 0.3
    for tooth in range(8):
        angle = tooth * math.pi / 4
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(angle)
        ctx.rectangle(-w * 0.07, -outer, w * 0.14, outer - inner + 1)
        ctx.restore()
        ctx.fill()
    round_lines(ctx, w * 0.1)
    ctx.arc(cx, cy, inner - w * 0.03, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(cx, cy, w * 0.09, 0, 2 * math.pi)
    ctx.fill()


def apply_icon(ctx, w, h):
    """A red form with a pen line: signed up."""
    rgb(ctx, *RED)
    round_lines(ctx, 1.6)
    ctx.rectangle(w * 0.18, h * 0.12, w * 0.56, h * 0.76)
    ctx.move_to(w * 0.3, h * 0.34)
    ctx.line_to(w * 0.62, h * 0.34)
    ctx.move_to(w * 0.3, h * 0.52)
    ctx.line_to(w * 0.54, h * 0.52)
    ctx.move_to(w * 0.58, h * 0.86)
    ctx.line_to(w * 0.88, h * 0.5)
    ctx.stroke()


def part_icon(ctx, w, h):
    """A red flag: taken part."""
    rgb(ctx, *RED)
    round_lines(ctx, 1.6)
    ctx.move_to(w * 0.24, h * 0.9)
    ctx.line_to(w * 0.24, h * 0.1)
    ctx.stroke()
    ctx.move_to(w * 0.24, h * 0.12)
    ctx.line_to(w * 0.82, h * 0.3)
    ctx.line_to(w * 0.24, h * 0.5)
    ctx.close_path()
    ctx.fill()


def visitor_icon(ctx, w, h):
    """A red footprint pair: recent visitors."""
    rgb(ctx, *RED)
    for x, y in ((0.34, 0.6), (0.64, 0.36)):
        ctx.save()
        ctx.translate(w * x, h * y)
        ctx.scale(w * 0.13, h * 0.22)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.fill()
        ctx.arc(w * x, h * (y + 0.3), w * 0.08, 0, 2 * math.pi)
        ctx.fill()


def invite_icon(ctx, w, h):
    """A red person with a plus: inviting friends."""
    rgb(ctx, *RED)
    round_lines(ctx, 1.6)
    ctx.arc(w * 0.4, h * 0.32, w * 0.16, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(w * 0.4, h * 0.92, w * 0.32, math.pi * 1.15, math.pi * 1.85)
    ctx.stroke()
    ctx.move_to(w * 0.8, h * 0.42)
    ctx.line_to(w * 0.8, h * 0.7)
    ctx.move_to(w * 0.66, h * 0.56)
    ctx.line_to(w * 0.94, h * 0.56)
    ctx.stroke()


def indicator_com_info(ctx, w, h):
    """A white bubble saying where to edit the profile, its arrow up to the profile row."""
    x0, y0, x1, y1 = 4, 34, w - 4, h - 6
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.set_dash([5, 4])
    ctx.move_to(w * 0.78, y0 - 4)
    ctx.line_to(w * 0.78, 8)
    ctx.stroke()
    ctx.set_dash([])
    ctx.move_to(w * 0.78 - 7, 16)
    ctx.line_to(w * 0.78, 6)
    ctx.line_to(w * 0.78 + 7, 16)
    ctx.stroke()
    coach_bubble(ctx, x0, y0, x1, y1, ["点这里完善个人资料", "资料越完整，越容易被邀约"])


def mask_copy(ctx, w, h):
    """A white frame with rounded inner corners over the visitor's avatar."""
    rgb(ctx, 255, 255, 255)
    radius = 6
    ctx.rectangle(0, 0, w, h)
    ctx.new_sub_path()
    ctx.arc(w - radius, radius, radius, -math.pi / 2, 0)
    ctx.arc(w - radius, h - radius, radius, 0, math.pi / 2)
    ctx.arc(radius, h - radius, radius, math.pi / 2, math.pi)
    ctx.arc(radius, radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.fill()


# name -> (width, height in points, painter)
IMAGES = {
    "personal_setting": (22, 22, setting_icon),
    "personal_apply": (22, 22, apply_icon),
    "personal_part": (22, 22, part_icon),
    "personal_ visitor": (22, 22, visitor_icon),
    "personal_invFriends": (22, 22, invite_icon),
    "indicator_comInfo": (251.5, 114.5, indicator_com_info),
    "MaskCopy 1": (75, 86, mask_copy),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
