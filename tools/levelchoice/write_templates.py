#!/usr/bin/python3
"""Writes the templates of the tier and level choice: assets/UI/ModelChooseDialog.json,
LevelChooseDialog.json, LevelCell.json and DeletePractiseDialog.json. The tier buttons and the
cell parts repeat one pattern, so the layout lives here as numbers and loops; edit it here and
rerun. Positions are canvas units from the parent's top-left (1080 x 1920 canvas).

    /usr/bin/python3 tools/levelchoice/write_templates.py           # write
    /usr/bin/python3 tools/levelchoice/write_templates.py --check   # fail if a written file is stale
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "UI")

CANVAS_W = 1080
MARGIN = 48
CARD_W = 936
BUTTON_H = 140
GAP = 24

# The grid: four cells across the canvas inside the safe margins.
COLUMNS = 4
CELL_W = (CANVAS_W - 2 * MARGIN - (COLUMNS - 1) * GAP) // COLUMNS  # 228
CELL_H = 340
WELL = CELL_W - 32  # the picture's square
TOP_BAR_H = 200
LOCATE = 144


def box(x, y, w, h):
    """A rect placed from the parent's top-left."""
    return {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def inset(left, top, right, bottom):
    """A rect stretched over the parent, short of its edges by the given amounts."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0],
            "anchoredPosition": [left, top], "sizeDelta": [-(left + right), -(top + bottom)]}


def centred(w, h, dx=0, dy=0):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [dx, dy], "sizeDelta": [w, h]}


def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def shape(role, radius=0, **extra):
    s = {"type": "Shape", "colorRole": role}
    if radius:
        s["cornerRadius"] = radius
    s.update(extra)
    return s


def card_shadow():
    return {"shadowBlur": 24, "shadowRole": "shadow", "shadowOffset": [0, 12]}


def text(value, size, role, align="MiddleLeft", bold=False, wrap=False, key=None):
    t = [{"type": "Text", "text": value, "fontSize": size, "colorRole": role, "alignment": align,
          "wrap": wrap, "bold": bold}]
    if key:
        t.append({"type": "TextHelper", "Key": key})
    return t


def icon(name, role):
    return {"type": "Image", "sprite": "Atlas/Icons#" + name, "colorRole": role,
            "raycastTarget": False, "preserveAspect": True}


BUTTON = [{"type": "Button"}, {"type": "UIButtonScale"}, {"type": "AutoAudioBtn"}]


def close_button(x, y):
    return node("CloseBtn", box(x, y, 120, 120),
                [shape("surface-sunken", shape="Ellipse")] + BUTTON,
                [node("Icon", box(32, 32, 56, 56), [icon("close", "ink")])])


def title(key, value, width):
    return node("Title", box(MARGIN, 40, width, 100), text(value, 56, "ink", bold=True, key=key))


# ---- the tier choice ----
# (field, node name, text key, English label, board side)
TIERS = [
    ("BeginBtn", "Btn_Begin", "ModelChooseDialog_BG_Buttons_Btn_Begin_Text", "Beginner", 5),
    ("EasyBtn", "Btn_Easy", "ModelChooseDialog_BG_Buttons_Btn_Easy_Text", "Easy", 10),
    ("MidBtn", "Btn_Normal", "ModelChooseDialog_BG_Buttons_Btn_Normal_Text", "Medium", 10),
    ("HardBtn", "Btn_Hard", "ModelChooseDialog_BG_Buttons_Btn_Hard_Text", "Hard", 15),
    ("ExpertBtn", "Btn_VeryHard", "ModelChooseDialog_BG_Buttons_Btn_VeryHard_Text", "Expert", 20),
]


def model_choose_dialog():
    width = CARD_W - 2 * MARGIN
    top = 180
    pitch = BUTTON_H + GAP
    buttons = []
    for i, (_, name, key, label, side) in enumerate(TIERS):
        buttons.append(node(name, box(0, i * pitch, width, BUTTON_H),
                            [shape("surface-sunken", 24)] + BUTTON, [
            node("Text", box(48, 0, 500, BUTTON_H), text(label, 48, "ink", bold=True, key=key)),
            node("Size", box(width - 248, 0, 200, BUTTON_H),
                 text(f"{side} × {side}", 40, "ink-muted", align="MiddleRight")),
        ]))
    level_y = len(TIERS) * pitch + 8
    buttons.append(node("Btn_Level", box(0, level_y, width, BUTTON_H),
                        [shape("accent", 24, **card_shadow())] + BUTTON, [
        node("Icon", box(48, 30, 80, 80), [icon("trophy", "on-accent")]),
        node("Text", box(152, 0, 460, BUTTON_H),
             text("Levels", 48, "on-accent", bold=True,
                  key="ModelChooseDialog_BG_Buttons_Btn_Level_Text")),
        node("Cost", box(width - 208, 0, 160, BUTTON_H), [], [
            node("Icon", box(40, 40, 60, 60), [icon("strength", "on-accent")]),
            node("Text", box(100, 0, 60, BUTTON_H), text("5", 44, "on-accent", bold=True)),
        ]),
    ]))
    height = top + level_y + BUTTON_H + MARGIN
    fields = {f: "Content/Buttons/" + name for f, name, *_ in TIERS}
    fields.update({"LevelBtn": "Content/Buttons/Btn_Level", "CloseBtn": "Content/CloseBtn"})
    return node("ModelChooseDialog", "stretch", [dict({"type": "ModelChooseDialog"}, **fields)], [
        node("Content", centred(CARD_W, height),
             [shape("surface", 32, **card_shadow()), {"type": "CanvasGroup"}], [
            title("ModelChooseDialog_BG_Top_ChooseModel", "Choose Difficulty", 700),
            close_button(CARD_W - 144, 30),
            node("Buttons", box(MARGIN, top, width, level_y + BUTTON_H), [], buttons),
        ]),
    ])


# ---- the level choice ----
def level_choose_dialog():
    grid = node("Grid", inset(0, TOP_BAR_H, 0, 0), [
        # Clear: it only catches the drags that start between cells.
        {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
        {"type": "Mask"},
        {"type": "ScrollRect", "content": "Grid/Content", "vertical": True, "horizontal": False,
         "movementType": "Elastic", "scrollSensitivity": CELL_H + GAP},
        {"type": "GridView", "columns": COLUMNS, "cellSize": [CELL_W, CELL_H],
         "spacing": [GAP, GAP], "paddingTop": GAP, "paddingBottom": LOCATE + 2 * MARGIN,
         "cellTemplate": "UI/LevelCell"},
        {"type": "Snapper"},
    ], [node("Content", box(0, 0, CANVAS_W, 0))])
    top_bar = node("TopBar", box(0, 0, CANVAS_W, TOP_BAR_H), [shape("background")], [
        node("BackBtn", box(MARGIN, 56, 120, 120),
             [shape("surface", shape="Ellipse", **card_shadow())] + BUTTON + [{"type": "MenuBackBtn"}],
             [node("Icon", box(30, 30, 60, 60), [icon("back", "ink")])]),
        node("Title", box(200, 56, CANVAS_W - 400, 120),
             text("Levels", 56, "ink", align="MiddleCenter", bold=True,
                  key="LevelChooseDialog_Title")),
        # The strength the levels cost, as on the main menu; a tap opens the strength dialog.
        node("Strength", box(CANVAS_W - MARGIN - 240, 68, 240, 96), [
            shape("surface", 48, shadowBlur=16, shadowRole="shadow", shadowOffset=[0, 6]),
            {"type": "Button"}, {"type": "UIButtonScale"}, {"type": "AutoAudioBtn"},
            {"type": "StrengthItem", "countLabel": "TopBar/Strength/Label"},
        ], [
            node("Icon", box(16, 14, 68, 68), [icon("strength", "warning")]),
            node("Label", box(92, 0, 124, 96), text("0", 44, "ink", "MiddleRight", True)),
        ]),
    ])
    locate = node("LocateBtn", {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                "anchoredPosition": [-MARGIN, -MARGIN],
                                "sizeDelta": [LOCATE, LOCATE]},
                  [shape("accent", shape="Ellipse", **card_shadow())] + BUTTON, [
        # The arrow's picture points right; -90 turns it to the top, where listenIndex 0 points.
        node("Locate", dict(centred(72, 72), rotation=-90), [icon("chevron-right", "on-accent")]),
    ])
    return node("LevelChooseDialog", "stretch", [
        {"type": "Image", "colorRole": "background", "raycastTarget": True},
        {"type": "LevelChooseDialog", "LevelScroller": "Grid", "Snapper": "Grid",
         "Locate": "LocateBtn/Locate", "LocateBtn": "LocateBtn"},
    ], [grid, top_bar, locate])


def level_cell():
    well_y = 16
    bar_w = WELL - 48
    return node("LevelCell", box(0, 0, CELL_W, CELL_H), [
        shape("surface", 24),
    ] + BUTTON + [
        {"type": "LevelCell", "proObject": "Well/Progress", "nameObject": "Name",
         "frame": "Frame", "Icon": "Well/Icon", "mapLock": "Well/Lock",
         "pro": "Well/Progress/Fill", "mapName": "Name/Text", "mapNo": "No",
         "thelock": "Atlas/Icons#lock", "wenhao": "Atlas/Icons#question"},
        {"type": "LevelButtonClick", "no": "No", "theLock": "Well/Lock"},
    ], [
        node("Well", box(16, well_y, WELL, WELL), [shape("surface-sunken", 16)], [
            node("Icon", inset(8, 8, 8, 8),
                 [{"type": "Image", "raycastTarget": False, "preserveAspect": True}]),
            node("Lock", centred(96, 96, 0, -8), [icon("lock", "ink-muted")]),
            node("Progress", box(24, WELL - 36, bar_w, 16), [shape("surface", 8)], [
                node("Fill", inset(0, 0, 0, 0),
                     [{"type": "Image", "colorRole": "accent", "raycastTarget": False,
                       "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
            ]),
        ]),
        node("No", box(0, well_y + WELL + 4, CELL_W, 48), text("1", 40, "ink", "MiddleCenter", True)),
        node("Name", box(8, well_y + WELL + 52, CELL_W - 16, CELL_H - WELL - well_y - 60), [], [
            node("Text", inset(0, 0, 0, 0),
                 text("", 24, "ink-muted", "UpperCenter", wrap=True)),
        ]),
        node("Frame", inset(0, 0, 0, 0),
             [{"type": "Shape", "color": "#FFFFFF00", "cornerRadius": 24, "outlineWidth": 6,
               "outlineRole": "accent"}]),
    ])


def delete_practise_dialog():
    width = CARD_W - 2 * MARGIN
    half = (width - GAP) // 2
    return node("DeletePractiseDialog", "stretch", [
        {"type": "Image", "colorRole": "dimmer", "raycastTarget": True},
        {"type": "DeletePractiseDialog", "BtnReset": "Content/BtnReset",
         "BtnCancel": "Content/BtnCancel"},
    ], [
        node("Content", centred(CARD_W, 600),
             [shape("surface", 32, **card_shadow()), {"type": "CanvasGroup"}], [
            title("DeletePractiseDialog_Top_Text", "Hide Practice", width),
            node("Tip", box(MARGIN, 170, width, 220),
                 text("Remove the Practice button from the main menu?", 44, "ink",
                      "UpperLeft", wrap=True, key="DeletePractiseDialog_Tip")),
            node("BtnCancel", box(MARGIN, 600 - MARGIN - BUTTON_H, half, BUTTON_H),
                 [shape("surface-sunken", 24)] + BUTTON,
                 [node("Text", inset(0, 0, 0, 0),
                       text("Cancel", 48, "ink", "MiddleCenter", True,
                            key="DeletePractiseDialog_BtnCancel_Text"))]),
            node("BtnReset", box(MARGIN + half + GAP, 600 - MARGIN - BUTTON_H, half, BUTTON_H),
                 [shape("danger", 24)] + BUTTON,
                 [node("Text", inset(0, 0, 0, 0),
                       text("Remove", 48, "on-accent", "MiddleCenter", True,
                            key="DeletePractiseDialog_BtnReset_Text"))]),
        ]),
    ])


TEMPLATES = {
    "ModelChooseDialog.json": model_choose_dialog,
    "LevelChooseDialog.json": level_choose_dialog,
    "LevelCell.json": level_cell,
    "DeletePractiseDialog.json": delete_practise_dialog,
}


def write_or_check(templates, tool):
    """Writes each template of {file name: builder} under assets/UI/, or with --check fails
    naming the stale ones and the tool (its path from the repository root) to rerun."""
    check = "--check" in sys.argv[1:]
    stale = []
    for name, build in templates.items():
        written = json.dumps(build(), ensure_ascii=False, indent=1) + "\n"
        path = os.path.join(UI, name)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != written:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(written)
    if stale:
        sys.exit("write_templates: rerun " + tool + "; stale: " + ", ".join(stale))


def main():
    write_or_check(TEMPLATES, "tools/levelchoice/write_templates.py")


if __name__ == "__main__":
    main()
