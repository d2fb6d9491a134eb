#!/usr/bin/python3
"""Draws the pictures of the tribe screens into tvl_ios/resources/ as @2x and @3x PNGs: the
default tribe avatar, the member grid's invite and remove items, the owner badge, the chooser's
mark for people already in the tribe and the two faces of the message-receive switch.

It also draws the sample avatars the local server serves under /web/tribe/ for the tribe
fixtures (tribe pictures and member portraits, each with a caption) and the service's feedback
account.
Run it again after changing a drawing and commit the PNGs."""
import math
import os

import cairo

from cairo_images import rgb, round_lines, write_images

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "devserver", "web", "tribe")


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def person(ctx, cx, top, size):
    """A head and shoulders, `size` points high, centred on cx."""
    ctx.arc(cx, top + size * 0.28, size * 0.22, 0, 2 * math.pi)
    ctx.fill()
    ctx.move_to(cx - size * 0.42, top + size)
    ctx.curve_to(cx - size * 0.42, top + size * 0.58, cx + size * 0.42, top + size * 0.58,
                 cx + size * 0.42, top + size)
    ctx.close_path()
    ctx.fill()


def default_tribe_icon(ctx, w, h):
    """Three people on a sky-blue rounded square."""
    rgb(ctx, 92, 172, 238)
    rounded(ctx, 0, 0, w, h, w * 0.12)
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.75)
    person(ctx, w * 0.28, h * 0.34, h * 0.42)
    person(ctx, w * 0.72, h * 0.34, h * 0.42)
    rgb(ctx, 255, 255, 255)
    person(ctx, w * 0.5, h * 0.22, h * 0.56)


def grid_item(sign):
    """A dashed rounded square with a plus or a minus, as the grid's action items."""
    def draw(ctx, w, h):
        rgb(ctx, 255, 255, 255)
        rounded(ctx, 1, 1, w - 2, h - 2, 4)
        ctx.fill_preserve()
        rgb(ctx, 190, 190, 196)
        ctx.set_line_width(1.5)
        ctx.set_dash([4, 3])
        ctx.stroke()
        ctx.set_dash([])
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(w * 0.32, h * 0.5)
        ctx.line_to(w * 0.68, h * 0.5)
        if sign == "+":
            ctx.move_to(w * 0.5, h * 0.32)
            ctx.line_to(w * 0.5, h * 0.68)
        ctx.stroke()
    return draw


def owner_badge(ctx, w, h):
    """An orange tag with a small crown."""
    rgb(ctx, 255, 150, 40)
    rounded(ctx, 0, 0, w, h, h / 2)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.move_to(w * 0.2, h * 0.72)
    ctx.line_to(w * 0.22, h * 0.3)
    ctx.line_to(w * 0.36, h * 0.5)
    ctx.line_to(w * 0.5, h * 0.22)
    ctx.line_to(w * 0.64, h * 0.5)
    ctx.line_to(w * 0.78, h * 0.3)
    ctx.line_to(w * 0.8, h * 0.72)
    ctx.close_path()
    ctx.fill()


def already_member(ctx, w, h):
    """A grey filled circle with a white tick: chosen before, cannot change."""
    rgb(ctx, 200, 200, 204)
    ctx.arc(w / 2, h / 2, w / 2 - 1, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.move_to(w * 0.28, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.36)
    ctx.stroke()


def switch(on):
    def draw(ctx, w, h):
        rgb(ctx, *((76, 217, 100) if on else (229, 229, 234)))
        rounded(ctx, 0, 0, w, h, h / 2)
        ctx.fill()
        rgb(ctx, 255, 255, 255)
        ctx.arc(w - h / 2 if on else h / 2, h / 2, h / 2 - 2, 0, 2 * math.pi)
        ctx.fill()
    return draw


# name -> (width, height in points, painter)
IMAGES = {
    "defaultTribeIcon": (60, 60, default_tribe_icon),
    "tribe_Member_Invite": (60, 60, grid_item("+")),
    "tribe_Member_Delete": (60, 60, grid_item("-")),
    "tribeMember_owner": (30, 16, owner_badge),
    "choseContact_unSelected": (22, 22, already_member),
    "tribe_switch_on": (51, 31, switch(True)),
    "tribe_switch_off": (51, 31, switch(False)),
}

# Sample avatars: name -> (background, caption)
AVATARS = {
    "tribe_cycling": ((70, 150, 110), "骑行"),
    "tribe_hiking": ((200, 120, 70), "徒步"),
    "tribe_drama": ((120, 90, 170), "话剧"),
    "member_chen": ((90, 140, 200), "晓明"),
    "member_lin": ((220, 130, 150), "小林"),
    "member_zhou": ((110, 110, 120), "周舟"),
    "service_feedback": ((240, 140, 40), "反馈"),
}


def avatar(background, caption, side=240):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, side, side)
    ctx = cairo.Context(surface)
    rgb(ctx, *background)
    ctx.rectangle(0, 0, side, side)
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.35)
    person(ctx, side * 0.5, side * 0.12, side * 0.62)
    rgb(ctx, 255, 255, 255)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(side * 0.2)
    extents = ctx.text_extents(caption)
    ctx.move_to((side - extents.x_advance) / 2, side * 0.92)
    ctx.show_text(caption)
    return surface


def main():
    write_images(IMAGES)
    os.makedirs(WEB, exist_ok=True)
    for name, (background, caption) in AVATARS.items():
        avatar(background, caption).write_to_png(os.path.join(WEB, name + ".png"))


if __name__ == "__main__":
    main()
