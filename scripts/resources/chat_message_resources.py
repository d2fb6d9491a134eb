#!/usr/bin/python3
"""Writes what the chat's message handling bundles into tvl_ios/resources/:
input_plug_ico_tribe_nor (the input panel's tile that starts a group chat, 60 points, as @2x and
@3x PNGs like the kit's own tiles) and messageSound.mp3 (the new-message sound: a few silent
MPEG-1 layer III frames, enough for the audio player to read a length from). Run it again after
changing either and commit the files."""
import math
import os

import cairo

from cairo_images import OUT, rgb, write_images

TILE = 60
# 128 kbit/s, 44.1 kHz, mono, no padding: 417 bytes a frame, 1152 samples (about 26 ms).
FRAME_HEADER = bytes([0xFF, 0xFB, 0x90, 0xC4])
FRAME_BYTES = 417
FRAMES = 19  # about half a second


def rounded(ctx, x0, y0, x1, y1, r):
    ctx.new_sub_path()
    ctx.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    ctx.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    ctx.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    ctx.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def person(ctx, cx, top, size):
    r = size * 0.22
    ctx.arc(cx, top + r, r, 0, 2 * math.pi)
    ctx.stroke()
    ctx.move_to(cx - size * 0.42, top + size)
    ctx.curve_to(cx - size * 0.42, top + size * 0.55, cx + size * 0.42, top + size * 0.55,
                 cx + size * 0.42, top + size)
    ctx.stroke()


def tribe_tile(ctx, w, h):
    """The kit's white tile with three people, the middle one in front."""
    rounded(ctx, 0.5, 0.5, w - 0.5, h - 0.5, 8)
    rgb(ctx, 255, 255, 255)
    ctx.fill_preserve()
    rgb(ctx, 209, 209, 214)
    ctx.set_line_width(1)
    ctx.stroke()
    rgb(ctx, 97, 102, 115)
    ctx.set_line_width(2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    person(ctx, 19, 20, 20)
    person(ctx, 41, 20, 20)
    rgb(ctx, 255, 255, 255)
    ctx.arc(30, 22 + 24 * 0.22, 24 * 0.22 + 3, 0, 2 * math.pi)
    ctx.fill()
    rgb(ctx, 97, 102, 115)
    person(ctx, 30, 17, 26)


def message_sound():
    frame = FRAME_HEADER + bytes(FRAME_BYTES - len(FRAME_HEADER))
    with open(os.path.join(OUT, "messageSound.mp3"), "wb") as f:
        f.write(frame * FRAMES)


if __name__ == "__main__":
    write_images({"input_plug_ico_tribe_nor": (TILE, TILE, tribe_tile)})
    message_sound()
