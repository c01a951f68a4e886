#!/usr/bin/python3
"""Writes the templates of the two dialogs that close a game, assets/UI/FinishDialog.json and
assets/UI/ReviveDialog.json.

The finish dialog, on the 1080 x 1920 canvas (y down), over the play screen:
  "Bg"           the background, faded in while the picture moves (bg_img);
  "PictureSlot"  the 510 x 510 place of the picture in its card; the picture "Picture"
                 (finish_img) starts 860 x 860 over the play screen's own solution picture and
                 moves to the slot's middle;
  "Title", "PictureCard", "Name", "Info", "Buttons": shown once the picture has arrived
                 (otherItem). "Info" holds the time row and the level, difficulty and date rows,
                 one of which the dialog shows; the buttons end above the banner advert's strip.
The revive dialog is a card over the dimmer "UI/BlackBg": the title, a broken heart, the video
button and the restart button.

    /usr/bin/python3 tools/dialogs/write_dialog_templates.py           # write
    /usr/bin/python3 tools/dialogs/write_dialog_templates.py --check   # fail if stale
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UI = os.path.join(ROOT, "assets", "UI")
sys.path.insert(0, os.path.dirname(HERE))

import template_files  # noqa: E402
from template_files import node  # noqa: E402

CANVAS_CENTRE_X = 540
SLOT_Y = 560  # centre of the picture's card
# Centre of the play screen's solution picture (_ori_Img: BoardArea's centre at (540, 840), the
# picture 100 right and 100 down of it), where the dialog's picture takes over from it.
BOARD_X, BOARD_Y = 640, 940


def rect(x, y, w, h, anchor=(0, 0), pivot=(0, 0)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def centred(x, y, w, h):
    return rect(x, y, w, h, (0.5, 0.5), (0.5, 0.5))


def text(value, size, role="ink", align="MiddleCenter", bold=False, key=None):
    comps = [{"type": "Text", "text": value, "fontSize": size, "colorRole": role,
              "alignment": align, "wrap": False, "bold": bold}]
    if key:
        comps.append({"type": "TextHelper", "Key": key})
    return comps


def card(radius=32):
    return {"type": "Shape", "colorRole": "surface", "cornerRadius": radius, "shadowBlur": 24,
            "shadowRole": "shadow", "shadowOffset": [0, 12]}


def icon(name, sprite, role, x, y, size):
    return node(name, rect(x, y, size, size), [
        {"type": "Image", "sprite": "Atlas/Icons#" + sprite, "colorRole": role,
         "raycastTarget": False, "preserveAspect": True}])


def button(name, x, y, w, label, key, sprite, primary, active=None):
    fill = "accent" if primary else "surface-sunken"
    ink = "on-accent" if primary else "ink"
    shape = {"type": "Shape", "colorRole": fill, "cornerRadius": 24}
    if primary:
        shape.update({"shadowBlur": 24, "shadowRole": "shadow", "shadowOffset": [0, 12]})
    children = []
    if sprite:
        children.append(icon("Icon", sprite, ink, 56, 34, 72))
    children.append(node("Text", rect(0, 0, w, 140), text(label, 48, ink, bold=True, key=key)))
    return node(name, rect(x, y, w, 140), [shape, {"type": "Button"}], children, active)


def info_row(name, y, sprite, label, key, value, active=None):
    return node(name, rect(0, y, 840, 110), [], [
        icon("Icon", sprite, "ink-muted", 40, 27, 56),
        node("Label", rect(120, 0, 360, 110), text(label, 44, "ink-muted", "MiddleLeft", key=key)),
        node("Value", rect(440, 0, 360, 110), text(value, 44, "ink", "MiddleRight", bold=True)),
    ], active)


def finish_dialog():
    return node("FinishDialog", "stretch", [{
        "type": "FinishDialog",
        "bg_img": "Bg", "finish_img": "PictureSlot/Picture", "time": "Info/Time/Value",
        "picName": "Name", "title": "Title", "date": "Info/Date/Value",
        "difficulty": "Info/Difficulty/Value", "level": "Info/Level/Value",
        "button": "Buttons/ContinueBtn/Text", "_new_game_btn": "Buttons/NewGameBtn",
        "finishFx": "Fx", "continueBtn": "Buttons/ContinueBtn", "homeBtn": "Buttons/HomeBtn",
        "otherItem": ["Title", "PictureCard", "Name", "Info", "Buttons"],
    }], [
        node("Bg", "stretch", [{"type": "Image", "colorRole": "background", "raycastTarget": True}]),
        node("Title", rect(48, 120, 984, 110), text("Puzzle solved!", 72, bold=True)),
        node("PictureCard", rect(260, SLOT_Y - 280, 560, 560), [card()]),
        node("PictureSlot", rect(285, SLOT_Y - 255, 510, 510), [], [
            node("Picture", centred(BOARD_X - CANVAS_CENTRE_X, BOARD_Y - SLOT_Y, 860, 860),
                 [{"type": "Image", "raycastTarget": False, "preserveAspect": True}])]),
        node("Fx", rect(CANVAS_CENTRE_X, SLOT_Y, 10, 10), [{
            "type": "ParticleEmitter", "playOnAwake": False, "decorative": False,
            "looping": False, "duration": 0.1, "ratePerSecond": 0, "burstCount": 48,
            "maxParticles": 64, "lifetimeMin": 0.8, "lifetimeMax": 1.4, "speedMin": 500,
            "speedMax": 1100, "spread": 360, "gravity": [0, 1400], "emitRadius": 120,
            "startSize": 44, "endSize": 8, "startColor": "#F5A623FF", "endColor": "#2FB67C00",
            "sprite": "Atlas/Icons#sparkle", "seed": 7}]),
        node("Name", rect(48, SLOT_Y + 310, 984, 90), text("", 56, bold=True)),
        node("Info", rect(120, SLOT_Y + 420, 840, 220), [card()], [
            info_row("Time", 0, "timer", "Time", "FinishDialog_Time_Text", "00:00"),
            info_row("Level", 110, "star", "Level", "FinishDialog_Level_Text", "", False),
            info_row("Difficulty", 110, "chart", "Difficulty", "FinishDialog_Difficulty_Text", "",
                     False),
            info_row("Date", 110, "calendar-check", "Date", "FinishDialog_Date_Text", "", False),
            node("Divider", rect(40, 109, 760, 2), [{"type": "Image", "colorRole": "grid-line",
                                                    "raycastTarget": False}]),
        ]),
        node("Buttons", rect(120, SLOT_Y + 680, 840, 480), [], [
            button("ContinueBtn", 0, 0, 840, "Continue", None, "play", True),
            button("HomeBtn", 0, 170, 840, "Home", "FinishDialog_Btn_MainPage_Text", "home", False),
            button("NewGameBtn", 0, 340, 840, "New game", "FinishDialog_Btn_NewGame_Text", "restart",
                   False, False),
        ]),
    ])


def revive_dialog():
    return node("ReviveDialog", "stretch", [{
        "type": "ReviveDialog", "reviveBtn": "Content/ReviveBtn", "restartBtn": "Content/ReStartBtn",
    }], [
        node("Content", centred(0, 0, 936, 890), [
            card(), {"type": "CanvasGroup"},
            # Dialogs enter from 0.9 with a fade.
            {"type": "TweenAnimation", "kind": "Scale", "from": [0.9], "to": [1],
             "duration": 0.25, "ease": "OutQuad"},
            {"type": "TweenAnimation", "kind": "Fade", "from": [0], "to": [1], "duration": 0.2},
        ], [
            node("Title", rect(48, 48, 840, 100),
                 text("Out of lives!", 56, bold=True, key="ReviveDialog_Content_BG_title")),
            node("HeartGlow", rect(318, 180, 300, 300),
                 [{"type": "Shape", "shape": "Ellipse", "colorRole": "surface-sunken"}]),
            icon("Heart", "heart-broken", "danger", 363, 225, 210),
            button("ReviveBtn", 48, 530, 840, "Watch a video: +1 life",
                   "ReviveDialog_Content_BG_ReviveBtn_Text", "video", True),
            button("ReStartBtn", 48, 700, 840, "Restart",
                   "ReviveDialog_Content_BG_ReStartBtn_ReStartBtn", "restart", False),
        ]),
    ])


def main():
    return template_files.write_or_check(
        {os.path.join(UI, name + ".json"): template_files.template_text(doc)
         for name, doc in (("FinishDialog", finish_dialog()), ("ReviveDialog", revive_dialog()))},
        "tools/dialogs/write_dialog_templates.py")


if __name__ == "__main__":
    sys.exit(main())
