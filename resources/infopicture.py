#!/usr/bin/env python3
"""Draws the update window's 32 x 32 information picture: a blue lower-case i on
RGB(236, 233, 216), the colour the picture leaves out (its bottom-left pixel).
Prints the picture as the hexadecimal Picture.Data of a form description:
the length-prefixed class name TBitmap, the size of the bitmap file, the file."""
import struct

BACK = (236, 233, 216)
BLUE = (16, 64, 200)
SUB = 4
W = H = 32


def inside(x, y):
    dot = (x - 16) ** 2 + (y - 7.5) ** 2 <= 3.6 ** 2
    stem = 13.2 <= x <= 18.8 and 12.5 <= y <= 26.5
    serif_top = 10.8 <= x <= 18.8 and 12.5 <= y <= 14.8
    foot = 10.8 <= x <= 21.2 and 24.5 <= y <= 26.8
    return dot or stem or serif_top or foot


def pixel(px, py):
    hits = sum(inside(px + (i + 0.5) / SUB, py + (j + 0.5) / SUB) for i in range(SUB) for j in range(SUB))
    a = hits / (SUB * SUB)
    return tuple(round(b + (c - b) * a) for b, c in zip(BACK, BLUE))


def bitmap_file():
    rows = []
    for y in range(H - 1, -1, -1):
        row = b"".join(bytes(reversed(pixel(x, y))) for x in range(W))
        rows.append(row)
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    return head + info + data


if __name__ == "__main__":
    bmp = bitmap_file()
    assert bmp[54:57] == bytes(reversed(BACK)), "the bottom-left pixel must stay background"
    blob = bytes([7]) + b"TBitmap" + struct.pack("<I", len(bmp)) + bmp
    hexed = blob.hex().upper()
    for i in range(0, len(hexed), 64):
        print("        " + hexed[i:i + 64])
