#!/usr/bin/python3
"""Draws the pictures of the photo and report screens into tvl_ios/resources/ as @2x and @3x
PNGs: the browser's save icon, the pager's trash icon, the browser's placeholder, the photo
tile's loading picture, the add tiles of the photo strip and of the report's screenshots, and
the report reason's chosen and unchosen marks, the person page's menu button and entry row
icons, and the person rows' avatar mask and placeholder. The browser's placeholder keeps the name
"imageNo.jpg" the screens ask for; its bytes are PNG, which the image decoder reads by content.

It also draws the sample photos the local server serves under /web/people/ for the people
fixtures (a few plain landscapes and portraits, each with a caption).
Run it again after changing a drawing and commit the PNGs."""
import math
import os
import shutil

import cairo

from cairo_images import OUT, rgb, round_lines, write_images

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "devserver", "web", "people")


def save_icon(ctx, w, h):
    """A white tray with a downward arrow into it."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 2)
    ctx.move_to(w * 0.5, h * 0.22)
    ctx.line_to(w * 0.5, h * 0.62)
    ctx.move_to(w * 0.34, h * 0.47)
    ctx.line_to(w * 0.5, h * 0.63)
    ctx.line_to(w * 0.66, h * 0.47)
    ctx.move_to(w * 0.24, h * 0.6)
    ctx.line_to(w * 0.24, h * 0.78)
    ctx.line_to(w * 0.76, h * 0.78)
    ctx.line_to(w * 0.76, h * 0.6)
    ctx.stroke()


def trash_icon(ctx, w, h):
    """A white bin with its lid and three grooves."""
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.8)
    ctx.move_to(w * 0.22, h * 0.28)
    ctx.line_to(w * 0.78, h * 0.28)
    ctx.move_to(w * 0.4, h * 0.28)
    ctx.line_to(w * 0.42, h * 0.18)
    ctx.line_to(w * 0.58, h * 0.18)
    ctx.line_to(w * 0.6, h * 0.28)
    ctx.move_to(w * 0.3, h * 0.34)
    ctx.line_to(w * 0.34, h * 0.84)
    ctx.line_to(w * 0.66, h * 0.84)
    ctx.line_to(w * 0.7, h * 0.34)
    for x in (0.42, 0.5, 0.58):
        ctx.move_to(w * x, h * 0.44)
        ctx.line_to(w * x, h * 0.74)
    ctx.stroke()


def picture_outline(ctx, w, h, grey):
    """A mountain and a sun in one grey, the sign for "a picture goes here"."""
    rgb(ctx, grey, grey, grey)
    ctx.move_to(w * 0.2, h * 0.7)
    ctx.line_to(w * 0.42, h * 0.42)
    ctx.line_to(w * 0.55, h * 0.56)
    ctx.line_to(w * 0.65, h * 0.47)
    ctx.line_to(w * 0.8, h * 0.7)
    ctx.close_path()
    ctx.fill()
    ctx.arc(w * 0.68, h * 0.3, min(w, h) * 0.07, 0, 2 * math.pi)
    ctx.fill()


def image_no(ctx, w, h):
    """The browser's placeholder: a dark card with a grey picture sign."""
    rgb(ctx, 40, 40, 44)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    picture_outline(ctx, w, h, 110)


def tile_loading(ctx, w, h):
    """A photo tile while its picture loads: light grey with a picture sign."""
    rgb(ctx, 238, 238, 240)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    picture_outline(ctx, w, h, 205)


def add_tile(border, plus):
    """An add tile: a dashed rounded frame around a plus."""

    def draw(ctx, w, h):
        rgb(ctx, 255, 255, 255)
        ctx.rectangle(0, 0, w, h)
        ctx.fill()
        rgb(ctx, *border)
        ctx.set_line_width(1.5)
        ctx.set_dash([4, 3])
        ctx.rectangle(1, 1, w - 2, h - 2)
        ctx.stroke()
        ctx.set_dash([])
        rgb(ctx, *plus)
        ctx.set_line_width(3)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.move_to(w / 2, h * 0.32)
        ctx.line_to(w / 2, h * 0.68)
        ctx.move_to(w * 0.32, h / 2)
        ctx.line_to(w * 0.68, h / 2)
        ctx.stroke()

    return draw


def reason_unselected(ctx, w, h):
    """An empty grey ring."""
    rgb(ctx, 190, 190, 190)
    ctx.set_line_width(1.5)
    ctx.arc(w / 2, h / 2, w * 0.3, 0, 2 * math.pi)
    ctx.stroke()


def reason_selected(ctx, w, h):
    """A filled dark ring with a white tick."""
    rgb(ctx, 43, 43, 54)
    ctx.arc(w / 2, h / 2, w * 0.31, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    round_lines(ctx, 1.8)
    ctx.move_to(w * 0.36, h * 0.5)
    ctx.line_to(w * 0.46, h * 0.6)
    ctx.line_to(w * 0.65, h * 0.4)
    ctx.stroke()


def manager_icon(ctx, w, h):
    """Three white dots in a row: the person page's menu button."""
    rgb(ctx, 255, 255, 255)
    for x in (0.3, 0.5, 0.7):
        ctx.arc(w * x, h * 0.5, w * 0.06, 0, 2 * math.pi)
        ctx.fill()


def send_invitation_icon(ctx, w, h):
    """A red envelope: the "TA的邀约" row."""
    rgb(ctx, 251, 94, 94)
    ctx.set_line_width(1.6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.rectangle(w * 0.12, h * 0.24, w * 0.76, h * 0.52)
    ctx.move_to(w * 0.12, h * 0.24)
    ctx.line_to(w * 0.5, h * 0.54)
    ctx.line_to(w * 0.88, h * 0.24)
    ctx.stroke()


def collect_icon(ctx, w, h):
    """A red heart: the "TA喜欢的" row."""
    rgb(ctx, 251, 94, 94)
    ctx.move_to(w * 0.5, h * 0.84)
    ctx.curve_to(w * 0.05, h * 0.52, w * 0.12, h * 0.12, w * 0.5, h * 0.32)
    ctx.curve_to(w * 0.88, h * 0.12, w * 0.95, h * 0.52, w * 0.5, h * 0.84)
    ctx.fill()


def avatar_mask(ctx, w, h):
    """White corners around a clear rounded rectangle: laid over a contact's avatar, it rounds
    the picture's corners against the white row."""
    radius = 6
    rgb(ctx, 255, 255, 255)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.rectangle(0, 0, w, h)
    ctx.new_sub_path()
    ctx.arc(w - radius, radius, radius, -math.pi / 2, 0)
    ctx.arc(w - radius, h - radius, radius, 0, math.pi / 2)
    ctx.arc(radius, h - radius, radius, math.pi / 2, math.pi)
    ctx.arc(radius, radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.fill()


def contact_avatar(ctx, w, h):
    """A grey head and shoulders on a pale ground: a person row without an avatar."""
    rgb(ctx, 232, 232, 238)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 190, 190, 202)
    ctx.arc(w / 2, h * 0.4, w * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(w / 2, h * 1.05, w * 0.4, 0, 2 * math.pi)
    ctx.fill()


# name -> (width, height in points, painter)
IMAGES = {
    "save image": (40, 40, save_icon),
    "deleteImage_ trash": (24, 24, trash_icon),
    "imageNo": (375, 567, image_no),
    "personal_defaut_avatar": (80, 80, tile_loading),
    "person_defaultPhoto": (80, 80, add_tile((200, 200, 200), (170, 170, 170))),
    "reportOther_ImagesAdd": (80, 80, add_tile((225, 225, 225), (43, 43, 54))),
    "report_unselected": (30, 30, reason_unselected),
    "report_selected": (30, 30, reason_selected),
    "personal_manager": (40, 40, manager_icon),
    "personal_sendInv": (22, 22, send_invitation_icon),
    "personal_collect": (22, 22, collect_icon),
    "MaskCopy 1": (55, 63, avatar_mask),
    "contact_default_avatar": (55, 63, contact_avatar),
}

# Sample photos: name -> (width, height in pixels, sky, ground, caption)
PHOTOS = {
    "photo_lake": (960, 640, (126, 176, 222), (58, 120, 96), "西湖晨跑"),
    "photo_hill": (960, 640, (242, 180, 120), (110, 92, 80), "莫干山徒步"),
    "photo_city": (640, 960, (40, 50, 90), (30, 30, 40), "外滩夜景"),
    "photo_cafe": (800, 800, (236, 222, 200), (150, 110, 80), "周末咖啡"),
    "photo_snow": (960, 640, (200, 220, 240), (245, 245, 250), "长白山滑雪"),
}


def photo(width, height, sky, ground, caption):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    rgb(ctx, *sky)
    ctx.rectangle(0, 0, width, height)
    ctx.fill()
    rgb(ctx, *ground)
    ctx.move_to(0, height * 0.7)
    ctx.curve_to(width * 0.3, height * 0.5, width * 0.6, height * 0.8, width, height * 0.6)
    ctx.line_to(width, height)
    ctx.line_to(0, height)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 255, 244, 214)
    ctx.arc(width * 0.75, height * 0.25, min(width, height) * 0.08, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(min(width, height) * 0.07)
    ctx.move_to(width * 0.06, height * 0.93)
    ctx.show_text(caption)
    return surface


def main():
    write_images(IMAGES)
    # The placeholder is asked for as a .jpg.
    for scale in (2, 3):
        png = os.path.join(OUT, "imageNo@%dx.png" % scale)
        shutil.move(png, os.path.join(OUT, "imageNo@%dx.jpg" % scale))
    os.makedirs(WEB, exist_ok=True)
    for name, (width, height, sky, ground, caption) in PHOTOS.items():
        photo(width, height, sky, ground, caption).write_to_png(os.path.join(WEB, name + ".png"))


if __name__ == "__main__":
    main()
