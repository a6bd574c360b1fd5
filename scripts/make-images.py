#!/usr/bin/env python3
"""Draws the program's bitmaps into app/images and its desktop icons into app/icons. Run it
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


class Canvas:
    def __init__(self, size, background):
        self.size = size
        self.px = [[background] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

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
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + width - 1, y + width - 1, colour)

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


def lottery_ball(size, text, scale, background=WHITE):
    c = Canvas(size, background)
    r = size / 2
    c.disc(r, r, r - 0.5, DARK_RED)
    c.disc(r, r, r - max(1.5, size / 16), RED)
    c.disc(r, r, r * 0.58, WHITE)
    width = len(text) * 6 * scale - scale
    c.glyphs(text, round(r - width / 2), round(r - 3.5 * scale), scale, DARK_RED)
    return c


def small_ball(size, background):
    c = Canvas(size, background)
    c.disc(8, 8, 7.5, DARK_RED)
    c.disc(8, 8, 6.5, RED)
    c.disc(8, 8, 3.5, WHITE)
    c.glyphs("L", 6, 5, 1, DARK_RED)
    return c


def prize_table():
    c = Canvas(16, CLEAR)
    c.rect(1, 2, 14, 13, WHITE)
    c.rect(1, 2, 14, 4, GOLD)
    for x in (1, 5, 10, 14):
        c.line(x, 2, x, 13, INK)
    for y in (2, 5, 9, 13):
        c.line(1, y, 14, y, INK)
    c.rect(6, 6, 9, 8, YELLOW)
    return c


def multiple_bet():
    c = Canvas(16, WHITE)
    for cy in (3, 8, 13):
        for cx in (3, 8, 13):
            c.disc(cx, cy, 2.4, RED)
    return c


def banker_drag():
    c = Canvas(16, WHITE)
    c.disc(5, 5, 4.5, GOLD)
    c.disc(5, 5, 2, WHITE)
    for cx in (3, 8, 13):
        c.disc(cx, 13, 2.4, BLUE)
    c.disc(13, 7, 2.4, BLUE)
    return c


def candied_stick(top):
    c = Canvas(16, WHITE)
    c.line(8, 0, 8, 15, BROWN)
    c.disc(8.5, 3.5, 3.2, top)
    c.disc(8.5, 8.5, 3.2, RED)
    c.disc(8.5, 13.2, 2.8, RED)
    return c


def note():
    c = Canvas(16, WHITE)
    c.rect(3, 1, 12, 14, PAPER)
    c.frame(3, 1, 12, 14, INK)
    for y in (4, 7, 10):
        c.line(5, y, 10, y, BLUE)
    c.line(5, 12, 8, 12, BLUE)
    return c


def exit_door():
    c = Canvas(16, CLEAR)
    c.rect(2, 1, 9, 14, BROWN)
    c.frame(2, 1, 9, 14, INK)
    c.put(8, 8, GOLD)
    c.line(9, 8, 14, 8, RED, 2)
    c.line(12, 5, 14, 8, RED, 2)
    c.line(12, 11, 14, 8, RED, 2)
    return c


def check_mark():
    c = Canvas(16, CLEAR)
    c.line(2, 8, 6, 12, GREEN, 2)
    c.line(6, 12, 13, 3, GREEN, 2)
    return c


def cross():
    c = Canvas(16, CLEAR)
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


def main():
    os.makedirs(OUT, exist_ok=True)
    os.makedirs(ICONS, exist_ok=True)
    for size, scale in ((32, 1), (64, 3), (128, 6)):
        write_png(os.path.join(ICONS, "lorvik-calc-%d.png" % size),
                  lottery_ball(size, "80", scale, CLEAR))
    write_bmp("lorvikm.bmp", small_ball(16, WHITE), 24)
    write_bmp("lorvik.bmp", small_ball(16, WHITE), 24)
    write_bmp("230.bmp", prize_table(), 32)
    write_bmp("83.bmp", multiple_bet(), 24)
    write_bmp("82.bmp", banker_drag(), 24)
    write_bmp("84.bmp", candied_stick(RED), 24)
    write_bmp("85.bmp", candied_stick(GOLD), 24)
    write_bmp("81.bmp", note(), 24)
    write_bmp("132.bmp", exit_door(), 32)
    write_bmp("704.bmp", check_mark(), 32)
    write_bmp("706.bmp", cross(), 32)
    write_bmp("lorvik64.bmp", lottery_ball(64, "80", 3), 24)
    write_bmp("lorvik32.bmp", lottery_ball(32, "80", 1), 24)
    write_bmp("ttt64.bmp", draw_board(), 24)


if __name__ == "__main__":
    main()
