#!/usr/bin/python3
"""Builds assets/Atlas/Icons.png and Icons.json from Material Design Icons.

The icons come from the npm package @mdi/svg at a pinned version, fetched with `npm pack` into a
cache outside the repository. Every sprite is drawn white on transparent so the game tints it by
role; besides the icons the atlas holds a few white shapes the widgets stretch (a rounded panel,
a soft shadow, a disc for particles).

All sprites are composed into one SVG and rendered by rsvg-convert in a single pass; the PNG is
then re-encoded here (white colour, the rendered alpha) so the committed file depends only on
rsvg's coverage, not on its PNG writer, and running the tool again reproduces it byte for byte.

    tools/iconatlas/build_icon_atlas.py            write assets/Atlas/Icons.{png,json}
    tools/iconatlas/build_icon_atlas.py --check    rebuild in memory, fail if the files differ
"""

import argparse
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import tarfile
import tempfile
import zlib

MDI_PACKAGE = "@mdi/svg"
MDI_VERSION = "7.4.47"
# Digest of the tarball `npm pack` fetched when the atlas was first made; a different tarball
# would silently change the committed pictures.
MDI_TARBALL_SHA256 = "de92e5dc9ce46c392ab5c53aa7190b19f82b40cb48872a083f788c7e13e91fef"

ICON_SIZE = 96  # pixels; the canvas is 1080 units wide, so an icon shows crisp up to 96 units
GAP = 2  # transparent pixels between sprites so bilinear sampling never bleeds a neighbour
ATLAS_WIDTH = 1024

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEFAULT_OUT = os.path.join(REPO, "assets", "Atlas")
DEFAULT_CACHE = os.path.join(os.path.expanduser("~"), ".cache", "nonogram-icons")


def shape_sprites():
    """White shapes drawn here rather than taken from the icon set: (name, w, h, border, svg body)."""
    sprites = []
    # A card or dialog background, 9-sliced: corner radius 32 as the visual style asks.
    sprites.append(("panel", 96, 96, [40, 40, 40, 40],
                    '<rect x="0" y="0" width="96" height="96" rx="32" ry="32" fill="#fff"/>'))
    # A button background, radius 24.
    sprites.append(("button", 72, 72, [30, 30, 30, 30],
                    '<rect x="0" y="0" width="72" height="72" rx="24" ry="24" fill="#fff"/>'))
    # A soft shadow for cards and dialogs: a radius-32 rectangle blurred by 24 units (standard
    # deviation 12), with room for the blur around it. The 9-slice borders cover the blur and
    # the corner, so the shadow stretches to any dialog size; the caller tints it ink at 12 %.
    pad, radius, inner = 48, 32, 128
    size = inner + 2 * pad
    sprites.append(("shadow", size, size, [pad + radius] * 4,
                    '<defs><filter id="blur" x="-50%" y="-50%" width="200%" height="200%">'
                    '<feGaussianBlur stdDeviation="12"/></filter></defs>'
                    f'<rect x="{pad}" y="{pad}" width="{inner}" height="{inner}" rx="{radius}" '
                    f'ry="{radius}" fill="#fff" filter="url(#blur)"/>'))
    # Particles and dots.
    sprites.append(("disc", 64, 64, None, '<circle cx="32" cy="32" r="31" fill="#fff"/>'))
    sprites.append(("glow", 64, 64, None,
                    '<defs><radialGradient id="glow"><stop offset="0" stop-color="#fff"/>'
                    '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                    '<circle cx="32" cy="32" r="32" fill="url(#glow)"/>'))
    return sprites


def read_icon_list(path):
    icons = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 2:
            sys.exit(f"{path}:{number}: expected 'NAME MDI-ICON', got {line!r}")
        icons.append((parts[0], parts[1]))
    names = [name for name, _ in icons]
    if len(set(names)) != len(names):
        sys.exit(f"{path}: a sprite name appears twice")
    return icons


def fetch_mdi(cache):
    """The unpacked package directory, fetched with `npm pack` on first use."""
    tarball = os.path.join(cache, f"mdi-svg-{MDI_VERSION}.tgz")
    unpacked = os.path.join(cache, f"mdi-svg-{MDI_VERSION}")
    if not os.path.exists(tarball):
        os.makedirs(cache, exist_ok=True)
        subprocess.run(["npm", "pack", f"{MDI_PACKAGE}@{MDI_VERSION}"], cwd=cache, check=True,
                       stdout=subprocess.DEVNULL)
    digest = hashlib.sha256(open(tarball, "rb").read()).hexdigest()
    if digest != MDI_TARBALL_SHA256:
        sys.exit(f"{tarball}: sha256 {digest} is not the pinned {MDI_TARBALL_SHA256}")
    if not os.path.isdir(unpacked):
        with tarfile.open(tarball) as archive:
            for member in archive.getmembers():
                # Only plain files and folders inside the target: the tarball is outside input.
                target = os.path.realpath(os.path.join(unpacked, member.name))
                if not (member.isfile() or member.isdir()) or \
                        not target.startswith(os.path.realpath(unpacked) + os.sep):
                    sys.exit(f"{tarball}: unexpected member {member.name}")
            archive.extractall(unpacked)
    return os.path.join(unpacked, "package")


def icon_body(package, mdi_name):
    """The drawing inside an MDI icon's root <svg> element (24 x 24 view box)."""
    path = os.path.join(package, "svg", mdi_name + ".svg")
    text = open(path, encoding="utf-8").read()
    match = re.fullmatch(r'\s*<svg[^>]*viewBox="0 0 24 24"[^>]*>(.*)</svg>\s*', text, re.S)
    if not match:
        sys.exit(f"{path}: not a 24 x 24 MDI icon")
    return match.group(1)


def pack(sprites):
    """Shelf packing in list order: deterministic, and good enough for same-sized icons."""
    x = y = shelf = 0
    placed = []
    for sprite in sprites:
        name, w, h = sprite[0], sprite[1], sprite[2]
        if x + w > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf + GAP, 0
        placed.append((x, y))
        x += w + GAP
        shelf = max(shelf, h)
    height = y + shelf
    return placed, height


def compose_svg(entries, width, height):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    for entry in entries:
        x, y, w, h, view, body = entry
        parts.append(f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{view}">'
                     f'<g fill="#fff">{body}</g></svg>')
    parts.append("</svg>")
    return "\n".join(parts)


def read_png_alpha(data):
    """Alpha channel of an 8-bit RGBA PNG (what rsvg-convert writes), as rows of bytes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("rsvg-convert did not write a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit("unexpected PNG format from rsvg-convert")
    raw = zlib.decompress(idat)
    stride, bpp = width * 4, 4
    rows, previous = [], bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line[3::4]))
        previous = line
    return width, height, rows


def write_white_png(width, height, alpha_rows):
    """RGBA PNG with every pixel white and the given alpha. White even where alpha is 0, so
    filtering at sprite edges blends towards the tint, never towards black."""
    raw = bytearray()
    for alpha in alpha_rows:
        raw.append(0)
        for a in alpha:
            raw += bytes((255, 255, 255, a))

    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload +
                struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def build(package, icon_list):
    sprites = []  # (name, w, h, border, view box, body)
    for name, mdi_name in read_icon_list(icon_list):
        sprites.append((name, ICON_SIZE, ICON_SIZE, None, "0 0 24 24", icon_body(package, mdi_name)))
    for name, w, h, border, body in shape_sprites():
        sprites.append((name, w, h, border, f"0 0 {w} {h}", body))
    placed, height = pack(sprites)
    entries = [(x, y, s[1], s[2], s[4], s[5]) for s, (x, y) in zip(sprites, placed)]
    svg = compose_svg(entries, ATLAS_WIDTH, height)
    rendered = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode(),
                              stdout=subprocess.PIPE, check=True).stdout
    width, rendered_height, alpha = read_png_alpha(rendered)
    if (width, rendered_height) != (ATLAS_WIDTH, height):
        sys.exit(f"rsvg-convert rendered {width} x {rendered_height}, not {ATLAS_WIDTH} x {height}")
    png = write_white_png(width, height, alpha)

    lines = []
    for sprite, (x, y) in zip(sprites, placed):
        record = {"name": sprite[0], "x": x, "y": y, "w": sprite[1], "h": sprite[2]}
        if sprite[3]:
            record["border"] = sprite[3]
        lines.append("    " + json.dumps(record, separators=(", ", ": ")))
    atlas_json = '{"texture": "Icons.png", "sprites": [\n' + ",\n".join(lines) + "\n]}\n"
    return png, atlas_json.encode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder for Icons.png and Icons.json")
    parser.add_argument("--cache", default=DEFAULT_CACHE, help="where the npm tarball is kept")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()

    package = fetch_mdi(args.cache)
    png, atlas_json = build(package, os.path.join(HERE, "icons.txt"))
    outputs = {"Icons.png": png, "Icons.json": atlas_json}
    if args.check:
        stale = [name for name, data in outputs.items()
                 if not os.path.exists(os.path.join(args.out, name))
                 or open(os.path.join(args.out, name), "rb").read() != data]
        if stale:
            sys.exit("out of date: " + ", ".join(stale))
        print("icon atlas is up to date")
        return
    os.makedirs(args.out, exist_ok=True)
    for name, data in outputs.items():
        with open(os.path.join(args.out, name), "wb") as out:
            out.write(data)
    print(f"wrote Icons.png ({len(png)} bytes) and Icons.json to {args.out}")


if __name__ == "__main__":
    main()
