#!/usr/bin/python3
"""Draws the ten skin backgrounds, assets/Skin/0.png .. 9.png, and their icons, the atlas
assets/Atlas/Skin.png with Skin.json (sprites named "0" .. "9"), from the recipes below:
a soft two-colour gradient and one quiet pattern or seasonal motif each.

Every skin stays light enough that ink text and filled cells read on it: each recipe is
checked here against WCAG's 4.5 : 1 for ink (#1E2A44) on its darkest pixel, and the game's
tests measure the committed pictures again.

Pure Python (zlib only) and seeded, so a rerun writes the same bytes.

    /usr/bin/python3 tools/skins/draw_skins.py           # write
    /usr/bin/python3 tools/skins/draw_skins.py --check   # fail if a written file is stale
"""
import json
import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

# Half the 1080 x 1920 canvas: the pictures are soft, and the renderer stretches them smoothly.
W, H = 540, 960
ICON_W, ICON_H = 135, 240  # a quarter of the picture, for the dialog's list
ATLAS_COLUMNS = 5
GAP = 2  # transparent pixels between icons so bilinear sampling never bleeds a neighbour

INK = (0x1E, 0x2A, 0x44)
MIN_CONTRAST = 4.5

# 4 x 4 ordered dither, so the long gradients show no bands at 8 bits per channel.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def linear(channel):
    c = channel / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Canvas:
    """Float RGB pixels; shapes blend a colour in by their coverage."""

    def __init__(self, top, bottom, angle=0.0):
        self.r = [0.0] * (W * H)
        self.g = [0.0] * (W * H)
        self.b = [0.0] * (W * H)
        top, bottom = hex_colour(top), hex_colour(bottom)
        # The gradient runs top to bottom, tilted by `angle` (radians) for a livelier light.
        dx, dy = math.sin(angle), math.cos(angle)
        span = abs(dx) * W + abs(dy) * H
        origin = min(0, dx * W) + min(0, dy * H)
        for y in range(H):
            row = y * W
            for x in range(W):
                t = (x * dx + y * dy - origin) / span
                i = row + x
                self.r[i] = top[0] + (bottom[0] - top[0]) * t
                self.g[i] = top[1] + (bottom[1] - top[1]) * t
                self.b[i] = top[2] + (bottom[2] - top[2]) * t

    def blend(self, i, colour, alpha):
        self.r[i] += (colour[0] - self.r[i]) * alpha
        self.g[i] += (colour[1] - self.g[i]) * alpha
        self.b[i] += (colour[2] - self.b[i]) * alpha

    def shape(self, box, coverage, colour, alpha):
        """Blends `colour` over the pixels of box (x0, y0, x1, y1) by coverage(x, y) in 0..1."""
        colour = hex_colour(colour)
        x0, y0, x1, y1 = (int(v) for v in box)
        for y in range(max(0, y0), min(H, y1 + 1)):
            for x in range(max(0, x0), min(W, x1 + 1)):
                c = coverage(x + 0.5, y + 0.5)
                if c > 0:
                    self.blend(y * W + x, colour, alpha * min(1.0, c))

    def disc(self, cx, cy, radius, colour, alpha, soft=1.0):
        def cover(x, y):
            return (radius - math.hypot(x - cx, y - cy)) / soft + 0.5
        self.shape((cx - radius - soft, cy - radius - soft, cx + radius + soft,
                    cy + radius + soft), cover, colour, alpha)

    def ellipse(self, cx, cy, rx, ry, turn, colour, alpha):
        cos, sin = math.cos(turn), math.sin(turn)
        reach = max(rx, ry) + 1

        def cover(x, y):
            u = ((x - cx) * cos + (y - cy) * sin) / rx
            v = (-(x - cx) * sin + (y - cy) * cos) / ry
            # Distance to the rim in pixels, roughly, for an anti-aliased edge.
            return (1.0 - math.hypot(u, v)) * min(rx, ry) + 0.5
        self.shape((cx - reach, cy - reach, cx + reach, cy + reach), cover, colour, alpha)

    def band(self, coverage_of_y_at_x, colour, alpha):
        """A full-width soft band: coverage_of_y_at_x(x, y) in 0..1 everywhere."""
        self.shape((0, 0, W - 1, H - 1), coverage_of_y_at_x, colour, alpha)

    def pixels(self):
        """8-bit RGB rows, ordered-dithered."""
        rows = []
        for y in range(H):
            row = bytearray(W * 3)
            bayer = BAYER[y % 4]
            base = y * W
            for x in range(W):
                d = (bayer[x % 4] + 0.5) / 16.0
                i = base + x
                row[3 * x] = min(255, max(0, int(self.r[i] + d)))
                row[3 * x + 1] = min(255, max(0, int(self.g[i] + d)))
                row[3 * x + 2] = min(255, max(0, int(self.b[i] + d)))
            rows.append(bytes(row))
        return rows


# ---- the recipes ----

def classic(rng):
    c = Canvas("#F7F9FD", "#E6EBF5", angle=0.25)
    # A quiet dot grid, the paper of a puzzle book.
    for y in range(24, H, 48):
        for x in range(24 + (y // 48 % 2) * 24, W, 48):
            c.disc(x, y, 2.2, "#C9D2E3", 0.8)
    return c


def ocean(rng):
    c = Canvas("#E3F5FB", "#A9DCEB")
    for k in range(7):
        y0 = 260 + k * 105
        amp, wave, phase = 14 + 3 * k, 0.010 + 0.001 * k, rng.uniform(0, 6.3)

        def cover(x, y, y0=y0, amp=amp, wave=wave, phase=phase):
            crest = y0 + amp * math.sin(x * wave + phase)
            return 1.0 - abs(y - crest) / 10.0
        c.shape((0, y0 - amp - 12, W - 1, y0 + amp + 12), cover, "#F4FCFF", 0.55)
    for _ in range(26):
        c.disc(rng.uniform(0, W), rng.uniform(0, 240), rng.uniform(3, 9), "#FFFFFF", 0.45, 2.0)
    return c


def forest(rng):
    c = Canvas("#EEF7EA", "#C3E0BC", angle=-0.2)
    for _ in range(46):
        cx, cy = rng.uniform(-20, W + 20), rng.uniform(-20, H + 20)
        size = rng.uniform(16, 34)
        tone = rng.choice(["#B3D6AA", "#A9CFA0", "#D3EBCB"])
        c.ellipse(cx, cy, size, size * 0.45, rng.uniform(0, math.pi), tone, 0.55)
    return c


def sunset(rng):
    c = Canvas("#FFF1DF", "#F9C9B4")
    c.disc(W * 0.7, H * 0.72, 150, "#FFE2A8", 0.55, 60.0)
    c.disc(W * 0.7, H * 0.72, 90, "#FFEBC4", 0.5, 30.0)
    for k in range(5):
        y0 = H * 0.55 + k * 70

        def cover(x, y, y0=y0, k=k):
            return 1.0 - abs(y - y0 - 8 * math.sin(x / 90.0 + k)) / (6.0 + k)
        c.shape((0, y0 - 30, W - 1, y0 + 30), cover, "#FFF6EC", 0.45)
    return c


def lavender(rng):
    c = Canvas("#F3EFFC", "#D3C7EF", angle=0.3)
    for _ in range(34):
        c.disc(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(12, 56),
               rng.choice(["#FFFFFF", "#E6DDF8", "#C9BBEA"]), 0.35, 10.0)
    return c


def candy(rng):
    c = Canvas("#FFEFF5", "#FAD4E4")
    stripe = 64

    def cover(x, y):
        # Soft diagonal stripes, a candy wrapper's.
        t = ((x + y) % stripe) / stripe
        return 0.5 + 0.5 * math.cos(t * 2 * math.pi)
    c.band(cover, "#FFFFFF", 0.35)
    for _ in range(30):
        c.disc(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(5, 11),
               rng.choice(["#BFE3FF", "#FFF3B0", "#C8F0D8"]), 0.8, 1.5)
    return c


def night_sky(rng):
    # A winter dusk rather than black night: ink must still read on its darkest corner.
    c = Canvas("#D3DBF3", "#93A7D8")
    # The moon: a disc with a second, sky-coloured disc biting it.
    mx, my = W * 0.76, 170
    bite = int(my - 14) * W + int(mx + 26)
    sky = "#%02X%02X%02X" % (round(c.r[bite]), round(c.g[bite]), round(c.b[bite]))
    c.disc(mx, my, 58, "#FBFCFF", 0.95, 1.5)
    c.disc(mx + 26, my - 14, 52, sky, 1.0, 1.5)
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        c.disc(x, y, rng.uniform(1.0, 2.6), "#FFFFFF", rng.uniform(0.6, 0.95))
    for _ in range(12):
        x, y, s = rng.uniform(0, W), rng.uniform(0, H * 0.8), rng.uniform(7, 13)
        # A twinkle: two thin crossed ellipses.
        c.ellipse(x, y, s, 1.6, 0, "#FFFFFF", 0.9)
        c.ellipse(x, y, s, 1.6, math.pi / 2, "#FFFFFF", 0.9)
    return c


def sakura(rng):
    c = Canvas("#FFF5F7", "#F7D6E2", angle=-0.3)
    for _ in range(40):
        x, y, s = rng.uniform(-10, W + 10), rng.uniform(-10, H + 10), rng.uniform(7, 14)
        turn = rng.uniform(0, 2 * math.pi)
        tone = rng.choice(["#F6BCD0", "#F9CCDB", "#FFFFFF"])
        if rng.random() < 0.45:
            # A blossom: five petals round a paler heart.
            for p in range(5):
                a = turn + p * 2 * math.pi / 5
                c.ellipse(x + math.cos(a) * s, y + math.sin(a) * s, s, s * 0.62, a, tone, 0.7)
            c.disc(x, y, s * 0.35, "#FFF0C8", 0.8)
        else:
            c.ellipse(x, y, s, s * 0.55, turn, tone, 0.6)  # a falling petal
    return c


def mint(rng):
    c = Canvas("#ECFAF5", "#BFE8D9")
    # Soft honeycomb of dots.
    step = 40
    for row, y in enumerate(range(0, H + step, int(step * 0.866))):
        for x in range(0, W + step, step):
            c.disc(x + (row % 2) * step / 2, y, 5.5, "#F8FFFC", 0.7, 1.5)
    return c


def gold(rng):
    c = Canvas("#FFF8E4", "#F2D899", angle=0.35)

    def sheen(x, y):
        t = (x * 0.6 + y) / 140.0
        return max(0.0, math.sin(t)) ** 6
    c.band(sheen, "#FFFDF3", 0.45)
    for _ in range(22):
        x, y, s = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(6, 14)
        c.ellipse(x, y, s, 1.8, 0, "#FFFFFF", 0.85)
        c.ellipse(x, y, s, 1.8, math.pi / 2, "#FFFFFF", 0.85)
        c.disc(x, y, 2.2, "#FFFFFF", 0.9)
    return c


SKINS = [classic, ocean, forest, sunset, lavender, candy, night_sky, sakura, mint, gold]


# ---- PNG output ----

def png(width, height, rows, colour_type):
    """PNG bytes of 8-bit rows (RGB = 2, RGBA = 6), each row with the Up filter."""
    stride = len(rows[0])
    raw = bytearray()
    previous = bytes(stride)
    for row in rows:
        raw.append(2)
        raw.extend(bytes((a - b) & 0xFF for a, b in zip(row, previous)))
        previous = row

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def icon_rows(rows):
    """The picture shrunk by box averages to ICON_W x ICON_H, as RGBA rows."""
    fx, fy = W // ICON_W, H // ICON_H
    out = []
    for iy in range(ICON_H):
        row = bytearray(ICON_W * 4)
        for ix in range(ICON_W):
            for ch in range(3):
                total = 0
                for y in range(iy * fy, iy * fy + fy):
                    line = rows[y]
                    for x in range(ix * fx, ix * fx + fx):
                        total += line[3 * x + ch]
                row[4 * ix + ch] = total // (fx * fy)
            row[4 * ix + 3] = 255
        out.append(bytes(row))
    return out


def atlas(icons):
    rows_of_icons = (len(icons) + ATLAS_COLUMNS - 1) // ATLAS_COLUMNS
    width = ATLAS_COLUMNS * ICON_W + (ATLAS_COLUMNS - 1) * GAP
    height = rows_of_icons * ICON_H + (rows_of_icons - 1) * GAP
    sheet = [bytearray(width * 4) for _ in range(height)]
    sprites = []
    for n, icon in enumerate(icons):
        x0 = (n % ATLAS_COLUMNS) * (ICON_W + GAP)
        y0 = (n // ATLAS_COLUMNS) * (ICON_H + GAP)
        for y, row in enumerate(icon):
            sheet[y0 + y][4 * x0:4 * (x0 + ICON_W)] = row
        sprites.append({"name": str(n), "x": x0, "y": y0, "w": ICON_W, "h": ICON_H})
    index = ('{"texture": "Skin.png", "sprites": [\n' +
             ",\n".join("    " + json.dumps(s) for s in sprites) + "\n]}\n")
    return png(width, height, [bytes(r) for r in sheet], 6), index.encode()


def darkest_contrast(rows):
    darkest = min((luminance(row[i:i + 3]), tuple(row[i:i + 3]))
                  for row in rows for i in range(0, len(row), 3))
    return contrast(INK, darkest[1])


def main():
    check = "--check" in sys.argv[1:]
    outputs = {}
    icons = []
    failures = []
    for n, recipe in enumerate(SKINS):
        rows = recipe(random.Random(1000 + n)).pixels()
        ratio = darkest_contrast(rows)
        if ratio < MIN_CONTRAST:
            failures.append("skin %d (%s): ink reads at %.2f : 1 on its darkest pixel" %
                            (n, recipe.__name__, ratio))
        outputs[os.path.join("Skin", "%d.png" % n)] = png(W, H, rows, 2)
        icons.append(icon_rows(rows))
    outputs[os.path.join("Atlas", "Skin.png")], outputs[os.path.join("Atlas", "Skin.json")] = \
        atlas(icons)
    if failures:
        sys.exit("draw_skins: too dark for ink text:\n  " + "\n  ".join(failures))
    stale = []
    for name, data in outputs.items():
        path = os.path.join(ASSETS, name)
        if check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        sys.exit("draw_skins: rerun tools/skins/draw_skins.py; stale: " + ", ".join(stale))


if __name__ == "__main__":
    main()
