#!/usr/bin/env python3
"""Draws the program's pictures (station bitmaps, button bitmaps, icons, cursors) and writes
them as XPM text into the C++ resource files of src/resources/.

    tools/gen_resources.py              rewrite the generated .cpp files
    tools/gen_resources.py --png DIR    also write enlarged PNG previews into DIR

The generated files are committed; the build does not run this script."""

import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "src", "resources")

# One character per colour, shared by every picture; each XPM lists only the colours it uses.
PALETTE = [
    (" ", "None"),
    ("#", "#000000"),
    (".", "#FFFFFF"),
    ("+", "#C0C0C0"),
    ("=", "#808080"),
    ("r", "#FF0000"),
    ("R", "#800000"),
    ("y", "#FFFF00"),
    ("Y", "#808000"),
    ("g", "#00FF00"),
    ("G", "#008000"),
    ("b", "#0000FF"),
    ("B", "#000080"),
    ("c", "#00FFFF"),
    ("C", "#008080"),
    ("m", "#FF00FF"),
    ("M", "#800080"),
]
COLOUR = dict(PALETTE)

# 5x7 letters (I is 3 wide); '#' is ink.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}


class Canvas:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        """Fills the rectangle, both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0, c)
        self.rect(x0, y1, x1, y1, c)
        self.rect(x0, y0, x0, y1, c)
        self.rect(x1, y0, x1, y1, c)

    def polygon(self, pts, c):
        """Fills the pixels whose centre lies inside the polygon (even-odd rule)."""
        for y in range(self.h):
            for x in range(self.w):
                if inside(pts, x + 0.5, y + 0.5):
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, width, c):
        """A segment of the given width, with square-ish ends, between pixel centres."""
        r = width / 2.0
        for y in range(self.h):
            for x in range(self.w):
                if seg_dist(x, y, x0, y0, x1, y1) <= r:
                    self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def text(self, x, y, s, c, bold=True):
        """Draws s with its top-left corner at (x, y); returns the width drawn."""
        x0 = x
        for ch in s:
            g = GLYPHS[ch]
            for gy, row in enumerate(g):
                for gx, v in enumerate(row):
                    if v == "#":
                        self.set(x + gx, y + gy, c)
                        if bold:
                            self.set(x + gx + 1, y + gy, c)
            x += len(g[0]) + (1 if bold else 0) + 1
        return x - x0 - 1

    def outline(self, ink, edge):
        """Gives every pixel next to (8 neighbours) an ink pixel, and not ink itself, the colour edge."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == ink:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < self.w and 0 <= ny < self.h and self.px[ny][nx] == ink:
                            marks.append((x, y))
        for x, y in marks:
            self.px[y][x] = edge

    def ascii(self, x, y, rows, keys):
        """Copies a small drawing; keys maps its characters to colours, others are skipped."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in keys:
                    self.set(x + dx, y + dy, keys[ch])


def text_width(s, bold=True):
    return sum(len(GLYPHS[ch][0]) + (1 if bold else 0) + 1 for ch in s) - 1


def inside(pts, x, y):
    n = len(pts)
    res = False
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y):
            xc = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xc:
                res = not res
        j = i
    return res


def seg_dist(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / l2))
    qx, qy = x0 + t * dx, y0 + t * dy
    return ((px - qx) ** 2 + (py - qy) ** 2) ** 0.5


# ---------------------------------------------------------------------------------------------
# Station bitmaps: black on white only. Once composed, white shows as the workshop's grey and
# black as the station's colour; the name is written over the bottom rows, which stay black.

W_, K_ = ".", "#"
NAME_ROWS = 13  # the station name (font of 12 units) is drawn with its bottom on the last row


def arrow_right(cv, x0, x1, yc, c):
    """A right-pointing arrow from x0 to its tip at x1, centred on row yc."""
    cv.rect(x0, yc - 1, x1 - 9, yc + 1, c)
    cv.polygon([(x1 - 10, yc - 6), (x1 - 10, yc + 7), (x1 + 1, yc + 0.5)], c)


def station_band(w, h, top):
    cv = Canvas(w, h, W_)
    cv.rect(0, top, w - 1, h - 1, K_)
    return cv


def draw_entree():
    # Pieces enter at the left and leave by the output at (45, 30).
    cv = station_band(50, 50, 20)
    arrow_right(cv, 4, 40, 29, W_)
    cv.rect(4, 24, 5, 34, W_)  # the arrow starts from a bar: where the material comes from
    return cv


def draw_sortie():
    # Pieces arrive at the input (5, 30) and leave the workshop at the right.
    cv = station_band(50, 50, 20)
    arrow_right(cv, 9, 40, 29, W_)
    cv.rect(44, 22, 45, 36, W_)
    return cv


def draw_operat():
    cv = station_band(70, 50, 20)
    cv.rect(23, 3, 46, 19, K_)  # the machine, whose number is written on it
    arrow_right(cv, 9, 60, 29, W_)
    return cv


def draw_montage():
    cv = station_band(70, 90, 20)
    cv.rect(23, 3, 46, 19, K_)
    # Two branches from the inputs (5, 30) and (5, 70) join, then go on to the output (65, 50).
    cv.line(9, 30, 20, 30, 3, W_)
    cv.line(9, 70, 20, 70, 3, W_)
    cv.line(20, 30, 38, 50, 3, W_)
    cv.line(20, 70, 38, 50, 3, W_)
    arrow_right(cv, 38, 60, 50, W_)
    return cv


def check_station(cv, name):
    for y in range(cv.h - NAME_ROWS, cv.h):
        for x in range(cv.w):
            assert cv.get(x, y) == K_, (name, x, y)


# ---------------------------------------------------------------------------------------------
# Button bitmaps: grey raised buttons; the pressed bitmap is the same button sunken, its face
# moved one pixel right and down.

def button(w, h, pressed, draw_face):
    cv = Canvas(w, h, "+")
    cv.frame(0, 0, w - 1, h - 1, "#")
    if pressed:
        cv.rect(1, 1, w - 2, 1, "=")
        cv.rect(1, 1, 1, h - 2, "=")
    else:
        cv.rect(1, 1, w - 3, 1, ".")
        cv.rect(1, 1, 1, h - 3, ".")
        cv.rect(1, h - 2, w - 2, h - 2, "=")
        cv.rect(w - 2, 1, w - 2, h - 2, "=")
        cv.rect(2, h - 3, w - 3, h - 3, "=")
        cv.rect(w - 3, 2, w - 3, h - 3, "=")
    d = 1 if pressed else 0
    draw_face(cv, d)
    return cv


def label(s):
    def face(cv, d):
        tw = text_width(s)
        x = (cv.w - tw) // 2
        y = (cv.h - 7) // 2
        cv.text(x + d, y + d, s, "#")
    return face


def triangle(cv, x0, cy, length, half, step, c):
    """A triangle with its base, 2 * half + 1 rows high, on column x0 and its tip length - 1
    columns away in the direction step (1 right, -1 left)."""
    for j in range(length):
        h = half - int(j * half / (length - 1) + 0.5)
        cv.rect(x0 + step * j, cy - h, x0 + step * j, cy + h, c)


def centre(cv, d):
    # The middle of the raised face (its shadow takes two rows), or of the sunken face.
    return cv.w // 2 + d, (cv.h - 2) // 2 + d


def play(cv, d):
    cx, cy = centre(cv, d)
    triangle(cv, cx - 4, cy, 9, 5, 1, "#")


def pause(cv, d):
    cx, cy = centre(cv, d)
    cv.rect(cx - 5, cy - 5, cx - 2, cy + 5, "#")
    cv.rect(cx + 2, cy - 5, cx + 5, cy + 5, "#")


def fast(cv, d):
    cx, cy = centre(cv, d)
    triangle(cv, cx - 9, cy, 9, 5, 1, "#")
    triangle(cv, cx, cy, 9, 5, 1, "#")


def previous(cv, d):
    cx, cy = centre(cv, d)
    triangle(cv, cx + 2, cy, 6, 4, -1, "#")


def following(cv, d):
    cx, cy = centre(cv, d)
    triangle(cv, cx - 3, cy, 6, 4, 1, "#")


BUTTONS = [
    # name, width, height, face
    ("BOUTONMAN", 60, 20, label("MAN")),
    ("BOUTONREPETE", 60, 20, label("BIS")),
    ("BOUTONPROG", 60, 20, label("PROG")),
    ("BOUTON2", 45, 20, play),
    ("BOUTON3", 45, 20, pause),
    ("BOUTONMAX", 45, 20, fast),
    ("BOUTON1", 45, 20, label("RAZ")),
    ("PRECEDENT", 20, 15, previous),
    ("SUIVANT", 20, 15, following),
    ("MODIF", 40, 15, label("MODIF")),
]


# ---------------------------------------------------------------------------------------------
# Icons, 32x32 on a transparent background.

def icon_kav():
    # The workshop: a shed with a saw-tooth roof and a chimney.
    cv = Canvas(32, 32, " ")
    cv.rect(24, 3, 27, 14, "R")
    cv.frame(24, 3, 27, 14, "#")
    cv.disc(28.5, 1.5, 1.6, "=")
    for i in range(3):
        x = 2 + 8 * i
        cv.polygon([(x, 15), (x, 7), (x + 8, 15)], "c")
        cv.line(x, 7, x + 8, 15, 1, "#")
        cv.rect(x, 7, x, 15, "#")
    cv.rect(2, 15, 27, 28, "r")
    cv.frame(2, 15, 27, 28, "#")
    for x in (5, 11):
        cv.rect(x, 18, x + 3, 21, "y")
        cv.frame(x, 18, x + 3, 21, "#")
    cv.rect(18, 20, 23, 28, "R")
    cv.frame(18, 20, 23, 28, "#")
    cv.rect(0, 29, 31, 30, "G")
    return cv


def icon_tresor():
    # The treasury: two stacks of gold coins.
    cv = Canvas(32, 32, " ")

    def coin(cx, cy):
        cv.ellipse(cx, cy + 1, 8.5, 3.5, "#")
        cv.ellipse(cx, cy + 1, 7.5, 2.5, "Y")
        cv.ellipse(cx, cy - 0.5, 7.5, 2.5, "y")

    for k in range(6):
        coin(10, 27 - 3 * k)
    for k in range(4):
        coin(22, 28 - 3 * k)
    return cv


def icon_temps():
    # The clock: a face with its hands at three o'clock and a red seconds hand.
    cv = Canvas(32, 32, " ")
    cv.disc(15.5, 15.5, 15.2, "#")
    cv.disc(15.5, 15.5, 13.3, ".")
    for (x, y) in ((15, 3), (27, 15), (15, 27), (3, 15)):
        cv.rect(x, y, x + 1, y + 1, "#")
    cv.rect(15, 6, 16, 16, "#")
    cv.rect(15, 15, 23, 16, "#")
    cv.line(15.5, 15.5, 9, 22, 1, "r")
    return cv


def icon_prog():
    # The programme: a time chart with lot bars and a raw-material diamond.
    cv = Canvas(32, 32, " ")
    cv.rect(0, 1, 31, 30, ".")
    cv.frame(0, 1, 31, 30, "#")
    cv.rect(4, 4, 4, 26, "#")
    cv.rect(4, 26, 29, 26, "#")
    for x in range(8, 30, 5):
        cv.set(x, 27, "#")
    cv.rect(7, 6, 14, 9, "b")
    cv.rect(17, 6, 26, 9, "b")
    cv.rect(12, 13, 22, 16, "r")
    cv.rect(8, 13, 9, 16, "=")
    cv.polygon([(9, 22), (12, 19), (15, 22), (12, 25)], "m")
    cv.line(15, 10, 18, 12, 1, "#")
    return cv


def icon_bilan():
    # The balance: a pair of scales.
    cv = Canvas(32, 32, " ")
    cv.rect(15, 5, 16, 26, "Y")
    cv.rect(9, 27, 22, 29, "Y")
    cv.frame(9, 27, 22, 29, "#")
    cv.line(4, 7, 27, 7, 2, "#")
    cv.disc(15.5, 4.5, 2.2, "Y")
    for cx in (5, 26):
        cv.line(cx, 8, cx - 4, 18, 1, "#")
        cv.line(cx, 8, cx + 4, 18, 1, "#")
        cv.polygon([(cx - 5.5, 18), (cx + 5.5, 18), (cx + 3, 22), (cx - 2, 22)], "y")
        cv.line(cx - 5.5, 18, cx + 5.5, 18, 1, "#")
    return cv


def icon_histo():
    # The treasury history: a line chart over an axis.
    cv = Canvas(32, 32, " ")
    cv.rect(0, 1, 31, 30, ".")
    cv.frame(0, 1, 31, 30, "#")
    cv.rect(4, 4, 4, 26, "#")
    cv.rect(4, 19, 29, 19, "#")
    for y in range(7, 27, 4):
        for x in range(6, 30, 2):
            cv.set(x, y, "+")
    pts = [(5, 15), (9, 12), (13, 23), (17, 16), (21, 10), (25, 13), (29, 5)]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        cv.line(x0, y0, x1, y1, 2, "G")
    return cv


def icon_machine():
    # The machines: a gear.
    import math
    cv = Canvas(32, 32, " ")
    cx = cy = 15.5
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 15 if (i % 4) in (1, 2) else 11
        pts.append((cx + r * math.cos(a + math.pi / 32), cy + r * math.sin(a + math.pi / 32)))
    cv.polygon(pts, "#")
    inner = []
    for px, py in pts:
        r = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
        k = (r - 1.3) / r
        inner.append((cx + k * (px - cx), cy + k * (py - cy)))
    cv.polygon(inner, "=")
    cv.disc(cx, cy, 7, "+")
    cv.disc(cx, cy, 4.2, "#")
    cv.disc(cx, cy, 3.2, " ")
    return cv


ICONS = [
    ("ICON_KAV", icon_kav),
    ("ICON_TRESOR", icon_tresor),
    ("ICON_TEMPS", icon_temps),
    ("ICON_PROG", icon_prog),
    ("ICON_BILAN", icon_bilan),
    ("ICON_HISTO", icon_histo),
    ("ICON_MACHINE", icon_machine),
]


# ---------------------------------------------------------------------------------------------
# Cursors, 32x32: the arrow with its tip at (0, 0), the hot spot, and a plus or a minus.

ARROW = [
    "X",
    "XX",
    "XoX",
    "XooX",
    "XoooX",
    "XooooX",
    "XoooooX",
    "XooooooX",
    "XoooooooX",
    "XooooooooX",
    "XoooooXXXXX",
    "XooXooX",
    "XoX.XooX",
    "XX..XooX",
    "X....XooX",
    ".....XooX",
    "......XX",
]


def cursor(sign):
    cv = Canvas(32, 32, " ")
    cv.rect(12, 16, 22, 18, "#")
    if sign == "+":
        cv.rect(16, 12, 18, 22, "#")
    cv.outline("#", ".")
    cv.ascii(0, 0, ARROW, {"X": "#", "o": "."})
    return cv


CURSORS = [("CURS_PLUS", lambda: cursor("+")), ("CURS_MOINS", lambda: cursor("-"))]


# ---------------------------------------------------------------------------------------------
# Output.

def c_ident(name):
    return name.lower() + "_xpm"


def xpm_lines(cv):
    used = {ch for row in cv.px for ch in row}
    cols = [(k, v) for k, v in PALETTE if k in used]
    lines = ["%d %d %d 1" % (cv.w, cv.h, len(cols))]
    lines += ["%s c %s" % (k, v) for k, v in cols]
    lines += ["".join(row) for row in cv.px]
    return lines


def cpp_file(title, pictures):
    out = ["// " + title,
           "// Generated by tools/gen_resources.py: change the drawing there and run it again.",
           '#include "platform/resources.h"',
           "",
           "namespace {",
           ""]
    for name, cv in pictures:
        out.append("const char* const %s[] = {" % c_ident(name))
        for ln in xpm_lines(cv):
            out.append('    "%s",' % ln)
        out.append("};")
        out.append('const TResourceRegistrar r_%s("%s", %s);' % (name.lower(), name, c_ident(name)))
        out.append("")
    out.append("}  // namespace")
    return "\n".join(out) + "\n"


def png(cv, path, scale=6, checker=True):
    rows = []
    for y in range(cv.h):
        row = bytearray([0])
        for x in range(cv.w):
            v = COLOUR[cv.px[y][x]]
            if v == "None":
                g = 0xE0 if ((x + y) % 2 == 0 or not checker) else 0xA0
                rgb = (0xF0, g, 0xF0)
            else:
                rgb = (int(v[1:3], 16), int(v[3:5], 16), int(v[5:7], 16))
            row += bytes(rgb) * scale
        for _ in range(scale):
            rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(t, data):
        c = struct.pack(">I", len(data)) + t + data
        return c + struct.pack(">I", zlib.crc32(t + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", cv.w * scale, cv.h * scale, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw))
                + chunk(b"IEND", b""))


def main(argv):
    stations = [("ENTREE", draw_entree()), ("MONTAGE", draw_montage()),
                ("OPERAT", draw_operat()), ("SORTIE", draw_sortie())]
    for name, cv in stations:
        check_station(cv, name)
    buttons = []
    for name, w, h, face in BUTTONS:
        buttons.append((name, button(w, h, False, face)))
        buttons.append((name + "A", button(w, h, True, face)))
    icons = [(n, f()) for n, f in ICONS]
    cursors = [(n, f()) for n, f in CURSORS]

    files = [
        ("bitmaps_postes.cpp", "Station pictures, black on white: the station colour replaces the black.", stations),
        ("bitmaps_boutons.cpp", "Bitmaps of the clock's and the programme's buttons: released, then pressed.", buttons),
        ("icones.cpp", "Window icons.", icons),
        ("curseurs.cpp", "Cursors for inserting and deleting a point of a link.", cursors),
    ]
    for fname, title, pics in files:
        with open(os.path.join(OUT, fname), "w", encoding="utf-8") as f:
            f.write(cpp_file(title, pics))

    if len(argv) >= 3 and argv[1] == "--png":
        os.makedirs(argv[2], exist_ok=True)
        for _, _, pics in files:
            for name, cv in pics:
                png(cv, os.path.join(argv[2], name + ".png"))


if __name__ == "__main__":
    main(sys.argv)
