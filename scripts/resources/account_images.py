#!/usr/bin/env python3
"""Draws the pictures and icons of registration steps two and three, activation and its outcome
screens into tvl_ios/resources/ as @2x PNGs, with the shapes and renderer of shell_icons.py.
The output is deterministic; run it again after changing a shape.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from shell_icons import OUT_DIR, SCALE, circle, render, ring, rounded_rect, stroke  # noqa: E402

WHITE = (1.0, 1.0, 1.0, 1.0)
FAINT_WHITE = (1.0, 1.0, 1.0, 0.15)
INK = (0.17, 0.17, 0.21, 1.0)
GREY = (0.6, 0.6, 0.6, 1.0)
LIGHT = (0.87, 0.87, 0.87, 1.0)
GREEN = (0.03, 0.81, 0.44, 1.0)
PALE_GREEN = (0.82, 0.96, 0.89, 1.0)
RED = (0.91, 0.28, 0.29, 1.0)
PALE_RED = (0.99, 0.87, 0.87, 1.0)
DARK = (0.16, 0.16, 0.16, 1.0)
TEAL = (0.09, 0.55, 0.6, 1.0)


def person(cx, cy, size, colour):
    """A head over shoulders, `size` points high, centred on (cx, cy)."""
    head = circle(cx, cy - size * 0.22, size * 0.22)
    body = rounded_rect(cx - size * 0.38, cy + 0.06 * size, cx + 0.38 * size, cy + 0.5 * size,
                        size * 0.2)
    return [(head, colour), (body, colour)]


def banner(width, height, mark, colour, pale):
    """A badge on the left and three bars of 'text' to its right, for the result headlines."""
    r = height / 2
    layers = [(circle(r, r, r - 1), colour)] + mark(r, r, r)
    x = height + 8
    for i, w in enumerate((0.34, 0.22, 0.3)):
        x1 = x + (width - height - 8) * w
        layers.append((rounded_rect(x, r - 4, x1, r + 4, 4), pale if i % 2 else colour))
        x = x1 + 5
    return layers


def tick(cx, cy, r):
    return [(stroke([(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.35), (cx + r * 0.45, cy - r * 0.3)],
                    2.2), WHITE)]


def cross(cx, cy, r):
    d = r * 0.35
    return [(stroke([(cx - d, cy - d), (cx + d, cy + d)], 2.2), WHITE),
            (stroke([(cx + d, cy - d), (cx - d, cy + d)], 2.2), WHITE)]


def way_background(width, height, base, accent):
    """The activation buttons' background: a colour with soft circles on the right."""
    return [
        (rounded_rect(0, 0, width, height, 0.01), base),
        (circle(width - 40, height * 0.1, height * 0.7), accent),
        (circle(width - 100, height * 1.05, height * 0.5), FAINT_WHITE),
        (circle(30, -10, height * 0.35), FAINT_WHITE),
    ]


def circle_of_friends(size):
    """Registration's friend circle: people on a ring around one in the middle, linked."""
    c = size / 2
    radius = size * 0.36
    layers = [(circle(c, c, size / 2 - 2), PALE_GREEN), (ring(c, c, radius, 1.5), GREEN)]
    points = [(c + radius * math.cos(a), c + radius * math.sin(a))
              for a in (math.radians(-90 + 60 * i) for i in range(6))]
    for x, y in points:
        layers.append((stroke([(c, c), (x, y)], 1.2), GREEN))
    for x, y in points:
        layers.append((circle(x, y, size * 0.085), WHITE))
        layers += person(x, y + 1, size * 0.11, GREEN)
    layers.append((circle(c, c, size * 0.13), GREEN))
    layers += person(c, c + 2, size * 0.16, WHITE)
    return layers


IMAGES = {
    # Step two: the avatar placeholder (a camera over a figure), the field icons and the sex
    # check marks.
    "regStep2_photoDefault": (60, 60, [
        *person(30, 26, 40, (0.7, 0.7, 0.7, 1.0)),
        (circle(46, 46, 11), WHITE),
        (circle(46, 46, 9.5), GREY),
        (rounded_rect(40, 42, 52, 51, 1.5), WHITE),
        (circle(46, 46.5, 2.5), GREY),
    ]),
    "regStep2_nicheng": (16, 20, person(8, 10, 16, INK)),
    "regStep2_birth": (18, 18, [
        (rounded_rect(1, 3, 17, 17, 2), INK),
        (rounded_rect(3, 7, 15, 15, 1), WHITE),
        (stroke([(5, 1), (5, 5)], 1.6), INK),
        (stroke([(13, 1), (13, 5)], 1.6), INK),
        (rounded_rect(5, 9, 8, 12, 0.5), INK),
    ]),
    "regStep2_check": (16, 16, [(circle(8, 8, 7.5), GREEN), *tick(8, 8, 7)]),
    "regStep2_uncheck": (16, 16, [(ring(8, 8, 7, 1.2), GREY)]),
    # Step three: the industry and duties icons and the chooser's close mark.
    "regStep3_profession": (18, 16, [
        (rounded_rect(1, 4, 17, 15, 2), INK),
        (rounded_rect(6, 1, 12, 5.5, 1.5), INK),
        (rounded_rect(7.5, 2.5, 10.5, 4.5, 0.5), WHITE),
        (stroke([(1.5, 9), (16.5, 9)], 1.2), WHITE),
    ]),
    "regStep3_duties": (16, 16, [
        (stroke([(3, 13), (12.5, 3.5)], 3), INK),
        (stroke([(2, 15), (3.5, 12.5)], 1.5), INK),
        (stroke([(1, 15.5), (15, 15.5)], 1), INK),
    ]),
    "regStep3_popClose": (14, 14, [
        (stroke([(2, 2), (12, 12)], 1.6), GREY),
        (stroke([(12, 2), (2, 12)], 1.6), GREY),
    ]),
    # Activation: the headline, and the two ways' backgrounds.
    "register_Successed": (189, 28, banner(189, 28, tick, GREEN, PALE_GREEN)),
    "inputAddressBook_BG": (327, 75, way_background(327, 75, DARK, (0.3, 0.3, 0.3, 1.0))),
    "haveInviteCode_BG": (327, 75, way_background(327, 75, TEAL, (0.15, 0.65, 0.7, 1.0))),
    # The outcomes: the friend circle, the success and failure headlines, the close mark.
    "Group": (227, 227, circle_of_friends(227)),
    "inputAddressBookSucc": (145, 29, banner(145, 29, tick, GREEN, PALE_GREEN)),
    "inputAddressBookFailed": (123, 28, banner(123, 28, cross, RED, PALE_RED)),
    "present_close": (18, 18, [
        (stroke([(3, 3), (15, 15)], 2), WHITE),
        (stroke([(15, 3), (3, 15)], 2), WHITE),
    ]),
}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, (width, height, layers) in IMAGES.items():
        path = os.path.join(OUT_DIR, f"{name}@{SCALE}x.png")
        with open(path, "wb") as f:
            f.write(render(width, height, layers))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
