#!/usr/bin/python3
"""Writes the templates of the skin and saving-pot dialogs: assets/UI/SkinDialog.json, the list
cell SkinItem.json and SavingPotDialog.json. The pot's four tiers and the list cell repeat one
pattern, so the layout lives here as numbers and loops; edit it here and rerun. Positions are
canvas units from the parent's top-left (1080 x 1920 canvas); the shared helpers are the level
choice's.

Both dialogs show the skin in use in their header (InitBGSkin), so a skin chosen in the list
shows at once above it.

    /usr/bin/python3 tools/economydialogs/write_templates.py           # write
    /usr/bin/python3 tools/economydialogs/write_templates.py --check   # fail if a file is stale
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.dirname(HERE)

_spec = importlib.util.spec_from_file_location(
    "levelchoice_templates", os.path.join(TOOLS, "levelchoice", "write_templates.py"))
lc = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(lc)
box, inset, centred, node, shape = lc.box, lc.inset, lc.centred, lc.node, lc.shape
text, icon, card_shadow, close_button = lc.text, lc.icon, lc.card_shadow, lc.close_button
BUTTON, MARGIN, CARD_W, BUTTON_H, GAP = lc.BUTTON, lc.MARGIN, lc.CARD_W, lc.BUTTON_H, lc.GAP

INNER_W = CARD_W - 2 * MARGIN  # 840
HEADER_H = 260


def skin_header(height, children):
    """The card's top: the skin in use, under the title and the close button."""
    # The picture keeps its 9 : 16 shape; the window shows its top.
    return node("Header", box(0, 0, CARD_W, height), [], [
        node("Window", box(MARGIN, MARGIN, INNER_W, height - MARGIN),
             [{"type": "Image", "colorRole": "background", "raycastTarget": False},
              {"type": "Mask"}], [
            node("Skin", box(0, 0, INNER_W, INNER_W * 16 // 9),
                 [{"type": "Image", "colorRole": "background", "raycastTarget": False},
                  {"type": "InitBGSkin"}]),
        ]),
        node("Frame", box(MARGIN, MARGIN, INNER_W, height - MARGIN),
             [{"type": "Shape", "color": "#FFFFFF00", "cornerRadius": 24, "outlineWidth": 2,
               "outlineRole": "grid-line"}]),
    ] + children)


def dialog_title(key, value):
    return node("Title", box(MARGIN + 40, MARGIN + 20, 600, 100),
                text(value, 56, "ink", bold=True, key=key))


def dialog_root(name, fields, height, children):
    return node(name, "stretch", [dict({"type": name}, **fields)], [
        node("Content", centred(CARD_W, height),
             [shape("surface", 32, **card_shadow()), {"type": "CanvasGroup"}], children),
    ])


# ---- skins ----
CELL_H = 200
ICON_W, ICON_H = 96, 170
LIST_H = 4 * CELL_H + 3 * GAP + 2 * GAP  # four cells in view, the rest scroll


def skin_dialog():
    height = HEADER_H + GAP + LIST_H + MARGIN
    header = skin_header(HEADER_H, [
        dialog_title("SkinDialog_Content_Title", "Skins"),
        close_button(CARD_W - MARGIN - 150, MARGIN + 20),
    ])
    view = node("View", box(MARGIN, HEADER_H + GAP, INNER_W, LIST_H), [
        {"type": "Image", "color": "#FFFFFF00", "raycastTarget": True},
        {"type": "Mask"},
        {"type": "ScrollRect", "content": "Content/View/Content", "vertical": True,
         "horizontal": False, "movementType": "Elastic", "scrollSensitivity": CELL_H + GAP},
        {"type": "ListView", "cellSize": [INNER_W, CELL_H], "spacing": [0, GAP],
         "paddingTop": GAP, "paddingBottom": GAP, "cellTemplate": "UI/SkinItem"},
    ], [node("Content", box(0, 0, INNER_W, 0))])
    return dialog_root("SkinDialog", {"listView": "Content/View",
                                       "CloseBtn": "Content/Header/CloseBtn"},
                       height, [header, view])


def skin_item():
    button = box(INNER_W - 32 - 260, (CELL_H - BUTTON_H) // 2, 260, BUTTON_H)
    return node("SkinItem", box(0, 0, INNER_W, CELL_H), [
        shape("surface-sunken", 24),
        {"type": "SkinItem", "icon": "Icon", "usingBtn": "UsingBtn", "selectFrame": "Frame",
         "buyBtn": "BuyBtn", "useBtn": "UseBtn", "nameLabel": "Name", "costLabel": "BuyBtn/Cost"},
    ], [
        node("Icon", box(32, (CELL_H - ICON_H) // 2, ICON_W, ICON_H),
             [{"type": "Image", "raycastTarget": False}]),
        node("Name", box(32 + ICON_W + 40, 0, 360, CELL_H), text("", 48, "ink", bold=True)),
        node("BuyBtn", button, [shape("accent", 24)] + BUTTON, [
            node("Coin", box(40, 38, 64, 64), [icon("coin", "warning")]),
            node("Cost", box(112, 0, 120, BUTTON_H),
                 text("0", 48, "on-accent", "MiddleLeft", True)),
        ]),
        node("UseBtn", button, [shape("surface", 24, outlineWidth=3, outlineRole="accent")]
             + BUTTON, [
            node("Label", inset(0, 0, 0, 0),
                 text("Use", 48, "accent", "MiddleCenter", True,
                      key="SkinDialog_Content_View_SkinItem_UseBtn_Label")),
        ]),
        node("UsingBtn", button, [], [
            node("Check", box(24, 42, 56, 56), [icon("check-circle", "success")]),
            node("Label", box(88, 0, 172, BUTTON_H),
                 text("In use", 44, "ink", "MiddleLeft", True,
                      key="SkinDialog_Content_View_SkinItem_UsingBtn_Label")),
        ]),
        node("Frame", inset(0, 0, 0, 0),
             [{"type": "Shape", "color": "#FFFFFF00", "cornerRadius": 24, "outlineWidth": 6,
               "outlineRole": "accent"}]),
    ])


# ---- the saving pot ----
# (rate, prefix of the dialog's fields)
TIERS = [(1, ""), (2, "2"), (3, "3"), (5, "5")]
ROW_H = 168
POT_HEADER_H = 420


def tier_row(index, rate, suffix):
    base = "Content/Tiers/X%d/" % rate
    right = box(INNER_W - 32 - 280, (ROW_H - 120) // 2, 280, 120)
    row = node("X%d" % rate, box(0, index * (ROW_H + GAP), INNER_W, ROW_H),
               [shape("surface-sunken", 24)], [
        node("Rate", box(24, (ROW_H - 112) // 2, 140, 112), [shape("warning", 56)], [
            node("Text", inset(0, 0, 0, 0),
                 text("×%d" % rate, 52, "ink", "MiddleCenter", True)),
        ]),
        node("Count", box(196, 0, 300, ROW_H), text("+0", 52, "ink", bold=True)),
        node("AdBtn", right, [shape("accent", 24)] + BUTTON, [
            node("Icon", box(32, 28, 64, 64), [icon("video", "on-accent")]),
            node("Count", box(104, 0, 150, 120),
                 text("0/0", 44, "on-accent", "MiddleCenter", True)),
        ]),
        node("FreeBtn", right, [shape("success", 24)] + BUTTON, [
            node("Label", inset(0, 0, 0, 0),
                 text("Open", 44, "on-accent", "MiddleCenter", True,
                      key="SavingPotDialog_Receive1_Text")),
        ]),
    ])
    fields = {
        "ad%sBtn" % suffix: base + "AdBtn",
        "free%sBtn" % suffix: base + "FreeBtn",
    }
    count_field = {1: "normalCount", 2: "adCount2Text", 3: "adCount3Text", 5: "adCount5Text"}
    fields[count_field[rate]] = base + "AdBtn/Count"
    if rate in (1, 2):
        fields["count%sText" % suffix] = base + "Count"
    else:
        fields["count%sText" % suffix] = [base + "Count"]
    return row, fields


def saving_pot_dialog():
    rows, fields = [], {}
    for k, (rate, suffix) in enumerate(TIERS):
        row, row_fields = tier_row(k, rate, suffix)
        rows.append(row)
        fields.update(row_fields)
    tiers_h = len(TIERS) * ROW_H + (len(TIERS) - 1) * GAP
    tip_y = POT_HEADER_H + GAP
    tiers_y = tip_y + 140 + GAP
    height = tiers_y + tiers_h + MARGIN
    bar_y = POT_HEADER_H - 96
    header = skin_header(POT_HEADER_H, [
        dialog_title("SavingPotDialog_Bg_Title", "Piggy Bank"),
        close_button(CARD_W - MARGIN - 150, MARGIN + 20),
        node("Pot", box(MARGIN + 40, 170, 120, 120), [icon("piggy-bank", "warning")]),
        node("Money", box(MARGIN + 180, 160, 500, 140), text("0", 96, "ink", bold=True)),
        node("Bar", box(MARGIN + 40, bar_y, INNER_W - 80, 28), [shape("surface", 14)], [
            node("Fill", inset(4, 4, 4, 4),
                 [{"type": "Image", "colorRole": "warning", "raycastTarget": False,
                   "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0}]),
        ]),
        node("Min", box(MARGIN + 40, bar_y + 32, 200, 44), text("0", 34, "ink", bold=True)),
        node("Max", box(CARD_W - MARGIN - 240, bar_y + 32, 200, 44),
             text("0", 34, "ink", "MiddleRight", True)),
    ])
    tip = node("Tip", box(MARGIN, tip_y, INNER_W, 140),
               text("", 34, "ink-muted", "MiddleLeft", wrap=True))
    fields.update({
        "moneyText": "Content/Header/Money", "minMoney": "Content/Header/Min",
        "maxMoney": "Content/Header/Max", "tip": "Content/Tip",
        "progressImg": "Content/Header/Bar/Fill", "CloseBtn": "Content/Header/CloseBtn",
    })
    return dialog_root("SavingPotDialog", fields, height, [
        header, tip, node("Tiers", box(MARGIN, tiers_y, INNER_W, tiers_h), [], rows)])


TEMPLATES = {
    "SkinDialog.json": skin_dialog,
    "SkinItem.json": skin_item,
    "SavingPotDialog.json": saving_pot_dialog,
}


def main():
    lc.write_or_check(TEMPLATES, "tools/economydialogs/write_templates.py")


if __name__ == "__main__":
    main()
