#!/usr/bin/python3
"""Writes the tutorial screen's template assets/UI/TutorialBoard.json.

The screen, on the 1080 x 1920 canvas (y down), back to front:
  "BG"          the background, the title and the hint card ("Message");
  "MainBoard"   the tutorial's board area (the play screen's 1000 x 1000 area, same place), with
                the 5 x 5 layout "Board" (nested "UI/BoardLayout5") and the solution picture;
  "Masks"       the masks' parent: origin on the grid's centre, y up in the script's numbers,
                one row 156.6 of its units (its scale makes them the grid's 160); "_mask_rect"
                dims the rows still to come, "_mask_transparent" is an invisible press guard;
  "Pictures"    one picture per step, drawn from the board's own parts: outlines around the
                part a step is about, brackets over runs with their lengths, arrows to the
                switch;
  "Switch"      the tutorial's fill/X switch (it starts on X: the first step asks for fill);
  "ClueTaps"    the press detector over the column clues (counted for the whole screen);
  "finger"      the pointing hand with its tap ring, and the points it is put on;
  "StartBlock"  the start panel over everything until the start button;
  "SkipBtn"     always reachable, above the masks and the start panel.

    /usr/bin/python3 tools/tutorial/write_tutorial_template.py           # write
    /usr/bin/python3 tools/tutorial/write_tutorial_template.py --check   # fail if stale
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UI = os.path.join(ROOT, "assets", "UI")
sys.path.insert(0, os.path.dirname(HERE))

sys.path.insert(0, os.path.join(os.path.dirname(HERE), "playscreen"))

import template_files  # noqa: E402
from template_files import centred, icon, node, top_left  # noqa: E402
# The tutorial's board sits where the play screen's does.
from write_play_templates import AREA, AREA_TOP, CANVAS_W, MARGIN  # noqa: E402

CELL = 160.0
GRID_LEFT = (CANVAS_W - AREA) / 2 + 200  # the row clues take the area's first 200 units
GRID_TOP = AREA_TOP + 200
GRID_CX = GRID_LEFT + 400
GRID_CY = GRID_TOP + 400
MASK_ROW = 156.6  # one row in the script's mask numbers
MASK_SCALE = CELL / MASK_ROW
SWITCH = (310.0, 1400.0, 460.0, 150.0)
# The fixed puzzle's rows (entry 2 of the Begin list), for the brackets over their runs.
RUNS = {0: [(0, 0), (2, 2), (4, 4)], 1: [(0, 4)], 2: [(0, 4)], 3: [(0, 1), (3, 4)],
        4: [(0, 1), (3, 4)]}


def point(x, y):
    """A node of no size whose position is the canvas point (x, y)."""
    return top_left(x, y, 0, 0)


def shape(role, radius=0, shadow=False, kind=None, outline=None, width=0):
    s = {"type": "Shape", "colorRole": role, "cornerRadius": radius, "raycastTarget": False}
    if kind:
        s["shape"] = kind
    if outline:
        s.update({"outlineWidth": width, "outlineRole": outline})
    if shadow:
        s.update({"shadowBlur": 16, "shadowRole": "shadow", "shadowOffset": [0, 6]})
    return s


def text(value, size, role="ink", align="MiddleCenter", bold=False, key=None, wrap=False):
    comps = [{"type": "Text", "text": value, "fontSize": size, "colorRole": role,
              "alignment": align, "wrap": wrap, "bold": bold, "raycastTarget": False}]
    if key:
        comps.append({"type": "TextHelper", "Key": key})
    return comps


def cell_centre(row, column):
    return GRID_LEFT + CELL * column + CELL / 2, GRID_TOP + CELL * row + CELL / 2


# ---- the step pictures ----

def outline(name, x, y, w, h, radius=24):
    """The frame around the part a step is about."""
    frame = shape("accent", radius, outline="accent", width=8)
    del frame["colorRole"]
    frame["color"] = "#00000000"
    return node(name, top_left(x, y, w, h), [frame])


def row_frame(row):
    return outline("Row", (CANVAS_W - AREA) / 2 - 4, GRID_TOP + CELL * row - 4, AREA + 8,
                   CELL + 8)


def brackets(row):
    """A bracket along the bottom of each run of the row, with the run's length on a badge."""
    parts = []
    y = GRID_TOP + CELL * (row + 1) - 30
    for k, (first, last) in enumerate(RUNS[row]):
        x0 = GRID_LEFT + CELL * first + 16
        x1 = GRID_LEFT + CELL * (last + 1) - 16
        length = last - first + 1
        parts.append(node("Run%d" % k, top_left(x0, y, x1 - x0, 40), (), [
            node("Bar", top_left(0, 16, x1 - x0, 8), [shape("accent", 4)]),
            node("Left", top_left(0, 0, 8, 24), [shape("accent", 4)]),
            node("Right", top_left(x1 - x0 - 8, 0, 8, 24), [shape("accent", 4)]),
            node("Badge", top_left((x1 - x0) / 2 - 32, 24, 64, 64),
                 [shape("accent", 32, shadow=True, kind="Ellipse")],
                 [node("Length", "stretch", text(str(length), 40, "on-accent", bold=True))])]))
    return parts


def gap_marks(row):
    """An X on each cell of the row between its runs: the cells a finished row crosses out."""
    filled = set()
    for first, last in RUNS[row]:
        filled.update(range(first, last + 1))
    marks = []
    for column in range(5):
        if column in filled:
            continue
        cx, cy = cell_centre(row, column)
        marks.append(icon("Gap%d" % column, "x-mark", top_left(cx - 36, cy - 36, 72, 72),
                          "accent"))
    return marks


def arrow(name, x, y, length, pointing_right):
    """A growing arrow (ShowArrow) along y from x, with its head where it points."""
    shaft = {"type": "Image", "colorRole": "accent", "raycastTarget": False,
             "imageType": "Filled", "fillMethod": "Horizontal",
             "fillOrigin": 0 if pointing_right else 1, "fillAmount": 1}
    head_x = length - 40 if pointing_right else -40
    return node(name, top_left(x, y - 6, length, 12), [shaft, {"type": "ShowArrow"}], [
        icon("Head", "chevron-right" if pointing_right else "chevron-left",
             top_left(head_x, -34, 80, 80), "accent")])


def switch_frame():
    x, y, w, h = SWITCH
    return outline("Switch", x - 12, y - 12, w + 24, h + 24, 40)


def step_picture(step):
    x, y, w, h = SWITCH
    mid = y + h / 2
    parts = []
    if step in (1, 8):  # to fill: the arrow comes from the left to the fill half
        parts = [switch_frame(), arrow("Arrow", MARGIN + 20, mid, x - MARGIN - 40, True)]
    elif step == 6:  # to X: from the right to the X half
        parts = [switch_frame(), arrow("Arrow", x + w + 20, mid, CANVAS_W - x - w - MARGIN - 40,
                                       False)]
    elif step in (2, 3, 4, 5, 9):
        row = {2: 0, 3: 1, 4: 2, 5: 3, 9: 4}[step]
        parts = [row_frame(row)] + brackets(row) + gap_marks(row)
    elif step == 7:  # the column clues appear: the same rule, read downwards
        parts = [outline("Clues", GRID_LEFT - 4, AREA_TOP - 4, 808, 208),
                 node("Down", top_left(GRID_LEFT - 130, AREA_TOP + 20, 60, 160), (), [
                     node("Bar", top_left(26, 0, 8, 120), [shape("accent", 4)]),
                     icon("Head", "chevron-down", top_left(0, 100, 60, 60), "accent")])]
    elif step == 10:
        parts = [outline("Board", (CANVAS_W - AREA) / 2 - 4, AREA_TOP - 4, AREA + 8, AREA + 8,
                         32)]
    return node("Step%d" % step, "stretch", (), parts, active=False)


# ---- the screen ----

def segment_switch():
    """The play screen's fill/X switch; on is fill."""
    x, y, w, h = SWITCH
    half = w / 2 - 12

    def face(lit_left):
        lit_x = 8 if lit_left else w / 2 + 4
        return [node("Lit", top_left(lit_x, 8, half, h - 16), [shape("accent", 24)]),
                icon("Fill", "fill", top_left(w / 4 - 36, h / 2 - 36, 72, 72),
                     "on-accent" if lit_left else "ink"),
                icon("X", "x-mark", top_left(3 * w / 4 - 36, h / 2 - 36, 72, 72),
                     "ink" if lit_left else "on-accent")]
    return node("Switch", top_left(x, y, w, h),
                [dict(shape("surface", 32, shadow=True), raycastTarget=True),
                 {"type": "Toggle", "isOn": False, "graphic": "Switch/On",
                  "offGraphic": "Switch/Off"}],
                [node("On", "stretch", None, face(True), active=False),
                 node("Off", "stretch", None, face(False))])


def main_board():
    area = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, AREA_TOP + AREA / 2], "sizeDelta": [AREA, AREA]}
    picture = node("_ori_Img", centred(100, 100, 800, 800),
                   [{"type": "Image", "raycastTarget": False, "preserveAspect": True}],
                   active=False)
    return node("MainBoard", area,
                [{"type": "GameBoardTutorial", "_ori_Img": "MainBoard/_ori_Img",
                  "_Toggle": "Switch", "_BlockManager": "MainBoard/Board", "_BG": "BG"}],
                [{"template": "UI/BoardLayout5", "name": "Board"}, picture], active=False)


def masks():
    rows_x = ((CANVAS_W - AREA) / 2 + AREA / 2 - GRID_CX) / MASK_SCALE
    rect = dict(point(GRID_CX, GRID_CY), localScale=[MASK_SCALE, MASK_SCALE])
    full = AREA / MASK_SCALE
    # The dim is cut to the board area (the script's last places reach a little below the
    # grid); it is placed from the grid's centre, which lies at (0.6, 0.6) of the area. It grows
    # from the grid's middle to the first step's place once the tutorial starts.
    grid_in_area = (GRID_CX - (CANVAS_W - AREA) / 2) / AREA
    dim = node("_mask_rect", {"anchorMin": [grid_in_area, grid_in_area],
                              "anchorMax": [grid_in_area, grid_in_area], "pivot": [0.5, 0.5],
                              "anchoredPosition": [rows_x, 0], "sizeDelta": [full, 0]},
               [shape("dimmer")])
    clip = node("BoardClip", centred(rows_x, rows_x, full, full), [{"type": "Mask"}], [dim])
    guard = node("_mask_transparent",
                 centred((CANVAS_W / 2 - GRID_CX) / MASK_SCALE, 0, CANVAS_W / MASK_SCALE, 0),
                 [{"type": "Image", "color": "#00000000", "raycastTarget": True}])
    return node("Masks", rect, (), [clip, guard])


def finger():
    """The hand, its fingertip on the node's position, and the tap ring around the tip."""
    ring = node("Ring", centred(0, 0, 120, 120),
                [shape("accent-soft", 60, kind="Ellipse", outline="accent", width=6)],
                active=False)
    tap = node("Tap", point(0, 0), [{"type": "ShowTap", "ring": "finger/Tap/Ring"}], [ring])
    skin = dict(shape("surface", 30, shadow=True, outline="ink", width=5))
    hand = node("Hand", point(0, 0), (), [
        node("Palm", top_left(-44, 92, 150, 150), [dict(skin, cornerRadius=56)]),
        node("Thumb", top_left(-78, 118, 60, 96), [dict(skin, cornerRadius=30)]),
        node("Finger", top_left(-28, 0, 56, 160), [dict(skin, cornerRadius=28)]),
        node("Nail", top_left(-14, 12, 28, 34), [shape("accent-soft", 12)])])
    return node("finger", point(0, 0), (), [tap, hand], active=False)


def finger_points():
    x, y, w, h = SWITCH
    row0_clue_x = (CANVAS_W - AREA) / 2 + 100
    _, row0_y = cell_centre(0, 0)
    end_x, _ = cell_centre(0, 4)
    return node("FingerPos", "stretch", (), [
        node("Fill", point(x + w / 4, y + h / 2 + 10)),
        node("Row0", point(row0_clue_x, row0_y + 20)),
        node("X", point(x + 3 * w / 4, y + h / 2 + 10)),
        node("Row0End", point(end_x, row0_y + 20))])


def start_block():
    w, h = 936, 760
    window = node("Window", centred(0, 0, w, h), [shape("surface", 32, shadow=True)], [
        node("Title", top_left(MARGIN, 48, w - 2 * MARGIN, 100),
             text("Tutorial", 56, bold=True, key="TutorialBoard_BG_title")),
        node("Text", top_left(MARGIN, 170, w - 2 * MARGIN, 360),
             text("Learn to play in one small puzzle.", 44, wrap=True,
                  key="TutorialBoard_BG_1_Window_Text")),
        node("StartBtn", top_left(MARGIN, h - 188, w - 2 * MARGIN, 140),
             [dict(shape("accent", 24, shadow=True), raycastTarget=True), {"type": "Button"}],
             [node("Text", "stretch", text("Start", 48, "on-accent", bold=True,
                                           key="TutorialBoard_BG_1_Window_StartBtn_Text"))])])
    return node("StartBlock", "stretch",
                [dict(shape("dimmer"), raycastTarget=True)], [window])


def background():
    title = node("Title", top_left(MARGIN, 36, 600, 100),
                 text("Tutorial", 56, align="MiddleLeft", bold=True, key="TutorialBoard_BG_title"))
    message = node("Message", top_left(MARGIN, 140, CANVAS_W - 2 * MARGIN, 192),
                   [shape("surface", 32, shadow=True)],
                   [node("Text", top_left(32, 6, CANVAS_W - 2 * MARGIN - 64, 180),
                         text("Follow the hand", 30, align="MiddleLeft", wrap=True,
                              key="TutorialBoard_BG_2_MessageTip_Text"))])
    return node("BG", "stretch",
                [{"type": "Image", "colorRole": "background", "raycastTarget": False}],
                [title, message])


def tutorial_board():
    screen = {
        "type": "TutorialBoard",
        "tipMessageText": "BG/Message/Text",
        "_toggle_game_mode": "Switch",
        "end_pos_1": "FingerPos/Row0End",
        "_mask_rect": "Masks/BoardClip/_mask_rect",
        "_mask_transparent": "Masks/_mask_transparent",
        "StartBlock": "StartBlock",
        "MainBoard": "MainBoard",
        "finger": "finger",
        "H_Num_Obj": "MainBoard/Board/top",
        "fingerPos": ["FingerPos/Fill", "FingerPos/Row0", "FingerPos/X"],
        "stepMutex_obj": ["Pictures/Step%d" % k for k in range(1, 11)],
        "startBtn": "StartBlock/Window/StartBtn",
        "skipBtn": "SkipBtn",
        "tap": "finger/Tap",
    }
    skip = node("SkipBtn", top_left(CANVAS_W - MARGIN - 240, 24, 240, 112),
                [dict(shape("surface", 24, shadow=True), raycastTarget=True), {"type": "Button"}],
                [node("Text", "stretch", text("Skip", 44, bold=True,
                                              key="TutorialBoard_BG_SkipBtn_Text"))])
    clue_taps = node("ClueTaps", top_left(GRID_LEFT, AREA_TOP, 800, 200),
                     [{"type": "RayCastFilter"}])
    pictures = node("Pictures", "stretch", (), [step_picture(k) for k in range(1, 11)])
    return {"name": "TutorialBoard", "rect": "stretch", "components": [screen],
            "children": [background(), main_board(), masks(), pictures, segment_switch(),
                         clue_taps, finger_points(), finger(), start_block(), skip]}


def main():
    return template_files.write_or_check(
        {os.path.join(UI, "TutorialBoard.json"): template_files.template_text(tutorial_board())},
        "tools/tutorial/write_tutorial_template.py")


if __name__ == "__main__":
    sys.exit(main())
