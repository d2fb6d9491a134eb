#!/usr/bin/python3
"""Draws the application shell's pictures into tvl_ios/resources (@2x and @3x unless said):
the tab icons (tabbar_normal_N, tabbar_selected_N), the invitations tab's logo frames
(discover_0 .. discover_35), the about screen's icon (set_aboutApp), the share pictures
(shareAppIcon, the five platform icons and the platform list socialSharePlatforms.plist),
the map button (actMapIcon) and the welcome video stand-in: welcome_video.mp4 (a movie header
giving the length, no frames) with its still welcome_video.png."""
import math
import os
import struct

import cairo

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")
RED = (232 / 255, 72 / 255, 75 / 255)
INK = (43 / 255, 43 / 255, 54 / 255)


def png(name, width, height, draw, scales=(2, 3)):
    for scale in scales:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(width * scale), int(height * scale))
        ctx = cairo.Context(surface)
        ctx.scale(scale, scale)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        draw(ctx, width, height)
        suffix = "" if scales == (1,) else "@%dx" % scale
        surface.write_to_png(os.path.join(OUT, "%s%s.png" % (name, suffix)))


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


# --- Tab icons, 25 by 25 points, drawn as outlines.
def tab_invitation(ctx):
    rounded(ctx, 3, 6, 19, 14, 2)
    ctx.stroke()
    ctx.move_to(3.5, 7)
    ctx.line_to(12.5, 14)
    ctx.line_to(21.5, 7)
    ctx.stroke()


def tab_chat(ctx):
    rounded(ctx, 3, 4, 19, 14, 4)
    ctx.stroke()
    ctx.move_to(8, 18)
    ctx.line_to(7, 22)
    ctx.line_to(12, 18)
    ctx.stroke()
    for x in (8.5, 12.5, 16.5):
        ctx.arc(x, 11, 1.1, 0, 2 * math.pi)
        ctx.fill()


def tab_discover(ctx):
    ctx.arc(12.5, 12.5, 9.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(16.5, 8.5)
    ctx.line_to(14, 14)
    ctx.line_to(8.5, 16.5)
    ctx.line_to(11, 11)
    ctx.close_path()
    ctx.fill()


def tab_friends(ctx):
    ctx.arc(9.5, 9, 3.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(9.5, 22, 7, math.pi * 1.15, math.pi * 1.85)
    ctx.stroke()
    ctx.arc(17, 8, 3, -math.pi * 0.6, math.pi * 0.6)
    ctx.stroke()
    ctx.arc(16, 21, 6.5, math.pi * 1.5, math.pi * 1.9)
    ctx.stroke()


def tab_me(ctx):
    ctx.arc(12.5, 9, 4.5, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(12.5, 24, 9, math.pi * 1.12, math.pi * 1.88)
    ctx.stroke()


TABS = (tab_invitation, tab_chat, tab_discover, tab_friends, tab_me)


def tab_icons():
    for index, shape in enumerate(TABS):
        for name, colour in (("tabbar_normal_%d", (0.6, 0.6, 0.6)), ("tabbar_selected_%d", (1, 1, 1))):
            def draw(ctx, w, h, shape=shape, colour=colour):
                ctx.set_source_rgb(*colour)
                ctx.set_line_width(1.6)
                shape(ctx)
            png(name % index, 25, 25, draw)


# --- The invitations tab's logo: a ring drawn round once, then a dot dropping into it.
def discover_frames():
    count = 36
    for frame in range(count):
        t = frame / (count - 1)

        def draw(ctx, w, h, t=t):
            ctx.set_source_rgb(*RED)
            ctx.set_line_width(2.2)
            sweep = min(1.0, t / 0.7)
            if sweep > 0:
                ctx.arc(13.5, 13.5, 10, -math.pi / 2, -math.pi / 2 + sweep * 2 * math.pi)
                ctx.stroke()
            if t > 0.7:
                drop = (t - 0.7) / 0.3
                ctx.arc(13.5, 3 + drop * 10.5, 3.2, 0, 2 * math.pi)
                ctx.fill()
        png("discover_%d" % frame, 27, 27, draw)


# --- Application icon pictures.
def app_mark(ctx, x, y, size):
    rounded(ctx, x, y, size, size, size * 0.22)
    ctx.set_source_rgb(*RED)
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(size * 0.08)
    ctx.arc(x + size / 2, y + size / 2, size * 0.26, 0, 2 * math.pi)
    ctx.stroke()
    ctx.arc(x + size / 2, y + size / 2, size * 0.08, 0, 2 * math.pi)
    ctx.fill()


def about_icon(ctx, w, h):
    app_mark(ctx, 4, 0, 80)
    ctx.set_source_rgb(*INK)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(17)
    extents = ctx.text_extents("DAVORI")
    ctx.move_to((w - extents.width) / 2 - extents.x_bearing, 110)
    ctx.show_text("DAVORI")


def share_app_icon(ctx, w, h):
    app_mark(ctx, 0, 0, w)


def map_icon(ctx, w, h):
    ctx.set_source_rgb(1, 1, 1)
    ctx.move_to(11, 20)
    ctx.curve_to(4, 12, 4, 9, 4, 8.5)
    ctx.arc(11, 8.5, 7, math.pi, 2 * math.pi)
    ctx.curve_to(18, 9, 18, 12, 11, 20)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgb(*RED)
    ctx.arc(11, 8.5, 2.6, 0, 2 * math.pi)
    ctx.fill()


# --- Share platforms: a coloured disc with a simple white mark each.
def bubble(ctx, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def mark_wechat(ctx):
    bubble(ctx, 25, 27, 10)
    bubble(ctx, 36, 34, 8)


def mark_moments(ctx):
    for i in range(6):
        a = i * math.pi / 3
        ctx.move_to(30, 30)
        ctx.arc(30, 30, 12, a, a + math.pi / 4)
        ctx.close_path()
        ctx.fill()


def mark_qq(ctx):
    ctx.save()
    ctx.translate(30, 28)
    ctx.scale(1, 1.3)
    bubble(ctx, 0, 0, 9)
    ctx.restore()
    ctx.rectangle(21, 38, 18, 3)
    ctx.fill()


def mark_qzone(ctx):
    points = []
    for i in range(10):
        r = 13 if i % 2 == 0 else 5.5
        a = -math.pi / 2 + i * math.pi / 5
        points.append((30 + r * math.cos(a), 31 + r * math.sin(a)))
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.fill()


def mark_sina(ctx):
    ctx.save()
    ctx.translate(28, 33)
    ctx.scale(1.4, 1)
    bubble(ctx, 0, 0, 9)
    ctx.restore()
    ctx.set_line_width(2.5)
    ctx.arc(38, 22, 6, -math.pi / 2, 0)
    ctx.stroke()


PLATFORMS = (
    ("share_wechat", "微信好友", "wxsession", (0.2, 0.73, 0.27), mark_wechat),
    ("share_moments", "朋友圈", "wxtimeline", (0.33, 0.69, 0.25), mark_moments),
    ("share_qq", "QQ", "qq", (0.22, 0.6, 0.93), mark_qq),
    ("share_qzone", "QQ空间", "qzone", (0.98, 0.75, 0.13), mark_qzone),
    ("share_sina", "新浪微博", "sina", (0.9, 0.22, 0.2), mark_sina),
)


def share_icons():
    for name, _, _, colour, mark in PLATFORMS:
        # The sheet shows icons aspect-filled in a 4:5 frame, so the disc sits in one.
        def draw(ctx, w, h, colour=colour, mark=mark):
            ctx.translate(0, 6)
            ctx.scale(0.8, 0.8)
            ctx.set_source_rgb(*colour)
            bubble(ctx, 30, 30, 30)
            ctx.set_source_rgb(1, 1, 1)
            mark(ctx)
        png(name, 48, 60, draw)
    rows = "".join(
        "\t<dict>\n\t\t<key>platformIcon</key>\n\t\t<string>%s</string>\n"
        "\t\t<key>platformName</key>\n\t\t<string>%s</string>\n"
        "\t\t<key>platformType</key>\n\t\t<string>%s</string>\n\t</dict>\n" % (icon, title, key)
        for icon, title, key, _, _ in PLATFORMS)
    with open(os.path.join(OUT, "socialSharePlatforms.plist"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
                '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
                '<plist version="1.0">\n<array>\n%s</array>\n</plist>\n' % rows)


# --- The welcome video: a movie header of 6 seconds and a still of 375 by 667 points at 2x.
def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def welcome_video():
    timescale, seconds = 600, 6
    mvhd = (bytes(4) + struct.pack(">IIII", 0, 0, timescale, timescale * seconds)
            + struct.pack(">IH", 0x00010000, 0x0100) + bytes(10)
            + struct.pack(">9I", 0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000)
            + bytes(24) + struct.pack(">I", 2))
    movie = box(b"ftyp", b"isom" + bytes(4) + b"isommp41") + box(b"moov", box(b"mvhd", mvhd))
    with open(os.path.join(OUT, "welcome_video.mp4"), "wb") as f:
        f.write(movie)

    def draw(ctx, w, h):
        gradient = cairo.LinearGradient(0, 0, 0, h)
        gradient.add_color_stop_rgb(0, 0.16, 0.16, 0.2)
        gradient.add_color_stop_rgb(1, *RED)
        ctx.set_source(gradient)
        ctx.paint()
        ctx.set_source_rgba(1, 1, 1, 0.12)
        for cx, cy, r in ((70, 140, 90), (310, 260, 120), (150, 470, 70)):
            bubble(ctx, cx, cy, r)
        app_mark(ctx, w / 2 - 40, 230, 80)
        ctx.set_source_rgb(1, 1, 1)
        ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(30)
        extents = ctx.text_extents("DAVORI")
        ctx.move_to((w - extents.width) / 2 - extents.x_bearing, 360)
        ctx.show_text("DAVORI")
    png("welcome_video", 375, 667, draw, scales=(2,))
    os.replace(os.path.join(OUT, "welcome_video@2x.png"), os.path.join(OUT, "welcome_video.png"))


def main():
    tab_icons()
    discover_frames()
    png("set_aboutApp", 88, 118, about_icon)
    png("shareAppIcon", 60, 60, share_app_icon)
    png("actMapIcon", 22, 22, map_icon)
    share_icons()
    welcome_video()


if __name__ == "__main__":
    main()
