#!/usr/bin/python3
"""Draws the pictures of the friends tab into tvl_ios/resources/ as @2x and @3x PNGs: the bar's
add button, the four entry icons, the address-book import row's icon and the add pop-up's
background (a dark box with its arrow towards the bar button and a line between its two
buttons). The user rows' default avatar is drawn with the person rows' pictures.
Run it again after changing a drawing and commit the PNGs."""
import math

import cairo

from cairo_images import rgb, write_images


def add_button(ctx, w, h):
    """A white plus inside a thin circle, for the red bar."""
    rgb(ctx, 255, 255, 255)
    ctx.set_line_width(1.6)
    ctx.arc(w / 2, h / 2, w * 0.38, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.5, h * 0.3)
    ctx.line_to(w * 0.5, h * 0.7)
    ctx.move_to(w * 0.3, h * 0.5)
    ctx.line_to(w * 0.7, h * 0.5)
    ctx.stroke()


def person(ctx, cx, cy, size):
    """A head and shoulders centred at (cx, cy), `size` high, in the current colour."""
    ctx.arc(cx, cy - size * 0.2, size * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(cx, cy + size * 0.42, size * 0.36, math.pi, 2 * math.pi)
    ctx.fill()


def round_icon(colour, paint):
    def draw(ctx, w, h):
        rgb(ctx, *colour)
        ctx.arc(w / 2, h / 2, w / 2, 0, 2 * math.pi)
        ctx.fill()
        rgb(ctx, 255, 255, 255)
        paint(ctx, w, h)
    return draw


def new_friend(ctx, w, h):
    person(ctx, w * 0.44, h * 0.5, h * 0.5)
    ctx.set_line_width(1.6)
    ctx.move_to(w * 0.74, h * 0.3)
    ctx.line_to(w * 0.74, h * 0.5)
    ctx.move_to(w * 0.64, h * 0.4)
    ctx.line_to(w * 0.84, h * 0.4)
    ctx.stroke()


def my_friend(ctx, w, h):
    person(ctx, w * 0.5, h * 0.5, h * 0.52)


def my_group(ctx, w, h):
    rgb(ctx, 255, 255, 255, 0.7)
    person(ctx, w * 0.36, h * 0.48, h * 0.4)
    person(ctx, w * 0.64, h * 0.48, h * 0.4)
    rgb(ctx, 255, 255, 255)
    person(ctx, w * 0.5, h * 0.54, h * 0.46)


def contact(ctx, w, h):
    ctx.set_line_width(1.5)
    ctx.rectangle(w * 0.3, h * 0.24, w * 0.4, h * 0.52)
    ctx.stroke()
    person(ctx, w * 0.5, h * 0.5, h * 0.26)


def import_contacts(ctx, w, h):
    """A red address book with a downward arrow."""
    rgb(ctx, 251, 94, 94)
    ctx.set_line_width(1.5)
    ctx.rectangle(w * 0.18, h * 0.1, w * 0.64, h * 0.8)
    ctx.stroke()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.move_to(w * 0.5, h * 0.28)
    ctx.line_to(w * 0.5, h * 0.68)
    ctx.move_to(w * 0.36, h * 0.54)
    ctx.line_to(w * 0.5, h * 0.68)
    ctx.line_to(w * 0.64, h * 0.54)
    ctx.stroke()


def pop_background(ctx, w, h):
    """A dark rounded box under an arrow near its right end, split in two by a faint line."""
    rgb(ctx, 40, 40, 48, 0.92)
    top, radius = 8, 5
    ctx.move_to(w - 22, 0)
    ctx.line_to(w - 14, top)
    ctx.line_to(w - radius, top)
    ctx.arc(w - radius, top + radius, radius, -math.pi / 2, 0)
    ctx.arc(w - radius, h - radius, radius, 0, math.pi / 2)
    ctx.arc(radius, h - radius, radius, math.pi / 2, math.pi)
    ctx.arc(radius, top + radius, radius, math.pi, 3 * math.pi / 2)
    ctx.line_to(w - 30, top)
    ctx.close_path()
    ctx.fill()
    rgb(ctx, 255, 255, 255, 0.25)
    ctx.rectangle(10, 65, w - 20, 0.5)
    ctx.fill()


# name -> (width, height in points, painter)
IMAGES = {
    "friend_add": (22, 22, add_button),
    "friend_newFriend": (30, 30, round_icon((251, 145, 64), new_friend)),
    "friend_myFriend": (30, 30, round_icon((251, 94, 94), my_friend)),
    "friend_myGroup": (30, 30, round_icon((76, 175, 120), my_group)),
    "friend_contact": (30, 30, round_icon((74, 144, 226), contact)),
    "friend_importContacts": (22, 22, import_contacts),
    "friend_addPopBg": (110, 129, pop_background),
}


if __name__ == "__main__":
    write_images(IMAGES)
