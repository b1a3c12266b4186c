#!/usr/bin/python3
"""Draws the small icons offered for the category and location trees (16 x 16, 24-bit BMP).

Run from the source folder: tools/draw-tree-icons.py. The files land in resources/icônes/ and
resources/Icon/Location/; they are drawn here, pixel by pixel, so that the program ships no outside art.
"""
import os
import struct

SIZE = 16
WHITE = (255, 255, 255)


def bmp(pixels):
    """24-bit bottom-up BMP of a SIZE x SIZE grid of (r, g, b)."""
    row = SIZE * 3
    pad = (4 - row % 4) % 4
    data = b""
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b = pixels[y][x]
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


class Canvas:
    def __init__(self):
        self.p = [[WHITE] * SIZE for _ in range(SIZE)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if 0 <= x < SIZE and 0 <= y < SIZE:
                    self.p[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def roof(self, x0, x1, top, colour):
        """A triangle whose base runs from x0 to x1, rising to the row top."""
        middle = (x0 + x1) // 2
        for y in range(top, top + middle - x0 + 1):
            d = y - top
            self.rect(middle - d, y, middle + d + (x1 - x0) % 2, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.p[y][x] = colour


DARK = (40, 40, 40)


def folder():
    c = Canvas()
    c.rect(1, 3, 6, 4, (214, 170, 40))
    c.rect(1, 5, 14, 13, (240, 200, 70))
    c.frame(1, 5, 14, 13, (150, 110, 20))
    return c


def shield():
    c = Canvas()
    c.rect(3, 2, 12, 8, (40, 90, 190))
    for y in range(9, 15):
        d = y - 8
        c.rect(3 + d, y, 12 - d, y, (40, 90, 190))
    c.rect(7, 4, 8, 11, WHITE)
    c.rect(5, 6, 10, 7, WHITE)
    return c


def coin():
    c = Canvas()
    c.disc(7.5, 7.5, 6.5, (200, 160, 30))
    c.disc(7.5, 7.5, 4.5, (240, 205, 70))
    c.rect(7, 4, 8, 11, (170, 130, 20))
    return c


def car():
    c = Canvas()
    c.rect(4, 5, 11, 8, (190, 40, 40))
    c.rect(1, 8, 14, 11, (190, 40, 40))
    c.rect(5, 6, 7, 7, (170, 210, 240))
    c.rect(8, 6, 10, 7, (170, 210, 240))
    c.disc(4, 12, 1.6, DARK)
    c.disc(11, 12, 1.6, DARK)
    return c


def house():
    c = Canvas()
    c.roof(1, 14, 1, (180, 50, 40))
    c.rect(3, 8, 12, 14, (235, 220, 180))
    c.frame(3, 8, 12, 14, (120, 90, 60))
    c.rect(7, 10, 9, 14, (120, 80, 40))
    return c


def cross():
    c = Canvas()
    c.rect(6, 2, 9, 13, (210, 30, 30))
    c.rect(2, 6, 13, 9, (210, 30, 30))
    return c


def document():
    c = Canvas()
    c.rect(3, 1, 12, 14, WHITE)
    c.frame(3, 1, 12, 14, (90, 90, 90))
    for y in (4, 6, 8, 10):
        c.rect(5, y, 10, y, (60, 100, 170))
    c.rect(5, 12, 8, 12, (60, 100, 170))
    return c


def monitor():
    c = Canvas()
    c.rect(1, 2, 14, 11, (80, 80, 80))
    c.rect(2, 3, 13, 10, (110, 170, 230))
    c.rect(7, 12, 8, 13, (80, 80, 80))
    c.rect(4, 14, 11, 14, (80, 80, 80))
    return c


def building():
    c = Canvas()
    c.rect(3, 1, 12, 15, (150, 150, 160))
    c.frame(3, 1, 12, 15, (80, 80, 90))
    for y in (3, 6, 9):
        for x in (5, 9):
            c.rect(x, y, x + 1, y + 1, (250, 230, 120))
    c.rect(7, 12, 8, 15, (90, 60, 40))
    return c


def desk():
    c = Canvas()
    c.rect(1, 7, 14, 8, (150, 100, 50))
    c.rect(2, 9, 3, 14, (150, 100, 50))
    c.rect(12, 9, 13, 14, (150, 100, 50))
    c.rect(5, 2, 10, 5, (70, 70, 70))
    c.rect(6, 3, 9, 4, (120, 180, 230))
    c.rect(7, 6, 8, 6, (70, 70, 70))
    return c


def warehouse():
    c = Canvas()
    c.roof(0, 15, 1, (110, 120, 130))
    c.rect(1, 8, 14, 15, (190, 160, 110))
    c.rect(4, 10, 11, 15, (120, 100, 70))
    for y in (11, 13):
        c.rect(4, y, 11, y, (90, 70, 50))
    return c


def factory():
    c = Canvas()
    c.rect(1, 8, 14, 15, (160, 90, 60))
    c.rect(2, 2, 4, 8, (120, 120, 120))
    for x in (5, 9):
        c.roof(x, x + 4, 5, (160, 90, 60))
    for x in (3, 7, 11):
        c.rect(x, 11, x + 1, 12, (250, 230, 120))
    return c


def shop():
    c = Canvas()
    c.rect(1, 3, 14, 6, (40, 150, 80))
    for x in range(1, 15, 4):
        c.rect(x, 3, x + 1, 6, WHITE)
    c.rect(2, 7, 13, 15, (235, 225, 200))
    c.rect(4, 9, 8, 12, (150, 200, 235))
    c.rect(10, 9, 12, 15, (120, 80, 40))
    return c


def room():
    c = Canvas()
    c.rect(3, 1, 12, 15, (140, 95, 50))
    c.frame(3, 1, 12, 15, (90, 60, 30))
    c.disc(10, 8, 0.9, (240, 210, 80))
    return c


def parking():
    c = Canvas()
    c.rect(1, 1, 14, 14, (40, 90, 190))
    c.rect(5, 3, 6, 12, WHITE)
    c.rect(7, 3, 9, 4, WHITE)
    c.rect(10, 4, 10, 7, WHITE)
    c.rect(7, 7, 9, 8, WHITE)
    return c


CATEGORIES = {"dossier": folder, "assurance": shield, "banque": coin, "vehicule": car, "habitation": house,
              "sante": cross, "contrat": document, "informatique": monitor}
LOCATIONS = {"batiment": building, "bureau": desk, "entrepot": warehouse, "usine": factory,
             "magasin": shop, "salle": room, "parking": parking, "maison": house}


def main():
    for folder_name, drawings in (("resources/icônes", CATEGORIES), ("resources/Icon/Location", LOCATIONS)):
        os.makedirs(folder_name, exist_ok=True)
        for name, draw in drawings.items():
            with open(os.path.join(folder_name, name + ".bmp"), "wb") as out:
                out.write(bmp(draw().p))


if __name__ == "__main__":
    main()
