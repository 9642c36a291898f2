#!/usr/bin/env python3
"""Draws the message-window button glyphs as 24-bit .bmp files beside this script.

Each glyph is 32 x 16: the normal 16 x 16 image, then a grey one for the disabled
state, on the background RGB(236, 233, 216); the button leaves out the colour of
the bottom-left pixel, so nothing may be drawn there. Shapes are sampled 4 x 4
times per pixel and blended with the background for smooth edges.
"""
import math
import os
import struct

BACK = (236, 233, 216)
SUB = 4


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                c = not c
        return c
    return inside


def seg_dist(x, y, xa, ya, xb, yb):
    dx, dy = xb - xa, yb - ya
    t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - xa - t * dx, y - ya - t * dy)


def stroke(points, width):
    segs = list(zip(points, points[1:]))
    return lambda x, y: any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= width / 2 for a, b in segs)


def arc_points(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def head_on_arc(cx, cy, r, a):
    """An arrowhead at angle a of a circle, pointing the way of falling angles (clockwise)."""
    ex, ey = cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))
    dx, dy = math.sin(math.radians(a)), math.cos(math.radians(a))
    tip = (ex + dx * 3, ey + dy * 3)
    return polygon([tip, (ex - dy * 2.6, ey + dx * 2.6), (ex + dy * 2.6, ey - dx * 2.6)])


def arrow_head(tip, direction, size):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    return polygon([tip, (bx - dy * size * 0.7, by + dx * size * 0.7), (bx + dy * size * 0.7, by - dx * size * 0.7)])


def render(layers):
    """layers: (shape, colour) from bottom to top; gives 16 rows of 16 RGB tuples."""
    img = []
    for py in range(16):
        row = []
        for px in range(16):
            acc = [0, 0, 0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                    c = BACK
                    for shape, colour in layers:
                        if shape(x, y):
                            c = colour
                    for i in range(3):
                        acc[i] += c[i]
            row.append(tuple(round(a / (SUB * SUB)) for a in acc))
        img.append(row)
    return img


def greyed(img):
    out = []
    for row in img:
        r2 = []
        for c in row:
            if c == BACK:
                r2.append(c)
                continue
            lum = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]
            g = round(96 + lum * 0.45)
            r2.append((g, g, g))
        out.append(r2)
    return out


def write_bmp(path, img):
    h, w = len(img), len(img[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(img):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


GREEN = (0, 140, 0)
RED = (200, 20, 20)
BLUE = (30, 80, 200)
WHITE = (255, 255, 255)
VIOLET = (140, 40, 170)

TICK = [(3, 8.5), (6.5, 12), (13, 4)]
CROSS = [(stroke([(4, 4), (12, 12)], 2.6), RED), (stroke([(12, 4), (4, 12)], 2.6), RED)]

GLYPHS = {
    'NBBOK': [(stroke(TICK, 2.6), GREEN)],
    'NBBYES': [(stroke(TICK, 2.6), GREEN)],
    'NBBCANCEL': CROSS,
    'NBBABORT': CROSS,
    'NBBHELP': [
        (disc(8, 8, 7), BLUE),
        (stroke(arc_points(8, 6.2, 2.5, 170, -60), 1.7), WHITE),
        (stroke([(9.25, 8.4), (8, 9.6), (8, 10.3)], 1.7), WHITE),
        (disc(8, 12.6, 1.0), WHITE),
    ],
    'NBBNO': [(disc(8, 8, 7), RED), (rect(3.6, 6.8, 12.4, 9.2), WHITE)],
    'NBBCLOSE': [
        (rect(4, 1, 13, 15), (90, 60, 30)),
        (rect(5, 2, 12, 15), (20, 20, 20)),
        (polygon([(5, 2), (9.5, 3.5), (9.5, 15.5), (5, 15)]), (190, 120, 50)),
        (disc(8.4, 9, 0.7), (250, 220, 60)),
    ],
    'NBBRETRY': [
        (stroke(arc_points(8, 8, 4.8, 165, 25), 1.8), BLUE),
        (head_on_arc(8, 8, 4.8, 20), BLUE),
        (stroke(arc_points(8, 8, 4.8, 345, 205), 1.8), BLUE),
        (head_on_arc(8, 8, 4.8, 200), BLUE),
    ],
    'NBBIGNORE': [
        (stroke([(3.5, 14), (3.8, 10), (5.5, 7), (8.5, 5.2), (10.5, 4.8)], 1.9), RED),
        (arrow_head((14, 4.6), (1, -0.05), 4), RED),
    ],
    'NBBALL': [
        (stroke([(x - 1, y - 3) for x, y in TICK], 2.2), VIOLET),
        (stroke([(x + 1, y + 1.5) for x, y in TICK], 2.2), GREEN),
    ],
    'NBARCHIW': [
        (polygon([(2, 2), (12.5, 2), (14, 3.5), (14, 14), (2, 14)]), (20, 60, 170)),
        (rect(5, 2, 11, 6.5), (200, 200, 205)),
        (rect(9, 2.8, 10.2, 5.7), (20, 60, 170)),
        (rect(4, 8.5, 12, 14), WHITE),
        (rect(5, 10, 11, 10.6), (120, 120, 150)),
        (rect(5, 12, 11, 12.6), (120, 120, 150)),
    ],
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, layers in GLYPHS.items():
        normal = render(layers)
        grey = greyed(normal)
        img = [a + b for a, b in zip(normal, grey)]
        assert img[15][0] == BACK, name + ' covers the bottom-left pixel'
        write_bmp(os.path.join(here, name + '.bmp'), img)


if __name__ == '__main__':
    main()
