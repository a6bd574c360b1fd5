#!/usr/bin/env python3
"""Draws the program's bitmaps into gui/common/images and its desktop icons into gui/common/icons. Run it
again after changing a drawing; the output is the same on every run."""
import os
import struct
import zlib

APP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app")
OUT = os.path.join(APP, "images")
ICONS = os.path.join(APP, "icons")

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
PAPER = (250, 246, 232, 255)
INK = (60, 60, 70, 255)
RED = (214, 40, 40, 255)
DARK_RED = (150, 20, 20, 255)
GOLD = (240, 180, 20, 255)
BLUE = (40, 90, 200, 255)
GREEN = (30, 150, 60, 255)
BROWN = (130, 80, 30, 255)
YELLOW = (255, 240, 120, 255)
# The background of the 24-bit icons, which have no alpha channel: the program masks it out.
# No drawing uses it.
KEY = (255, 0, 255, 255)


class Canvas:
    """A square drawn in logical pixels; `scale` 2 draws the same picture at twice the
    resolution, curves and lines rasterized anew rather than blown up."""

    def __init__(self, size, background, scale=1):
        self.logical = size
        self.scale = scale
        self.size = size * scale
        self.px = [[background] * self.size for _ in range(self.size)]

    def dot(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def put(self, x, y, colour):
        s = self.scale
        for dy in range(s):
            for dx in range(s):
                self.dot(x * s + dx, y * s + dy, colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def disc(self, cx, cy, r, colour):
        s = self.scale
        for y in range(self.size):
            for x in range(self.size):
                if ((x + 0.5) / s - cx) ** 2 + ((y + 0.5) / s - cy) ** 2 <= r * r:
                    self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        s = self.scale
        steps = max(abs(x1 - x0), abs(y1 - y0), 1) * s
        for i in range(steps + 1):
            x = round((x0 + (x1 - x0) * i / steps) * s)
            y = round((y0 + (y1 - y0) * i / steps) * s)
            for dy in range(width * s):
                for dx in range(width * s):
                    self.dot(x + dx, y + dy, colour)

    def glyphs(self, text, x, y, scale, colour):
        for ch in text:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(x + col * scale, y + row * scale,
                                  x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour)
            x += 6 * scale


FONT = {
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
}


def lottery_ball(size, text, scale, background=WHITE, density=1):
    c = Canvas(size, background, density)
    r = size / 2
    c.disc(r, r, r - 0.5, DARK_RED)
    c.disc(r, r, r - max(1.5, size / 16), RED)
    c.disc(r, r, r * 0.58, WHITE)
    width = len(text) * 6 * scale - scale
    c.glyphs(text, round(r - width / 2), round(r - 3.5 * scale), scale, DARK_RED)
    return c


def small_ball(size, background, density=1):
    c = Canvas(size, background, density)
    c.disc(8, 8, 7.5, DARK_RED)
    c.disc(8, 8, 6.5, RED)
    c.disc(8, 8, 3.5, WHITE)
    c.glyphs("L", 6, 5, 1, DARK_RED)
    return c


def prize_table(density=1):
    c = Canvas(16, CLEAR, density)
    c.rect(1, 2, 14, 13, WHITE)
    c.rect(1, 2, 14, 4, GOLD)
    for x in (1, 5, 10, 14):
        c.line(x, 2, x, 13, INK)
    for y in (2, 5, 9, 13):
        c.line(1, y, 14, y, INK)
    c.rect(6, 6, 9, 8, YELLOW)
    return c


def multiple_bet(density=1):
    c = Canvas(16, KEY, density)
    for cy in (3, 8, 13):
        for cx in (3, 8, 13):
            c.disc(cx, cy, 2.4, RED)
    return c


def banker_drag(density=1):
    c = Canvas(16, KEY, density)
    c.disc(5, 5, 4.5, GOLD)
    c.disc(5, 5, 2, WHITE)
    for cx in (3, 8, 13):
        c.disc(cx, 13, 2.4, BLUE)
    c.disc(13, 7, 2.4, BLUE)
    return c


def candied_stick(top, density=1):
    c = Canvas(16, KEY, density)
    c.line(8, 0, 8, 15, BROWN)
    c.disc(8.5, 3.5, 3.2, top)
    c.disc(8.5, 8.5, 3.2, RED)
    c.disc(8.5, 13.2, 2.8, RED)
    return c


def note(density=1):
    c = Canvas(16, KEY, density)
    c.rect(3, 1, 12, 14, PAPER)
    c.frame(3, 1, 12, 14, INK)
    for y in (4, 7, 10):
        c.line(5, y, 10, y, BLUE)
    c.line(5, 12, 8, 12, BLUE)
    return c


def slip(density=1):
    c = Canvas(16, KEY, density)
    c.rect(2, 1, 13, 14, PAPER)
    c.frame(2, 1, 13, 14, INK)
    for row in range(3):
        for col in range(3):
            colour = RED if (row, col) == (0, 1) else BLUE if (row + col) % 2 == 0 else WHITE
            c.disc(4.5 + col * 3.5, 4.5 + row * 3.5, 1.3, colour)
    c.line(4, 12, 11, 12, INK)
    return c


def exit_door(density=1):
    c = Canvas(16, CLEAR, density)
    c.rect(2, 1, 9, 14, BROWN)
    c.frame(2, 1, 9, 14, INK)
    c.put(8, 8, GOLD)
    c.line(9, 8, 14, 8, RED, 2)
    c.line(12, 5, 14, 8, RED, 2)
    c.line(12, 11, 14, 8, RED, 2)
    return c


def check_mark(density=1):
    c = Canvas(16, CLEAR, density)
    c.line(2, 8, 6, 12, GREEN, 2)
    c.line(6, 12, 13, 3, GREEN, 2)
    return c


def cross(density=1):
    c = Canvas(16, CLEAR, density)
    c.line(3, 3, 12, 12, RED, 2)
    c.line(12, 3, 3, 12, RED, 2)
    return c


def draw_board():
    c = Canvas(64, WHITE)
    for row in range(4):
        for col in range(4):
            colour = RED if (row * 4 + col) % 3 == 0 else BLUE
            c.disc(8 + col * 16, 8 + row * 16, 6.5, colour)
            c.disc(8 + col * 16, 8 + row * 16, 2.5, WHITE)
    return c


def write_bmp(name, canvas, depth):
    size = canvas.size
    rows = []
    for y in reversed(range(size)):  # BMP rows run bottom-up
        row = bytearray()
        for r, g, b, a in canvas.px[y]:
            row += bytes((b, g, r, a)) if depth == 32 else bytes((b, g, r))
        row += b"\0" * (-len(row) % 4)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    if depth == 32:
        # BITMAPV4HEADER with bit fields, so the alpha channel is read.
        header = struct.pack("<IiiHHIIiiII", 108, size, size, 1, 32, 3, len(pixels),
                             2835, 2835, 0, 0)
        header += struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
        header += b"BGRs" + b"\0" * 36 + b"\0" * 12
    else:
        header = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels),
                             2835, 2835, 0, 0)
    offset = 14 + len(header)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset))
        f.write(header)
        f.write(pixels)


def write_png(path, canvas):
    """An RGBA PNG, for the desktop's icon theme."""
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in canvas.px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", canvas.size, canvas.size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_both(name, draw, depth):
    """The bitmap and its variant at twice the resolution for high-density screens."""
    write_bmp(name + ".bmp", draw(1), depth)
    write_bmp(name + "@2x.bmp", draw(2), depth)


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    for size, scale in ((32, 1), (64, 3), (128, 6)):
        write_png(os.path.join(ICONS, "lorvik-calc-%d.png" % size),
                  lottery_ball(size, "80", scale, CLEAR))
    write_both("lorvikm", lambda d: small_ball(16, KEY, d), 24)
    write_bmp("lorvik.bmp", small_ball(16, KEY), 24)
    write_both("230", prize_table, 32)
    write_both("83", multiple_bet, 24)
    write_both("82", banker_drag, 24)
    write_both("84", lambda d: candied_stick(RED, d), 24)
    write_both("85", lambda d: candied_stick(GOLD, d), 24)
    write_both("81", note, 24)
    write_both("slip", slip, 24)
    write_both("132", exit_door, 32)
    write_both("704", check_mark, 32)
    write_both("706", cross, 32)
    write_both("lorvik64", lambda d: lottery_ball(64, "80", 3, WHITE, d), 24)
    write_bmp("lorvik32.bmp", lottery_ball(32, "80", 1), 24)
    write_bmp("ttt64.bmp", draw_board(), 24)


if __name__ == "__main__":
    main()
