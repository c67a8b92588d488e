#!/usr/bin/env python3
"""Draws the view's two drag cursors as 32x32 PNGs: white arrows with black outlines on a
transparent ground. Run from this folder; the PNGs are committed beside it."""

import struct
import zlib

SIZE = 32


def arrow_up():
    """White pixels of an upward arrow whose tip is at (16, 3): head rows 3..9, shaft 10..13."""
    white = set()
    for i in range(7):
        for x in range(16 - i, 16 + i + 1):
            white.add((x, 3 + i))
    for y in range(10, 14):
        for x in range(15, 18):
            white.add((x, y))
    return white


def arrow_left():
    """The upward arrow turned to point left, its tip at (3, 9)."""
    return {(y, x - 7) for (x, y) in arrow_up()}


def mirror_y(pixels):
    return {(x, SIZE - y) for (x, y) in pixels}


def mirror_x(pixels):
    return {(SIZE - x, y) for (x, y) in pixels}


def outline(white):
    """Every pixel beside, above or below a white one that is not white itself: a one-pixel
    line that follows the arrow's steps."""
    black = set()
    for (x, y) in white:
        for (dx, dy) in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            p = (x + dx, y + dy)
            if p not in white:
                black.add(p)
    return black


def write_png(path, white):
    black = outline(white)
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            if (x, y) in white:
                row += bytes([255, 255, 255, 255])
            elif (x, y) in black:
                row += bytes([0, 0, 0, 255])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 9)))
        f.write(chunk(b"IEND", b""))


# Up and down arrows around a gap of rows 15..17; the hot spot (16, 16) is its middle.
up = arrow_up()
write_png("resize_vertical.png", up | mirror_y(up))
# Left and right arrows around a gap of columns 15..17 on row 9; hot spot (16, 9).
left = arrow_left()
write_png("move_horizontal.png", left | mirror_x(left))
