#!/usr/bin/python3
"""Draws the pictures of the activity rows into tvl_ios/resources/ as @2x and @3x PNGs (the
poster placeholder and the grey dot between distance and business area), and the posters the
local server's activity fixtures point at into devserver/web/poster/ (one per fixture name:
a coloured sky, hills, water and a sun or moon, the activity's name in the corner).
Run it again after changing a drawing or the fixtures and commit the PNGs."""
import hashlib
import json
import math
import os

import cairo

from cairo_images import rgb, write_images

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
WEB = os.path.join(ROOT, "devserver", "web", "poster")
FIXTURES = os.path.join(ROOT, "devserver", "fixtures", "Event")
POSTER_PREFIX = "http://127.0.0.1:8600/web/poster/"


def default_poster(ctx, w, h):
    """A light grey card with a mountain and a sun outline, shown until the poster loads."""
    rgb(ctx, 236, 236, 240)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    rgb(ctx, 200, 200, 210)
    ctx.move_to(w * 0.18, h * 0.66)
    ctx.line_to(w * 0.42, h * 0.40)
    ctx.line_to(w * 0.56, h * 0.54)
    ctx.line_to(w * 0.66, h * 0.46)
    ctx.line_to(w * 0.82, h * 0.66)
    ctx.close_path()
    ctx.fill()
    ctx.set_line_width(1.2)
    ctx.arc(w * 0.70, h * 0.32, w * 0.07, 0, 2 * math.pi)
    ctx.stroke()


def dot(ctx, w, h):
    """The grey dot between the distance and the business area."""
    rgb(ctx, 136, 136, 136)
    ctx.arc(w / 2, h / 2, min(w, h) / 2, 0, 2 * math.pi)
    ctx.fill()


PICTURES = [
    ("playList_default_poster", 100, 132, default_poster),
    ("playList_dian", 3, 3, dot),
]


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


def poster(path, name, key, w=200, h=264):
    """One fixture poster, its colours and shapes chosen from a hash of `key`."""
    digest = hashlib.sha1(key.encode("utf-8")).digest()
    palettes = [((255, 183, 120), (94, 132, 196)), ((120, 200, 190), (40, 96, 120)),
                ((250, 214, 140), (196, 86, 70)), ((190, 170, 230), (70, 60, 130)),
                ((170, 220, 150), (60, 120, 80)), ((255, 200, 200), (150, 80, 110))]
    sky, land = palettes[digest[0] % len(palettes)]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    gradient = cairo.LinearGradient(0, 0, 0, h)
    gradient.add_color_stop_rgb(0, *[c / 255.0 for c in shade(sky, 1.05)])
    gradient.add_color_stop_rgb(1, *[c / 255.0 for c in shade(sky, 0.75)])
    ctx.set_source(gradient)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    night = digest[1] % 3 == 0
    rgb(ctx, 255, 250, 230) if night else rgb(ctx, 255, 240, 180)
    ctx.arc(w * (0.25 + digest[2] / 512.0), h * 0.22, w * 0.09, 0, 2 * math.pi)
    ctx.fill()
    for layer in range(3):
        rgb(ctx, *shade(land, 1.2 - layer * 0.2))
        base_y = h * (0.52 + layer * 0.1)
        ctx.move_to(0, h)
        ctx.line_to(0, base_y)
        peaks = 3 + digest[3 + layer] % 3
        for p in range(peaks + 1):
            x = w * p / peaks
            y = base_y - (digest[6 + layer + p] % 40) * (h / 400.0) * (1 if p % 2 else 0.4)
            ctx.line_to(x, y)
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.fill()
    rgb(ctx, 255, 255, 255, 0.25)
    ctx.rectangle(0, h * 0.82, w, h * 0.18)
    ctx.fill()
    rgb(ctx, 255, 255, 255)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(18)
    extents = ctx.text_extents(name)
    scale = min(1.0, (w - 20) / max(extents.x_advance, 1))
    ctx.set_font_size(18 * scale)
    ctx.move_to(10, h - 16)
    ctx.show_text(name)
    surface.write_to_png(path)


def fixture_posters():
    """(file key, activity name) for every poster address in the activity list fixtures."""
    found = {}
    for file in sorted(os.listdir(FIXTURES)):
        if not file.startswith("ActivityList"):
            continue
        with open(os.path.join(FIXTURES, file), encoding="utf-8") as f:
            for record in json.load(f)["data"]["list"]:
                url = record.get("posterImg", "")
                if url.startswith(POSTER_PREFIX):
                    found[url[len(POSTER_PREFIX):-len(".png")]] = record["activityName"]
    return found


def main():
    write_images({name: (width, height, draw) for name, width, height, draw in PICTURES})
    os.makedirs(WEB, exist_ok=True)
    for key, name in fixture_posters().items():
        poster(os.path.join(WEB, key + ".png"), name, key)


if __name__ == "__main__":
    main()
