"""What the cairo image scripts share: where the pictures go and how a table of painters becomes
@2x and @3x PNGs. Not run on its own."""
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


def rgb(ctx, r, g, b, a=1.0):
    """Sets a 0-255 colour with 0-1 alpha as the source."""
    ctx.set_source_rgba(r / 255.0, g / 255.0, b / 255.0, a)
