#!/usr/bin/python3
"""Draws the first-run guide's pictures into the resource bundle
tvl_ios/resources/TVLGuideVCImages.bundle (looked up there by full file name): the skyline
(city@3x), the page dots (Current@3x, notCurrent@3x), the enter button (Rectangle@3x), page
one's hanging pictures (img_guide_page1_1..5@2x), page two's photo wall (1.png .. 15.png) and
page three's strips (img_guide_page3_1..4.png); and the pages' background tile RectangleBg
(@2x, @3x) among the application's own images."""
import math
import os

import cairo

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")
BUNDLE = os.path.join(ROOT, "TVLGuideVCImages.bundle")
RED = (232 / 255, 72 / 255, 75 / 255)
PALETTE = [(0.96, 0.62, 0.42), (0.45, 0.7, 0.85), (0.62, 0.8, 0.55), (0.93, 0.77, 0.35),
           (0.75, 0.6, 0.85), (0.9, 0.5, 0.55), (0.5, 0.78, 0.75)]


def write(path, width, height, scale, draw):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(width * scale)),
                                 int(round(height * scale)))
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    draw(ctx, width, height)
    surface.write_to_png(path)


def skyline(ctx, w, h):
    ctx.set_source_rgba(0.3, 0.3, 0.36, 0.9)
    x, i = 0.0, 0
    while x < w:
        width = 22 + (i * 37) % 31
        height = 50 + (i * 53) % 100
        ctx.rectangle(x, h - height, width - 3, height)
        ctx.fill()
        x += width
        i += 1
    ctx.set_source_rgba(1, 1, 1, 0.6)
    x, i = 6.0, 0
    while x < w:
        for row in range(3):
            ctx.rectangle(x, h - 40 - row * 14, 4, 6)
        ctx.fill()
        x += 27 + (i * 11) % 13
        i += 1


def dot(colour):
    def draw(ctx, w, h):
        ctx.set_source_rgb(*colour)
        ctx.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
        ctx.fill()
    return draw


def button(ctx, w, h):
    ctx.set_source_rgb(*RED)
    r = h / 2
    ctx.arc(r, r, r, math.pi / 2, 1.5 * math.pi)
    ctx.arc(w - r, r, r, 1.5 * math.pi, math.pi / 2)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(18)
    text = "开始体验"
    e = ctx.text_extents(text)
    ctx.move_to((w - e.width) / 2 - e.x_bearing, (h - e.height) / 2 - e.y_bearing)
    ctx.show_text(text)


def picture(colour, motif):
    def draw(ctx, w, h):
        ctx.set_source_rgb(1, 1, 1)
        ctx.rectangle(0, 0, w, h)
        ctx.fill()
        ctx.set_source_rgb(*colour)
        ctx.rectangle(w * 0.06, w * 0.06, w * 0.88, h - w * 0.12)
        ctx.fill()
        ctx.set_source_rgba(1, 1, 1, 0.85)
        if motif == 0:  # a sun over hills
            ctx.arc(w * 0.7, h * 0.32, w * 0.12, 0, 2 * math.pi)
            ctx.fill()
            ctx.move_to(w * 0.06, h * 0.94)
            ctx.curve_to(w * 0.3, h * 0.5, w * 0.5, h * 0.6, w * 0.94, h * 0.8)
            ctx.line_to(w * 0.94, h * 0.94)
            ctx.fill()
        elif motif == 1:  # a glass
            ctx.move_to(w * 0.35, h * 0.25)
            ctx.line_to(w * 0.65, h * 0.25)
            ctx.line_to(w * 0.55, h * 0.6)
            ctx.line_to(w * 0.45, h * 0.6)
            ctx.close_path()
            ctx.fill()
            ctx.rectangle(w * 0.48, h * 0.6, w * 0.04, h * 0.15)
            ctx.rectangle(w * 0.38, h * 0.75, w * 0.24, h * 0.04)
            ctx.fill()
        else:  # a note
            ctx.arc(w * 0.42, h * 0.68, w * 0.1, 0, 2 * math.pi)
            ctx.fill()
            ctx.rectangle(w * 0.49, h * 0.25, w * 0.05, h * 0.45)
            ctx.fill()
            ctx.rectangle(w * 0.49, h * 0.25, w * 0.2, h * 0.06)
            ctx.fill()
    return draw


def background(ctx, w, h):
    ctx.set_source_rgb(0.98, 0.97, 0.96)
    ctx.paint()
    ctx.set_source_rgba(0, 0, 0, 0.03)
    ctx.rectangle(0, 0, w / 2, h / 2)
    ctx.rectangle(w / 2, h / 2, w / 2, h / 2)
    ctx.fill()


def main():
    os.makedirs(BUNDLE, exist_ok=True)
    write(os.path.join(BUNDLE, "city@3x.png"), 1125, 158, 3, skyline)
    write(os.path.join(BUNDLE, "Current@3x.png"), 8, 8, 3, dot(RED))
    write(os.path.join(BUNDLE, "notCurrent@3x.png"), 8, 8, 3, dot((0.8, 0.8, 0.8)))
    write(os.path.join(BUNDLE, "Rectangle@3x.png"), 165, 50, 3, button)
    for i, side in enumerate((168, 122, 127, 63, 51), start=1):
        write(os.path.join(BUNDLE, "img_guide_page1_%d@2x.png" % i), side, side, 2,
              picture(PALETTE[i % len(PALETTE)], i % 3))
    for i in range(1, 16):
        write(os.path.join(BUNDLE, "%d.png" % i), 120, 120, 1,
              picture(PALETTE[i % len(PALETTE)], i % 3))
    for i, height in enumerate((239, 149, 250, 334), start=1):
        write(os.path.join(BUNDLE, "img_guide_page3_%d.png" % i), 94, height, 2,
              picture(PALETTE[(i + 3) % len(PALETTE)], i % 3))
    for scale in (2, 3):
        write(os.path.join(ROOT, "RectangleBg@%dx.png" % scale), 20, 20, scale, background)


if __name__ == "__main__":
    main()
