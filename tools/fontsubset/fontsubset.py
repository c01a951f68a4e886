#!/usr/bin/python3
"""Writes the game's fonts: the Regular and Bold faces of Noto Sans CJK SC cut down to the
characters the game can show.

The characters are every character of the text tables (JSON files under assets/en, assets/zh
and assets/zht, keys and values), the base set in base-characters.txt and fixed ranges (ASCII,
Latin-1, general punctuation, arrows, CJK punctuation, full-width forms). Rerun it whenever a
text table changes; the output is committed, so building and testing need neither the font
package nor fontTools.

    /usr/bin/python3 tools/fontsubset/fontsubset.py [--source-dir DIR] [--check]

--check only reports characters of the text tables that the committed fonts lack (exit 1).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
TEXT_FOLDERS = ["en", "zh", "zht"]
# Debian's fonts-noto-cjk collection; face 2 of each .ttc is the simplified Chinese one.
SOURCE_DIR = "/usr/share/fonts/opentype/noto"
FACES = [("NotoSansCJK-Regular.ttc", "NotoSansCJK-Regular.otf"),
         ("NotoSansCJK-Bold.ttc", "NotoSansCJK-Bold.otf")]
SC_FACE_INDEX = 2

FIXED_RANGES = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0xFF),      # Latin-1
    (0x2010, 0x2027),  # dashes, quotes, bullets, ellipsis
    (0x2030, 0x203B),  # per mille, primes, reference mark
    (0x2190, 0x2199),  # arrows
    (0x3000, 0x3011),  # CJK punctuation and brackets
    (0x3014, 0x301F),
    (0xFF01, 0xFF5E),  # full-width forms
]
EXTRA_SYMBOLS = "✓✔✗✕★☆♥♡●○■□▲△▼▽◀▶←↑→↓↺↻"


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def text_table_characters():
    chars = set()
    for folder in TEXT_FOLDERS:
        base = os.path.join(ASSETS, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(".json"):
                    continue
                path = os.path.join(dirpath, name)
                try:
                    with open(path, encoding="utf-8") as f:
                        document = json.load(f)
                except (OSError, ValueError) as error:
                    sys.exit(f"fontsubset: cannot read text table {path}: {error}")
                for text in strings_of(document):
                    chars.update(text)
    return chars


def base_characters():
    chars = set()
    for start, end in FIXED_RANGES:
        chars.update(chr(c) for c in range(start, end + 1))
    chars.update(EXTRA_SYMBOLS)
    with open(os.path.join(HERE, "base-characters.txt"), encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                chars.update(c for c in line if not c.isspace())
    return chars


def printable(chars):
    return {c for c in chars if c.isprintable() and not c.isspace()}


def covered_characters(font_path):
    from fontTools.ttLib import TTFont  # only needed for --check
    return {chr(c) for c in TTFont(font_path).getBestCmap()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", default=SOURCE_DIR)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    wanted = printable(base_characters() | text_table_characters()) | {" ", "\u3000"}
    out_dir = os.path.join(ASSETS, "Fonts")
    if args.check:
        missing = set()
        for _, target in FACES:
            missing |= printable(text_table_characters()) - covered_characters(
                os.path.join(out_dir, target))
        if missing:
            print("fontsubset: fonts lack " + "".join(sorted(missing)))
            return 1
        print("fontsubset: fonts cover every text table character")
        return 0

    os.makedirs(out_dir, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(sorted(wanted)))
        text_file = f.name
    try:
        for source, target in FACES:
            subprocess.run(
                ["/usr/bin/python3", "-m", "fontTools.subset",
                 os.path.join(args.source_dir, source),
                 f"--font-number={SC_FACE_INDEX}",
                 f"--text-file={text_file}",
                 f"--output-file={os.path.join(out_dir, target)}",
                 # The game draws glyph by glyph: no shaping tables needed.
                 "--layout-features=", "--name-IDs=*", "--name-languages=*",
                 "--notdef-outline", "--recalc-bounds"],
                check=True)
            size = os.path.getsize(os.path.join(out_dir, target))
            print(f"fontsubset: {target}: {len(wanted)} characters, {size} bytes")
    finally:
        os.unlink(text_file)
    return 0


if __name__ == "__main__":
    sys.exit(main())
