#!/usr/bin/python3
"""Draws the daily page's pictures into assets/Atlas/Daily.png and Daily.json, and writes the
trophy list assets/Data/Trophy.json (silveryTrophy and goldenTrophy, twelve sprite paths each,
index = month - 1).

Every month has one cup with its number on a medallion and a seasonal emblem on the plinth
(a snowflake in winter, a blossom in spring, a sun in summer, a leaf in autumn). The two
versions differ in shape and shine, not only in colour, so they read apart without colour
vision: the silver cup is plain, matte and without handles; the gold cup has handles, a star
on its lid, rays behind it and sparkles. Beside the trophies the atlas holds three white shapes
the day cells tint: the selection disc, the frame of a won day and the progress ring.

The sprites are composed into one SVG and rendered by rsvg-convert in one pass; its PNG is
committed as written, so a different rsvg version may change the bytes (rerun the tool then).

    /usr/bin/python3 tools/trophies/draw_trophies.py           # write
    /usr/bin/python3 tools/trophies/draw_trophies.py --check   # fail if a written file is stale
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ATLAS_DIR = os.path.join(ROOT, "assets", "Atlas")
DATA_DIR = os.path.join(ROOT, "assets", "Data")
ATLAS = "Daily"
TROPHY = 240  # pixels; the calendar shows the trophy at its own size
SHAPE = 136   # the day cell's side
GAP = 2       # so bilinear sampling never bleeds a neighbour
ATLAS_WIDTH = 1024

SILVER = {"light": "#F4F6F9", "mid": "#BCC4CF", "dark": "#838E9D", "base": "#5F6B7B",
          "medal": "#FFFFFF", "ink": "#4A5566"}
GOLD = {"light": "#FFF1B8", "mid": "#F7B733", "dark": "#C77C0E", "base": "#9A5B08",
        "medal": "#FFF8E1", "ink": "#8A4F05", "rays": "#FFD766", "star": "#FFD23F"}

# Seven-segment-like strokes on a unit box (x right, y down), one polyline list per digit.
A, B, C, D, E, F = (0, 0), (1, 0), (1, 0.5), (1, 1), (0, 1), (0, 0.5)
DIGITS = {
    "0": [[A, B, D, E, A]], "1": [[(0.45, 0.18), B, D]], "2": [[A, B, C, F, E, D]],
    "3": [[A, B, D, E], [F, C]], "4": [[A, F, C], [B, D]], "5": [[B, A, F, C, D, E]],
    "6": [[B, A, E, D, C, F]], "7": [[A, B, D]], "8": [[A, B, D, E, A], [F, C]],
    "9": [[C, F, A, B, D, E]],
}


def number(text, cx, cy, height, colour):
    """The digits of `text` as round strokes centred on (cx, cy)."""
    w, h, gap = height * 0.55, height, height * 0.3
    total = len(text) * w + (len(text) - 1) * gap
    x0, y0 = cx - total / 2, cy - h / 2
    parts = []
    for k, digit in enumerate(text):
        dx = x0 + k * (w + gap)
        for line in DIGITS[digit]:
            points = " ".join(f"{dx + px * w:.1f},{y0 + py * h:.1f}" for px, py in line)
            parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                         f'stroke-width="{height * 0.19:.1f}" stroke-linecap="round" '
                         'stroke-linejoin="round"/>')
    return "".join(parts)


def emblem(month, cx, cy, colour):
    """The season's small sign, about 18 pixels across."""
    if month in (12, 1, 2):  # snowflake
        arms = "".join(f'<line x1="{cx}" y1="{cy}" x2="{cx}" y2="{cy - 9}" transform="rotate('
                       f'{a} {cx} {cy})"/>' for a in range(0, 360, 60))
        return f'<g stroke="{colour}" stroke-width="2.6" stroke-linecap="round">{arms}</g>'
    if month in (3, 4, 5):  # blossom
        petals = "".join(f'<circle cx="{cx}" cy="{cy - 5.5}" r="4" transform="rotate({a} {cx} '
                         f'{cy})"/>' for a in range(0, 360, 72))
        return f'<g fill="{colour}">{petals}</g>'
    if month in (6, 7, 8):  # sun
        rays = "".join(f'<line x1="{cx}" y1="{cy - 6.5}" x2="{cx}" y2="{cy - 9.5}" transform='
                       f'"rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
        return (f'<circle cx="{cx}" cy="{cy}" r="4.5" fill="{colour}"/>'
                f'<g stroke="{colour}" stroke-width="2.2" stroke-linecap="round">{rays}</g>')
    # leaf
    return (f'<path d="M {cx - 8} {cy + 7} C {cx - 8} {cy - 6} {cx} {cy - 9} {cx + 9} {cy - 9} '
            f'C {cx + 9} {cy} {cx + 4} {cy + 7} {cx - 8} {cy + 7} Z" fill="{colour}"/>'
            f'<line x1="{cx - 8}" y1="{cy + 7}" x2="{cx + 3}" y2="{cy - 3}" stroke="{colour}" '
            'stroke-width="1.6" opacity="0.5"/>')


def star(cx, cy, r, fill, stroke):
    import math
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        angle = math.pi / 2 + k * math.pi / 5
        points.append(f"{cx + radius * math.cos(angle):.1f},{cy - radius * math.sin(angle):.1f}")
    return (f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="{stroke}" '
            'stroke-width="2.5" stroke-linejoin="round"/>')


def trophy(month, golden, uid):
    """One trophy in a 240 x 240 box."""
    c = GOLD if golden else SILVER
    body = [f'<defs><linearGradient id="bowl{uid}" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{c["mid"]}"/><stop offset="0.3" stop-color="{c["light"]}"/>'
            f'<stop offset="0.65" stop-color="{c["mid"]}"/><stop offset="1" stop-color="{c["dark"]}"/>'
            '</linearGradient></defs>']
    if golden:
        rays = "".join(f'<path d="M 120 100 L 113 8 L 127 8 Z" transform="rotate({a} 120 100)"/>'
                       for a in range(0, 360, 30))
        body.append(f'<g fill="{c["rays"]}" opacity="0.55">{rays}</g>')
        # Handles: thick open loops either side of the bowl.
        for side in (-1, 1):
            x = 120 + side * 62
            body.append(f'<path d="M {x} 62 C {x + side * 40} 58 {x + side * 40} 118 {x - side * 8} '
                        f'128" fill="none" stroke="{c["dark"]}" stroke-width="11" '
                        'stroke-linecap="round"/>')
    # Plinth and stem.
    body.append(f'<rect x="66" y="196" width="108" height="32" rx="7" fill="{c["base"]}"/>')
    body.append(f'<path d="M 108 150 L 132 150 L 140 184 L 100 184 Z" fill="{c["dark"]}"/>')
    body.append(f'<rect x="86" y="182" width="68" height="16" rx="5" fill="{c["mid"]}"/>')
    # The bowl: a gold cup curves out to a flared rim, a silver one is a plain beaker.
    if golden:
        body.append(f'<path d="M 50 40 L 190 40 L 184 78 C 180 128 152 156 120 156 C 88 156 60 128 '
                    f'56 78 Z" fill="url(#bowl{uid})" stroke="{c["dark"]}" stroke-width="3"/>')
        body.append(f'<rect x="44" y="32" width="152" height="14" rx="7" fill="{c["light"]}" '
                    f'stroke="{c["dark"]}" stroke-width="3"/>')
        body.append(star(120, 20, 17, c["star"], c["dark"]))
    else:
        body.append(f'<path d="M 64 44 L 176 44 L 170 110 C 166 140 146 156 120 156 C 94 156 74 140 '
                    f'70 110 Z" fill="url(#bowl{uid})" stroke="{c["dark"]}" stroke-width="3"/>')
        body.append(f'<rect x="60" y="38" width="120" height="10" rx="4" fill="{c["mid"]}" '
                    f'stroke="{c["dark"]}" stroke-width="3"/>')
    # The medallion with the month's number, and the season on the plinth.
    body.append(f'<circle cx="120" cy="96" r="33" fill="{c["medal"]}" stroke="{c["dark"]}" '
                'stroke-width="3"/>')
    body.append(number(str(month), 120, 96, 30, c["ink"]))
    body.append(emblem(month, 120, 212, c["light"] if golden else c["medal"]))
    if golden:
        body.append(star(196, 34, 9, "#FFFFFF", c["rays"]))
        body.append(star(40, 150, 7, "#FFFFFF", c["rays"]))
        body.append(f'<path d="M 70 52 C 66 80 72 110 88 132" fill="none" stroke="#FFFFFF" '
                    'stroke-width="7" stroke-linecap="round" opacity="0.75"/>')
    else:
        body.append(f'<path d="M 80 56 L 84 118" fill="none" stroke="#FFFFFF" stroke-width="5" '
                    'stroke-linecap="round" opacity="0.45"/>')
    return "".join(body)


def shapes():
    """White shapes for the day cells: (name, svg body) in a SHAPE x SHAPE box."""
    s, half = SHAPE, SHAPE / 2
    return [
        ("circle", f'<circle cx="{half}" cy="{half}" r="{half * 0.62:.1f}" fill="#fff"/>'),
        ("frame", f'<rect x="4" y="4" width="{s - 8}" height="{s - 8}" rx="24" fill="none" '
                  'stroke="#fff" stroke-width="8"/>'),
        ("ring", f'<circle cx="{half}" cy="{half}" r="{half * 0.8:.1f}" fill="none" stroke="#fff" '
                 f'stroke-width="{half * 0.14:.1f}"/>'),
    ]


def sprites():
    out = []
    for golden, prefix in ((False, "silver"), (True, "gold")):
        for month in range(1, 13):
            out.append((f"{prefix}-{month}", TROPHY, trophy(month, golden, f"{prefix}{month}")))
    for name, body in shapes():
        out.append((name, SHAPE, body))
    return out


def build():
    entries, x, y, shelf = [], 0, 0, 0
    for name, size, body in sprites():
        if x + size > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf + GAP, 0
        entries.append((name, x, y, size, body))
        x += size + GAP
        shelf = max(shelf, size)
    height = y + shelf
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{ATLAS_WIDTH}" height="{height}" '
           f'viewBox="0 0 {ATLAS_WIDTH} {height}">']
    for name, x, y, size, body in entries:
        svg.append(f'<svg x="{x}" y="{y}" width="{size}" height="{size}" '
                   f'viewBox="0 0 {size} {size}">{body}</svg>')
    svg.append("</svg>")
    png = subprocess.run(["rsvg-convert", "--format=png"], input="\n".join(svg).encode(),
                         stdout=subprocess.PIPE, check=True).stdout
    lines = [f'    {{"name": "{name}", "x": {x}, "y": {y}, "w": {size}, "h": {size}}}'
             for name, x, y, size, _ in entries]
    atlas = '{"texture": "Daily.png", "sprites": [\n' + ",\n".join(lines) + "\n]}\n"
    trophies = {
        "silveryTrophy": [f"Atlas/{ATLAS}#silver-{m}" for m in range(1, 13)],
        "goldenTrophy": [f"Atlas/{ATLAS}#gold-{m}" for m in range(1, 13)],
    }
    return {
        os.path.join(ATLAS_DIR, "Daily.png"): png,
        os.path.join(ATLAS_DIR, "Daily.json"): atlas.encode(),
        os.path.join(DATA_DIR, "Trophy.json"): (json.dumps(trophies, indent=1) + "\n").encode(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    outputs = build()
    if args.check:
        stale = [os.path.relpath(path, ROOT) for path, data in outputs.items()
                 if not os.path.exists(path) or open(path, "rb").read() != data]
        if stale:
            sys.exit("out of date (rerun tools/trophies/draw_trophies.py): " + ", ".join(stale))
        print("draw_trophies: the daily atlas and the trophy list are current")
        return
    for path, data in outputs.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
    print(f"draw_trophies: wrote {len(outputs)} files")


if __name__ == "__main__":
    main()
