#!/usr/bin/python3
"""Writes the board layouts assets/UI/BoardLayout{5,10,15,20}.json (one per side length; the
tiers Easy and Mid share the 10 x 10 one) and the cells' overlay atlas assets/Atlas/Game.json.

A layout is the cell grid (800 x 800 units, its centre the layout's origin) with the row-clue
panel at its left and the column-clue panel above it:
  child 0 "Grid":  "BlockBg" (the thin grid lines show through between the cells), then the
                   5 x 5 groups "Group_{r}_{c}", each holding its cells "{row}_{column}" and,
                   drawn last, its "Frame" (the darker line every five cells);
  child 1 "left":  the row clue labels, 200 x 800, anchored at the grid's left edge;
  child 2 "top":   the column clue labels, 800 x 200, anchored at the grid's top edge.
A panel's anchoredPosition is the board position the play screen gives it with y negated:
(-102.3, 0) and (0, 100.77) leave the small gaps of the normal view, (-100, 0) and (0, 100)
touch the grid. The layout root sits at the play screen board area's centre (pivot 0.5).

Each cell carries the layers its Block finds by name: "UpperImg" (face), "Upper_show" (stroke
highlight), "Black" (the filled square, inset), "X" (the drawn X), "X_x" (the faint overlay).
The cell node's own image is its background and the raycast target a press lands on; its hit
area reaches over the half of the lines around it. Clue texts shrink to fit their labels.

Game.json names regions of the icon atlas's texture (Icons.png) by the overlay pictures the
cells ask for, so the pictures stay one family with the icons; rerun after the icons change.

    /usr/bin/python3 tools/boardlayout/write_layouts.py           # write
    /usr/bin/python3 tools/boardlayout/write_layouts.py --check   # fail if a written file is stale
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UI = os.path.join(ROOT, "assets", "UI")
ATLAS = os.path.join(ROOT, "assets", "Atlas")
sys.path.insert(0, os.path.dirname(HERE))

import template_files  # noqa: E402
from template_files import node  # noqa: E402

SIDES = [5, 10, 15, 20]
GRID = 800.0  # units a side of the cell grid
PANEL = 200.0  # depth of a clue panel
GROUP = 5  # cells a side of a group
LINE = 1.0  # half the width of a thin grid line
FRAME = 2.0  # width of a group frame inside the group (the line between two groups is twice)
HIT_OVERLAP = 0.01  # neighbouring cells' hit areas overlap by twice this
FILL_INSET = 6.0  # the filled square's inset from the cell's edge
X_INSET = 0.2  # the X picture's inset, a share of the cell
LABEL_GAP = 1.0  # half the line between two clue labels
TEXT_SCALE = 1.25  # clue digits are drawn 1.25 times their font size, crisp at any zoom
MIN_TEXT_SHRINK = 0.6  # a clue too wide for its label ("10" in a 40-unit column) shrinks this far
ROW_TEXT_PAD = 12.0  # space right of the row clues, in drawn units
COLUMN_TEXT_PAD = 8.0  # space below the column clues
COLUMN_TEXT_SIDE = 3.0  # space beside them, so neighbouring two-digit clues read apart
COLUMN_LINE_SPACING = 0.7  # column clues stack one number per line, tightly
DEFAULT_FONT = 30
NORMAL_ROW_PANEL = [-102.3, 0]
NORMAL_COLUMN_PANEL = [0, -100.77]

OVERLAY_PICTURES = {"img_choose_no": "x-mark", "btn_tips1": "hint"}


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5), scale=None):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
         "anchoredPosition": [round(pos[0], 3), round(pos[1], 3)],
         "sizeDelta": [round(size[0], 3), round(size[1], 3)]}
    if scale is not None:
        r["localScale"] = [scale, scale]
    return r


def top_left(x, y, w, h):
    """A node whose centre is (x, y) from its parent's top-left corner."""
    return rect((0, 0), (0, 0), (x, y), (w, h))


def inset(amount):
    return rect((0, 0), (1, 1), (0, 0), (-2 * amount, -2 * amount))


def stretch():
    return "stretch"


def graphic(kind, role=None, color=None, raycast=False, **extra):
    c = {"type": kind}
    if role:
        c["colorRole"] = role
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    c.update(extra)
    return c


def image(role=None, color=None, sprite=None, raycast=False, **extra):
    if sprite:
        extra["sprite"] = sprite
    return graphic("Image", role, color, raycast, **extra)


def shape(role=None, color=None, **extra):
    return graphic("Shape", role, color, **extra)


def cell(row, column, size, x, y):
    x_inset = size * X_INSET
    picture = "Atlas/Game#img_choose_no"
    layers = [
        node("UpperImg", stretch(), [image("surface")]),
        node("Upper_show", stretch(), [image(color="#FFFFFF00")]),
        node("Black", inset(FILL_INSET - LINE), [shape("ink", cornerRadius=3)], active=False),
        node("X", inset(x_inset), [image("ink-muted", sprite=picture, preserveAspect=True)],
             active=False),
        node("X_x", inset(x_inset),
             [image(color="#7A869A29", sprite=picture, preserveAspect=True)]),
    ]
    # The hit area reaches to the middle of the lines around the cell (a hair past it, so no
    # rounding leaves a seam), so the cells tile the grid and a press on a line lands on a cell.
    return node(f"{row}_{column}", top_left(x, y, size - 2 * LINE, size - 2 * LINE),
                [image("surface", raycast=True, raycastMargin=LINE + HIT_OVERLAP),
                 {"type": "Block", "i": row, "j": column}],
                layers)


def grid(n):
    size = GRID / n
    groups = []
    per_side = n // GROUP
    group_size = GRID / per_side
    for gr in range(per_side):
        for gc in range(per_side):
            cells = []
            for r in range(gr * GROUP, gr * GROUP + GROUP):
                for c in range(gc * GROUP, gc * GROUP + GROUP):
                    x = (c - gc * GROUP + 0.5) * size
                    y = (r - gr * GROUP + 0.5) * size
                    cells.append(cell(r, c, size, x, y))
            frame = node("Frame", stretch(),
                         [shape(color="#FFFFFF00", outlineWidth=FRAME,
                                outlineRole="grid-line-major", cornerRadius=8)])
            groups.append(node(f"Group_{gr}_{gc}",
                               top_left((gc + 0.5) * group_size, (gr + 0.5) * group_size,
                                        group_size, group_size),
                               children=cells + [frame]))
    background = node("BlockBg", stretch(), [shape("grid-line", cornerRadius=8)])
    return node("Grid", stretch(), children=[background] + groups)


def clue_text(width, height, alignment, line_spacing, pad):
    # The box shrinks by the text's scale so the drawn text fills the label; the pad keeps
    # the digits off the label's edge.
    w = width / TEXT_SCALE
    h = height / TEXT_SCALE
    if alignment == "MiddleRight":
        box = rect((0.5, 0.5), (0.5, 0.5), (-pad / 2, 0), (w - pad / TEXT_SCALE, h),
                   scale=TEXT_SCALE)
    else:
        box = rect((0.5, 0.5), (0.5, 0.5), (0, -pad / 2),
                   (w - 2 * COLUMN_TEXT_SIDE / TEXT_SCALE, h - pad / TEXT_SCALE), scale=TEXT_SCALE)
    return node("Text", box, [{"type": "Text", "text": "", "fontSize": DEFAULT_FONT,
                               "colorRole": "ink", "alignment": alignment,
                               "lineSpacing": line_spacing, "wrap": False,
                               "shrinkToFit": True, "minShrink": MIN_TEXT_SHRINK,
                               "raycastTarget": False}])


def row_panel(n):
    size = GRID / n
    labels = []
    for k in range(n):
        labels.append(node(str(k),
                           top_left(PANEL / 2, (k + 0.5) * size, PANEL - 2 * LABEL_GAP,
                                    size - 2 * LABEL_GAP),
                           [image("surface")],
                           [clue_text(PANEL - 2 * LABEL_GAP, size - 2 * LABEL_GAP,
                                      "MiddleRight", 1.0, ROW_TEXT_PAD)]))
    panel_rect = rect((0, 0.5), (0, 0.5), NORMAL_ROW_PANEL, (PANEL, GRID))
    return node("left", panel_rect, [shape("grid-line", cornerRadius=8)], labels)


def column_panel(n):
    size = GRID / n
    labels = []
    for k in range(n):
        labels.append(node(str(k),
                           top_left((k + 0.5) * size, PANEL / 2, size - 2 * LABEL_GAP,
                                    PANEL - 2 * LABEL_GAP),
                           [image("surface")],
                           [clue_text(size - 2 * LABEL_GAP, PANEL - 2 * LABEL_GAP,
                                      "LowerCenter", COLUMN_LINE_SPACING, COLUMN_TEXT_PAD)]))
    panel_rect = rect((0.5, 0), (0.5, 0), NORMAL_COLUMN_PANEL, (GRID, PANEL))
    return node("top", panel_rect, [shape("grid-line", cornerRadius=8)], labels)


def layout(n):
    root_rect = rect((0.5, 0.5), (0.5, 0.5), (100, 100), (GRID, GRID))
    return node(f"BoardLayout{n}", root_rect, [{"type": "BlockManager"}],
                [grid(n), row_panel(n), column_panel(n)])


def dumps(value, indent=0):
    """One line per node and per component, so a change reads well in a diff."""
    pad = " " * indent
    if isinstance(value, dict) and "children" in value:
        inner = " " * (indent + 1)
        parts = []
        for key, item in value.items():
            if key == "children":
                kids = (",\n").join(inner + "  " + dumps(k, indent + 2).lstrip() for k in item)
                parts.append(f'{inner}"children": [\n{kids}\n{inner}]')
            else:
                parts.append(f"{inner}{json.dumps(key)}: {json.dumps(item, separators=(',', ': '))}")
        return pad + "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    return pad + json.dumps(value, separators=(", ", ": "))


def overlay_atlas():
    with open(os.path.join(ATLAS, "Icons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    regions = {s["name"]: s for s in icons["sprites"]}
    sprites = []
    for name, icon in OVERLAY_PICTURES.items():
        region = dict(regions[icon])
        region["name"] = name
        sprites.append(region)
    body = ",\n".join("    " + json.dumps(s, separators=(", ", ": ")) for s in sprites)
    return '{"texture": "%s", "sprites": [\n%s\n]}\n' % (icons["texture"], body)


def outputs():
    files = {os.path.join(UI, f"BoardLayout{n}.json"): dumps(layout(n)) + "\n" for n in SIDES}
    files[os.path.join(ATLAS, "Game.json")] = overlay_atlas()
    return files


def main():
    return template_files.write_or_check(outputs(), "tools/boardlayout/write_layouts.py")


if __name__ == "__main__":
    sys.exit(main())
