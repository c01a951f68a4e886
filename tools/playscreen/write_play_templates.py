#!/usr/bin/python3
"""Writes the play screen's templates assets/UI/GameBoard.json and assets/UI/RestartBoard.json.

The play screen, on the 1080 x 1920 canvas (y down):
  "BG"         the screen's background; its children (the top bar and the controls below the
               board) are hidden by the finish sequence:
               "Head"      back, the mode label, settings; the coins, the three hearts, the time;
               "Controls"  the fill/X switch, the hint switch, zoom out / in, the quick-finish
                           button (inactive in the player's layout) and the saving-pot button;
  "BoardArea"  1000 x 1000, centred, clipped: the five layouts "Board0".."Board4" (one per tier;
               Easy and Mid share the 10 x 10 layout), the corner masks, the marker sets and
               the solution picture "_ori_Img";
  the two scroll bars beside the board, and the count bubble "NumTip" above everything.
Layouts are nested by template ("UI/BoardLayout{5,10,15,20}", written by tools/boardlayout).

    /usr/bin/python3 tools/playscreen/write_play_templates.py           # write
    /usr/bin/python3 tools/playscreen/write_play_templates.py --check   # fail if stale
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UI = os.path.join(ROOT, "assets", "UI")
sys.path.insert(0, os.path.dirname(HERE))

import template_files  # noqa: E402
from template_files import centred, icon, node, top_left  # noqa: E402

CANVAS_W = 1080
MARGIN = 48
AREA = 1000.0
AREA_TOP = 340.0
AREA_CENTRE_Y = AREA_TOP + AREA / 2
LAYOUT_SIDES = [5, 10, 10, 15, 20]  # by tier
BAR = 28.0  # thickness of a scroll bar
HEART = 84.0


def shape(role, radius=0, shadow=False, kind=None):
    s = {"type": "Shape", "colorRole": role, "cornerRadius": radius}
    if kind:
        s["shape"] = kind
    if shadow:
        s.update({"shadowBlur": 16, "shadowRole": "shadow", "shadowOffset": [0, 6]})
    return s


def text(value, size, role="ink", align="MiddleCenter", bold=False, key=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "colorRole": role,
              "alignment": align, "wrap": False, "bold": bold, "raycastTarget": False}]
    if key:
        comps.append({"type": "TextHelper", "Key": key})
    return comps


def icon_button(name, sprite, x, y, size=120, role="surface", icon_role="ink"):
    inset = size * 0.25
    return node(name, top_left(x, y, size, size),
                [shape(role, size / 2, shadow=True, kind="Ellipse"), {"type": "Button"}],
                [icon("Icon", sprite, top_left(inset, inset, size - 2 * inset, size - 2 * inset),
                      icon_role)])


def head():
    hearts = []
    for k in range(3):
        hearts.append(node("Heart%d" % k, top_left(408 + k * 96, 206, HEART, HEART),
                           [{"type": "Image", "sprite": "Atlas/Icons#heart",
                             "colorRole": "danger", "raycastTarget": False,
                             "preserveAspect": True}]))
    coins = node("Coins", top_left(MARGIN, 200, 240, 96),
                 [shape("surface", 48, shadow=True), {"type": "Button"},
                  {"type": "CurrentCoin", "amountText": "BG/Head/Coins/Label"}],
                 [icon("Icon", "coin", top_left(16, 14, 68, 68), "warning"),
                  node("Label", top_left(92, 0, 124, 96),
                       text("0", 44, align="MiddleRight", bold=True))])
    time = node("Time", top_left(CANVAS_W - MARGIN - 220, 200, 220, 96),
                text("00:00", 44, "ink-muted", "MiddleRight", bold=True))
    mode = node("Mode", top_left(200, 60, 680, 120),
                text("Practice", 56, bold=True, key="GameBoard_BG_Head__cup_gameMode"))
    return node("Head", "stretch", None, [
        icon_button("Back", "back", MARGIN, 60), mode,
        icon_button("Settings", "settings", CANVAS_W - MARGIN - 120, 60),
        coins, node("Hearts", "stretch", None, hearts), time])


def segment_switch():
    """The fill/X switch: on is fill (the left half lit), off is X (the right half lit)."""
    w, h = 460, 150
    half = w / 2 - 12

    def face(lit_left):
        lit_x = 8 if lit_left else w / 2 + 4
        return [node("Lit", top_left(lit_x, 8, half, h - 16), [shape("accent", 24)]),
                icon("Fill", "fill", top_left(w / 4 - 36, h / 2 - 36, 72, 72),
                     "on-accent" if lit_left else "ink"),
                icon("X", "x-mark", top_left(3 * w / 4 - 36, h / 2 - 36, 72, 72),
                     "ink" if lit_left else "on-accent")]
    return node("FillSwitch", top_left(MARGIN, 1400, w, h),
                [shape("surface", 32, shadow=True),
                 {"type": "Toggle", "isOn": True, "graphic": "BG/Controls/FillSwitch/On",
                  "offGraphic": "BG/Controls/FillSwitch/Off"}],
                [node("On", "stretch", None, face(True)),
                 node("Off", "stretch", None, face(False), active=False)])


def hint_switch():
    w, h = 460, 150
    x = CANVAS_W - MARGIN - w
    base = "BG/Controls/HintSwitch/"
    off = node("Off", "stretch", None, [
        icon("Icon", "hint", top_left(40, h / 2 - 40, 80, 80), "accent"),
        icon("Coin", "coin", top_left(250, h / 2 - 28, 56, 56), "warning"),
        node("Price", top_left(312, 0, 110, h), text("50", 48, bold=True, align="MiddleLeft"))])
    on = node("On", "stretch", [shape("accent", 32)], [
        node("Text", top_left(24, 0, w - 48, h),
             text("Hint: tap a cell", 40, "on-accent", bold=True,
                  key="GameBoard_BG_HintBtn_On_node_Text"))], active=False)
    return node("HintSwitch", top_left(x, 1400, w, h),
                [shape("surface", 32, shadow=True),
                 {"type": "Toggle", "isOn": False, "graphic": base + "On",
                  "offGraphic": base + "Off"},
                 {"type": "HintShow", "on_node": base + "On", "off_node": base + "Off",
                  "coinTexts": [base + "Off/Price"]}],
                [off, on])


def wide_button(name, sprite, x, y, w, h, active=None):
    return node(name, top_left(x, y, w, h), [shape("surface", 24, shadow=True), {"type": "Button"}],
                [icon("Icon", sprite, top_left(w / 2 - 36, h / 2 - 36, 72, 72))], active)


def controls():
    y = 1572
    return node("Controls", "stretch", None, [
        segment_switch(), hint_switch(),
        wide_button("ZoomOut", "zoom-out", MARGIN, y, 200, 140),
        wide_button("ZoomIn", "zoom-in", MARGIN + 224, y, 200, 140),
        wide_button("QuickButton", "check", MARGIN + 448, y, 200, 140, active=False),
        node("SavingPot", top_left(CANVAS_W - MARGIN - 200, y, 200, 140),
             [shape("surface", 24, shadow=True), {"type": "Button"}],
             [icon("Icon", "piggy-bank", top_left(64, 34, 72, 72), "warning")])])


def board_area():
    boards = []
    for tier, side in enumerate(LAYOUT_SIDES):
        boards.append({"template": "UI/BoardLayout%d" % side, "name": "Board%d" % tier,
                       "active": False})
    half = AREA / 2
    # The corner where the pinned panels cross: at X2 the panels (300 units deep at 1.5) start
    # 10 units in, at X1 (240 deep) on the edge; the third, for the resting board, is never shown.
    masks = [node("Mask%d" % k, top_left(0, 0, s, s), [shape("surface")], active=False)
             for k, s in enumerate([310, 240, 200])]
    # Markers: while zoomed, thin shadows along the right and bottom edges say the board goes on;
    # the chevrons point where more of it lies until the view has passed the middle.
    signs = node("Signs", "stretch", None, [
        node("RightEdge", top_left(AREA - 10, 0, 10, AREA), [shape("grid-line-major")], active=False),
        node("BottomEdge", top_left(0, AREA - 10, AREA, 10), [shape("grid-line-major")], active=False)])
    signs2 = node("Signs2", "stretch", None, [
        node("More", top_left(AREA - 72, half - 36, 64, 72), [shape("surface", 16)],
             [icon("Icon", "chevron-right", "stretch", "ink-muted")], active=False)])
    signs3 = node("Signs3", "stretch", None, [
        node("More", top_left(half - 36, AREA - 72, 72, 64), [shape("surface", 16)],
             [icon("Icon", "chevron-down", "stretch", "ink-muted")], active=False)])
    picture = node("_ori_Img", centred(100, 100, 800, 800),
                   [{"type": "Image", "raycastTarget": False, "preserveAspect": True}],
                   active=False)
    area_rect = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, AREA_CENTRE_Y], "sizeDelta": [AREA, AREA]}
    return node("BoardArea", area_rect, [{"type": "Mask"}],
                [node("Boards", "stretch", None, boards), node("Masks", "stretch", None, masks),
                 signs, signs2, signs3, picture])


def scroll_bars():
    left = (CANVAS_W - AREA) / 2
    h = node("ScrollH", top_left(left + 200, AREA_TOP + AREA + 14, AREA - 200, BAR),
             [shape("surface-sunken", BAR / 2),
              {"type": "Scrollbar", "handleRect": "ScrollH/Handle", "direction": "LeftToRight",
               "size": 0.4}],
             [node("Handle", top_left(0, 0, 100, BAR), [shape("accent", BAR / 2)])], active=False)
    v = node("ScrollV", top_left(left + AREA + 6, AREA_TOP + 200, BAR, AREA - 200),
             [shape("surface-sunken", BAR / 2),
              {"type": "Scrollbar", "handleRect": "ScrollV/Handle", "direction": "TopToBottom",
               "size": 0.4}],
             [node("Handle", top_left(0, 0, BAR, 100), [shape("accent", BAR / 2)])], active=False)
    return [h, v]


def num_tip():
    return node("NumTip", centred(0, 0, 120, 120),
                [shape("accent", 60, shadow=True, kind="Ellipse")],
                [node("Count", "stretch", text("0", 56, "on-accent", bold=True))], active=False)


def game_board():
    screen = {
        "type": "GameBoard",
        "Boards": ["BoardArea/Boards/Board%d" % k for k in range(5)],
        "Hearts": ["BG/Head/Hearts/Heart%d" % k for k in range(3)],
        "timeText": "BG/Head/Time",
        "gameModeText": "BG/Head/Mode",
        "_Toggle": "BG/Controls/FillSwitch",
        "_Toggle_hint": "BG/Controls/HintSwitch",
        "_HintShow": "BG/Controls/HintSwitch",
        "_ori_Img": "BoardArea/_ori_Img",
        "_BG": "BG",
        "savingPotBtn": "BG/Controls/SavingPot",
        "QuickButton": "BG/Controls/QuickButton",
        "backBtn": "BG/Head/Back",
        "settingsBtn": "BG/Head/Settings",
        "zoomInBtn": "BG/Controls/ZoomIn",
        "zoomOutBtn": "BG/Controls/ZoomOut",
        "numTip_obj": "NumTip",
        "numTip_text": "NumTip/Count",
        "ScrollBar": ["ScrollH", "ScrollV"],
        "_Scrollbar_H": "ScrollH",
        "_Scrollbar_V": "ScrollV",
        "Mask": ["BoardArea/Masks/Mask%d" % k for k in range(3)],
        "Signs": "BoardArea/Signs",
        "Signs2": "BoardArea/Signs2",
        "Signs3": "BoardArea/Signs3",
    }
    bg = node("BG", "stretch", [{"type": "Image", "colorRole": "background",
                                  "raycastTarget": False}, {"type": "InitBGSkin"}],
              [head(), controls()])
    # The desktop input runs before the screen in each frame, so a press's kind (right button,
    # long press) is known before the screen's stroke reads the pointer.
    desktop_input = [{"type": t} for t in
                     ("SecondaryStroke", "BoardKeyboard", "BoardWheel", "LineHover")]
    return {"name": "GameBoard", "rect": "stretch", "components": desktop_input + [screen],
            "children": [bg, board_area()] + scroll_bars() + [num_tip()]}


def restart_board():
    w, h = 936, 640
    btn_w = w - 2 * MARGIN

    def button(name, role, text_role, sprite, y, label, key):
        return node(name, top_left(MARGIN, y, btn_w, 140),
                    [shape(role, 24, shadow=True), {"type": "Button"}],
                    [icon("Icon", sprite, top_left(56, 30, 80, 80), text_role),
                     node("Text", top_left(160, 0, btn_w - 200, 140),
                          text(label, 48, text_role, "MiddleLeft", True, key))])
    content = node("Content", centred(0, 0, w, h),
                   [shape("surface", 32, shadow=True), {"type": "CanvasGroup"}],
                   [node("Title", top_left(MARGIN, 40, 700, 100),
                         text("Paused", 56, align="MiddleLeft", bold=True,
                              key="RestartBoard_Content_titleText")),
                    icon_button("CloseBtn", "close", w - 144, 30, role="surface-sunken"),
                    button("ReplayBtn", "accent", "on-accent", "restart", 220, "Restart",
                           "RestartBoard_Content_Btns_ReplayBtn_Text"),
                    button("ExitBtn", "surface-sunken", "ink", "home", 400, "Save & quit",
                           "RestartBoard_Content_Btns_ExitBtn_Text")])
    return {"name": "RestartBoard", "rect": "stretch",
            "components": [{"type": "RestartBoard", "restartBtn": "Content/ReplayBtn",
                            "exitBtn": "Content/ExitBtn", "closeBtn": "Content/CloseBtn"}],
            "children": [content]}


def main():
    return template_files.write_or_check(
        {os.path.join(UI, name + ".json"): template_files.template_text(doc)
         for name, doc in (("GameBoard", game_board()), ("RestartBoard", restart_board()))},
        "tools/playscreen/write_play_templates.py")


if __name__ == "__main__":
    sys.exit(main())
