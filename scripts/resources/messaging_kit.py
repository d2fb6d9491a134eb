#!/usr/bin/python3
"""Draws the messaging kit's resources into tvl_ios/resources:
- MessagingKit.bundle: the bubbles (stretched from their middle), the failed mark, the muted
  mark of the conversation list, the input
  bar's emoticon and "+" buttons and the two plug-in icons (@2x and @3x);
- CustomizedUIResources.bundle/skin.json: the colours of the screens;
- VVmei.emo, MiaoMiao.emo, Cat_Girl.emo: emoticon packs of simple vector faces, each a directory
  with manifest.json, a group icon and its emoticons (the last of each pack is an animated PNG
  of two frames: the face, then the face winking)."""
import json
import math
import os
import struct
import zlib

import cairo

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tvl_ios", "resources")
KIT = os.path.join(RES, "MessagingKit.bundle")
SKIN = os.path.join(RES, "CustomizedUIResources.bundle")

OUTGOING = (0.62, 0.89, 0.40)
INCOMING = (1, 1, 1)


def rounded(ctx, x0, y0, x1, y1, r):
    ctx.new_sub_path()
    ctx.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
    ctx.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
    ctx.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
    ctx.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def bubble(colour, outgoing):
    # 40 by 40 points with a tail 16 points from the top on the sender's side; stretched from
    # the middle, so the tail keeps its place.
    def draw(ctx):
        x0, x1 = (0.5, 33.5) if outgoing else (6.5, 39.5)
        rounded(ctx, x0, 0.5, x1, 39.5, 5)
        tip = 39.5 if outgoing else 0.5
        base = x1 - 0.5 if outgoing else x0 + 0.5
        ctx.move_to(base, 11)
        ctx.line_to(tip, 16)
        ctx.line_to(base, 21)
        ctx.close_path()
        ctx.set_source_rgb(*colour)
        ctx.fill_preserve()
        ctx.set_source_rgba(0, 0, 0, 0.12)
        ctx.set_line_width(1)
        ctx.stroke()
    return draw


def failed(ctx):
    ctx.arc(10, 10, 9, 0, 2 * math.pi)
    ctx.set_source_rgb(0.93, 0.26, 0.22)
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    ctx.rectangle(9, 4.5, 2, 7.5)
    ctx.fill()
    ctx.arc(10, 14.5, 1.2, 0, 2 * math.pi)
    ctx.fill()


def muted(ctx):
    # A bell struck through: a muted tribe in the conversation list.
    ctx.set_source_rgb(0.68, 0.68, 0.7)
    ctx.move_to(3, 11.5)
    ctx.curve_to(4.5, 10, 4, 3, 8, 2.5)
    ctx.curve_to(12, 3, 11.5, 10, 13, 11.5)
    ctx.close_path()
    ctx.fill()
    ctx.arc(8, 12.5, 1.6, 0, math.pi)
    ctx.fill()
    ctx.set_line_width(1.3)
    ctx.move_to(2, 2)
    ctx.line_to(14, 14)
    ctx.stroke()


def circle_button(inner):
    def draw(ctx):
        ctx.arc(15, 15, 13.5, 0, 2 * math.pi)
        ctx.set_source_rgb(0.45, 0.45, 0.48)
        ctx.set_line_width(1.5)
        ctx.stroke()
        inner(ctx)
    return draw


def smile_inner(ctx):
    ctx.set_source_rgb(0.45, 0.45, 0.48)
    for x in (10.5, 19.5):
        ctx.arc(x, 12, 1.6, 0, 2 * math.pi)
        ctx.fill()
    ctx.set_line_width(1.5)
    ctx.arc(15, 15, 7, 0.2 * math.pi, 0.8 * math.pi)
    ctx.stroke()


def plus_inner(ctx):
    ctx.set_source_rgb(0.45, 0.45, 0.48)
    ctx.set_line_width(1.5)
    ctx.move_to(15, 8)
    ctx.line_to(15, 22)
    ctx.move_to(8, 15)
    ctx.line_to(22, 15)
    ctx.stroke()


def tile(ctx):
    rounded(ctx, 0.5, 0.5, 59.5, 59.5, 8)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.82, 0.82, 0.84)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.set_source_rgb(0.38, 0.40, 0.45)
    ctx.set_line_width(2)


def photo_icon(ctx):
    tile(ctx)
    rounded(ctx, 14, 17, 46, 43, 3)
    ctx.stroke()
    ctx.move_to(16, 40)
    ctx.line_to(26, 28)
    ctx.line_to(33, 35)
    ctx.line_to(37, 31)
    ctx.line_to(44, 40)
    ctx.stroke()
    ctx.arc(38, 23, 2.5, 0, 2 * math.pi)
    ctx.fill()


def camera_icon(ctx):
    tile(ctx)
    rounded(ctx, 13, 21, 47, 43, 4)
    ctx.stroke()
    ctx.move_to(23, 21)
    ctx.line_to(26, 16)
    ctx.line_to(34, 16)
    ctx.line_to(37, 21)
    ctx.stroke()
    ctx.arc(30, 32, 6, 0, 2 * math.pi)
    ctx.stroke()


def write(name, size, draw, directory, scales=(2, 3)):
    os.makedirs(directory, exist_ok=True)
    for scale in scales:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * scale, size * scale)
        ctx = cairo.Context(surface)
        ctx.scale(scale, scale)
        draw(ctx)
        suffix = "@%dx" % scale if len(scales) > 1 else ""
        surface.write_to_png(os.path.join(directory, "%s%s.png" % (name, suffix)))


# --- Emoticons: a face of a pack's colour with a mood; 48 points drawn at 2x.

def face(colour, mood, wink=False, ears=False):
    def draw(ctx):
        if ears:
            for sx in (1, -1):
                ctx.move_to(24 + sx * 18, 16)
                ctx.line_to(24 + sx * 17, 2)
                ctx.line_to(24 + sx * 6, 8)
                ctx.close_path()
                ctx.set_source_rgb(*colour)
                ctx.fill()
        ctx.arc(24, 26, 19, 0, 2 * math.pi)
        ctx.set_source_rgb(*colour)
        ctx.fill_preserve()
        ctx.set_source_rgb(0.25, 0.2, 0.15)
        ctx.set_line_width(1.5)
        ctx.stroke()
        for i, x in enumerate((17, 31)):
            if wink and i == 1:
                ctx.move_to(x - 3, 22)
                ctx.line_to(x + 3, 22)
                ctx.stroke()
            else:
                ctx.arc(x, 22, 2.4, 0, 2 * math.pi)
                ctx.fill()
        if mood == "smile":
            ctx.arc(24, 27, 9, 0.2 * math.pi, 0.8 * math.pi)
        elif mood == "sad":
            ctx.arc(24, 40, 8, 1.2 * math.pi, 1.8 * math.pi)
        elif mood == "surprise":
            ctx.arc(24, 34, 3.5, 0, 2 * math.pi)
        else:
            ctx.move_to(17, 34)
            ctx.line_to(31, 34)
        ctx.stroke()
    return draw


def face_png(draw, scale=2, size=48):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size * scale, size * scale)
    ctx = cairo.Context(surface)
    ctx.scale(scale, scale)
    draw(ctx)
    return surface


def rgba_rows(surface):
    # Cairo keeps premultiplied BGRA in native order; PNG wants straight RGBA.
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            b, g, r, a = data[y * stride + 4 * x: y * stride + 4 * x + 4]
            if a:
                r, g, b = (min(255, c * 255 // a) for c in (r, g, b))
            row += bytes((r, g, b, a))
        rows.append(bytes(row))
    return w, h, b"".join(rows)


def chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def animated_png(frames, delay_ms):
    # An APNG: the first frame is also the still picture, so any PNG decoder shows it.
    w, h, _ = rgba_rows(frames[0])
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    out += chunk(b"acTL", struct.pack(">II", len(frames), 0))
    seq = 0
    for i, frame in enumerate(frames):
        _, _, raw = rgba_rows(frame)
        out += chunk(b"fcTL", struct.pack(">IIIIIHHBB", seq, w, h, 0, 0, delay_ms, 1000, 0, 0))
        seq += 1
        packed = zlib.compress(raw, 9)
        if i == 0:
            out += chunk(b"IDAT", packed)
        else:
            out += chunk(b"fdAT", struct.pack(">I", seq) + packed)
            seq += 1
    return out + chunk(b"IEND", b"")


# The packs' emoticons are pictures without a text: the client sends them as pictures.
PACKS = (
    ("VVmei", (1.0, 0.80, 0.30), False, ("smile", "sad", "surprise")),
    ("MiaoMiao", (0.98, 0.65, 0.45), True, ("smile", "flat", "surprise")),
    ("Cat_Girl", (0.96, 0.72, 0.82), True, ("smile", "sad", "flat")),
)


def emoticon_packs():
    for name, colour, ears, faces in PACKS:
        directory = os.path.join(RES, name + ".emo")
        os.makedirs(directory, exist_ok=True)
        face_png(face(colour, "smile", ears=ears), scale=1, size=48).write_to_png(
            os.path.join(directory, "icon.png"))
        emoticons = []
        for i, mood in enumerate(faces):
            file_name = "%s_%d.png" % (name.lower(), i)
            face_png(face(colour, mood, ears=ears)).write_to_png(os.path.join(directory, file_name))
            emoticons.append({"kind": 0, "file": file_name})
        frames = [face_png(face(colour, "smile", ears=ears)),
                  face_png(face(colour, "smile", wink=True, ears=ears))]
        file_name = "%s_wink.png" % name.lower()
        with open(os.path.join(directory, file_name), "wb") as f:
            f.write(animated_png(frames, 400))
        emoticons.append({"kind": 1, "file": file_name})
        manifest = {"groups": [{"name": name, "icon": "icon.png", "emoticons": emoticons}]}
        with open(os.path.join(directory, "manifest.json"), "w", encoding="utf-8") as f:
            json.dump(manifest, f, ensure_ascii=False, indent=1)
            f.write("\n")


def main():
    write("bubble_outgoing", 40, bubble(OUTGOING, True), KIT)
    write("bubble_incoming", 40, bubble(INCOMING, False), KIT)
    write("send_failed", 20, failed, KIT)
    write("conversation_muted", 16, muted, KIT)
    write("input_emoticon", 30, circle_button(smile_inner), KIT)
    write("input_plus", 30, circle_button(plus_inner), KIT)
    write("plugin_photo", 60, photo_icon, KIT)
    write("plugin_camera", 60, camera_icon, KIT)
    os.makedirs(SKIN, exist_ok=True)
    skin = {
        "background": "#EBEBEB",
        "outgoingText": "#1A1A1A",
        "incomingText": "#1A1A1A",
        "linkText": "#2A6BC9",
        "timeText": "#FFFFFF",
        "timeBackground": "#C7C7C7",
        "noticeText": "#FFFFFF",
        "nameText": "#8C8C8C",
        "inputBackground": "#F4F4F6",
    }
    with open(os.path.join(SKIN, "skin.json"), "w", encoding="utf-8") as f:
        json.dump(skin, f, indent=1, sort_keys=True)
        f.write("\n")
    emoticon_packs()


if __name__ == "__main__":
    main()
