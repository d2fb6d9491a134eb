"""What the cairo image scripts share: where the pictures go and how a table of painters becomes
@2x and @3x PNGs. Not run on its own."""
import math
import os

import cairo

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")


def write_images(images):
    """images: name -> (width, height in points, painter(ctx, width, height))."""
    for name, (width, height, draw) in images.items():
        for scale in (2, 3):
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(round(width * scale)),
                                         int(round(height * scale)))
            ctx = cairo.Context(surface)
            ctx.scale(scale, scale)
            draw(ctx, width, height)
            surface.write_to_png(os.path.join(OUT, "%s@%dx.png" % (name, scale)))


def round_lines(ctx, width):
    """Strokes `width` wide with round caps and joins."""
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)


def rgb(ctx, r, g, b, a=1.0):
    """Sets a 0-255 colour with 0-1 alpha as the source."""
    ctx.set_source_rgba(r / 255.0, g / 255.0, b / 255.0, a)


def coach_bubble(ctx, x0, y0, x1, y1, lines, font_size=13):
    """A coach mark's white rounded box with its lines of text centred in red."""
    radius = 8
    rgb(ctx, 255, 255, 255)
    ctx.new_sub_path()
    ctx.arc(x1 - radius, y0 + radius, radius, -math.pi / 2, 0)
    ctx.arc(x1 - radius, y1 - radius, radius, 0, math.pi / 2)
    ctx.arc(x0 + radius, y1 - radius, radius, math.pi / 2, math.pi)
    ctx.arc(x0 + radius, y0 + radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 251, 94, 94)
    ctx.select_font_face("Noto Sans CJK SC", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(font_size)
    height = y1 - y0
    for index, text in enumerate(lines):
        extents = ctx.text_extents(text)
        y = y0 + height * (index + 1) / (len(lines) + 1)
        ctx.move_to((x0 + x1 - extents.width) / 2 - extents.x_bearing,
                    y - extents.height / 2 - extents.y_bearing)
        ctx.show_text(text)
