#!/usr/bin/env python3
"""Draws the icons' pixel sources at the sizes that have no hand-made picture.

Each picture is described once, in the 32-pixel grid of the hand-made 32-pixel sources and with
their colours, as outlined rectangles, bands, convex polygons and round strokes. At each size the
shapes are scaled, their edges put on whole pixels, and every outline is a whole number of
pixels (one up to 40, two from 48), so a picture stays sharp: no blended edge, no half pixel.

    app/icons/draw_sizes.py            writes every <name><size>.xpm beside this file

The hand-made sources (every *32.xpm, app16.xpm) are never written: they are the program's look
at 96 DPI.
"""
import math
import os
import sys

SIZES = (16, 20, 24, 40, 48, 64)
HERE = os.path.dirname(os.path.abspath(__file__))

FOLDER = {"K": "#5C3C00", "H": "#FFF8C8", "1": "#FFE87A", "2": "#FFE26A", "3": "#FFDC5A",
          "4": "#FED44C", "5": "#FBCC3E", "s": "#DEA01C", "b": "#F0BA34", "h": "#FCD86C",
          "c": "#CE8E12"}
PALETTES = {
    "app": FOLDER,
    "open": dict(FOLDER, P="#484C56", w="#FFFFFF", q="#D6DCE6", f="#E4E9F2", l="#96AACC"),
    "browse": dict(FOLDER, R="#282C38", m="#848EA0", r="#C8D0DE", n="#5C6476", X="#281808",
                   x="#704218", z="#AA7038", W="#FFFFFF", A="#B6C4CC", C="#D6E3E2", G="#D6EAF4"),
    "save": {"O": "#282A30", "g": "#9499A4", "h": "#C6CAD2", "s": "#6C707C", "m": "#DEE2E8",
             "n": "#B0B6C0", "d": "#40444E", "w": "#FFFFFF", "l": "#96AACC", "q": "#E0E4EC"},
    "close": {"O": "#700808", "h": "#FF9C90", "W": "#FFFFFF", "a": "#BA1612", "b": "#C3201B",
              "c": "#CD2B24", "d": "#D6352D", "e": "#DF3F36", "f": "#E94A3F", "g": "#F25448"},
}
# Pictures a size keeps by hand; never drawn here.
HAND_MADE = {("app", 16)}


class Canvas:
    def __init__(self, size):
        self.n = size
        self.k = size / 32
        self.w = max(1, int(self.k + 0.5))  # outline width in pixels
        self.px = [["."] * size for _ in range(size)]

    def snap(self, u):
        return int(math.floor(u * self.k + 0.5))

    def fill(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.n, y1)):
            for x in range(max(0, x0), min(self.n, x1)):
                self.px[y][x] = c

    def box(self, x0, y0, x1, y1, outline, inside=None, light=None, dark=None, bands=(),
            round_corners=False):
        """An outlined rectangle: its inside one colour or top-to-bottom bands, a light inner
        top and left edge, a dark inner right and bottom edge."""
        X0, Y0, X1, Y1 = self.snap(x0), self.snap(y0), self.snap(x1), self.snap(y1)
        w = self.w
        self.fill(X0, Y0, X1, Y1, outline)
        i0, j0, i1, j1 = X0 + w, Y0 + w, X1 - w, Y1 - w
        if inside:
            self.fill(i0, j0, i1, j1, inside)
        if bands:
            height = j1 - j0
            for b, c in enumerate(bands):
                self.fill(i0, j0 + height * b // len(bands), i1,
                          j0 + height * (b + 1) // len(bands), c)
        if light:
            self.fill(i0, j0, i1, j0 + w, light)
            self.fill(i0, j0, i0 + w, j1, light)
        if dark:
            self.fill(i1 - w, j0 + w, i1, j1, dark)
            self.fill(i0 + w, j1 - w, i1, j1, dark)
        if round_corners:
            for cx, cy in ((X0, Y0), (X1 - w, Y0), (X0, Y1 - w), (X1 - w, Y1 - w)):
                self.fill(cx, cy, cx + w, cy + w, ".")

    def shape(self, sdf, c):
        """Every pixel whose centre the signed distance (in pixels) puts inside."""
        for y in range(self.n):
            for x in range(self.n):
                if sdf(x + 0.5, y + 0.5) <= 0:
                    self.px[y][x] = c

    def polygon(self, points, outline, inside, bands=()):
        pts = [(self.snap(x), self.snap(y)) for x, y in points]
        edges = []
        for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
            length = math.hypot(bx - ax, by - ay)
            edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))

        def sdf(x, y, inset=0.0):
            return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges) + inset

        # Points clockwise on the screen (y down): each edge's normal above points outwards.
        self.shape(lambda x, y: sdf(x, y), outline)
        if bands:
            top = min(p[1] for p in pts) + self.w
            bottom = max(p[1] for p in pts) - self.w
            for b, c in enumerate(bands):
                lo = top + (bottom - top) * b / len(bands)
                hi = top + (bottom - top) * (b + 1) / len(bands)
                self.shape(lambda x, y, lo=lo, hi=hi: max(sdf(x, y, self.w), lo - y, y - hi), c)
        elif inside:
            self.shape(lambda x, y: sdf(x, y, self.w), inside)

    def disc(self, cx, cy, r, c, pixels_more=0.0):
        X, Y, R = cx * self.k, cy * self.k, r * self.k + pixels_more
        self.shape(lambda x, y: math.hypot(x - X, y - Y) - R, c)

    def stroke(self, x0, y0, x1, y1, r, c, pixels_more=0.0):
        ax, ay, bx, by = x0 * self.k, y0 * self.k, x1 * self.k, y1 * self.k
        R = r * self.k + pixels_more

        def sdf(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) - R

        self.shape(sdf, c)


def closed_folder(c):
    c.box(1, 5, 14, 12, "K", "b", light="h")
    c.box(1, 8, 31, 12, "K", "b", light="h")
    c.box(1, 11, 31, 27, "K", light="H", dark="s", bands="12345", round_corners=True)


def draw_app(c):
    closed_folder(c)


def draw_open(c):
    c.box(1, 7, 11, 28, "K", "b", light="h")
    c.box(10, 1, 24, 16, "P", "w")
    for y in (5, 8, 11, 14):
        if c.n >= 24 or y in (5, 11):
            c.fill(c.snap(12), c.snap(y), c.snap(21), c.snap(y) + c.w, "l")
    c.box(23, 10, 29, 16, "K", "b", light="h")
    c.polygon([(8, 15), (32, 15), (27, 28), (1, 28)], "K", None, bands="H12345")


def draw_browse(c):
    closed_folder(c)
    c.stroke(21, 21, 29.5, 29.5, 2.2, "X", c.w)
    c.stroke(21, 21, 29.5, 29.5, 2.2, "x")
    c.disc(16, 16, 8, "R")
    c.disc(16, 16, 8, "m", -c.w)
    c.disc(16, 16, 6, "R", -c.w)
    c.disc(16, 16, 6, "G", -2 * c.w)
    c.disc(16, 16, 6, "C", -2 * c.w - max(1, c.n // 12))
    c.stroke(13, 13.5, 13.5, 13, 0.8, "W")


def draw_save(c):
    c.box(3, 3, 29, 29, "O", "g", light="h", dark="s", round_corners=True)
    c.box(9, 3, 23, 13, "O", "m")
    c.box(16, 5, 20, 11, "d", "d")
    c.box(7, 16, 25, 29, "O", "w")
    for y in (19, 22, 25):
        if c.n >= 24 or y != 22:
            c.fill(c.snap(9), c.snap(y), c.snap(23), c.snap(y) + c.w, "l")


def draw_close(c):
    c.box(2, 2, 30, 30, "O", light="h", bands="gfedcba", round_corners=True)
    c.disc(16, 17.5, 9, "W")
    c.disc(16, 17.5, 6, "e")
    # The ring's gap at the top, the bar standing in it.
    c.shape(lambda x, y: max(abs(x - 16 * c.k) - 4.5 * c.k, y - 14 * c.k,
                             math.hypot(x - 16 * c.k, y - 17.5 * c.k) - 9 * c.k - 1), "f")
    for y in range(c.n):
        for x in range(c.n):
            if c.px[y][x] in "ef" and x >= c.snap(4) and x < c.snap(28) and \
                    y >= c.snap(4) and y < c.snap(28):
                c.px[y][x] = "gfedcba"[min(6, max(0, (y - c.snap(4)) * 7 //
                                                  max(1, c.snap(28) - c.snap(4))))]
    c.stroke(16, 7, 16, 17, 1.5, "W")


def write_xpm(name, size, canvas, palette):
    used = sorted({p for row in canvas.px for p in row if p != "."})
    lines = ["/* XPM */", f"/* Drawn by draw_sizes.py from its description of {name}. */",
             f"static char *{name}{size}[] = {{", f'"{size} {size} {len(used) + 1} 1",',
             '". c None",']
    lines += [f'"{k} c {palette[k]}",' for k in used]
    lines += [f'"{"".join(row)}",' for row in canvas.px]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(os.path.join(HERE, f"{name}{size}.xpm"), "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    for name, palette in PALETTES.items():
        for size in SIZES:
            if (name, size) in HAND_MADE:
                continue
            canvas = Canvas(size)
            globals()[f"draw_{name}"](canvas)
            write_xpm(name, size, canvas, palette)
    return 0


if __name__ == "__main__":
    sys.exit(main())
