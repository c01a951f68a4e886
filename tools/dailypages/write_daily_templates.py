#!/usr/bin/python3
"""Writes the templates of the daily challenge and the statistics page:

  UI/Calender               the main menu's daily page (nested into UI/MainBoard): the coin
                            counter the reward flies to, the help button, the month's summary
                            card (trophy, progress), month navigation, the weekday row, the
                            6 x 7 grid of day cells and the start button; the flying picture
                            with its ring above everything;
  UI/DailyChallengeCoin     the coin badge of a day not won yet;
  UI/DailyWelcomeDialog     the welcome dialog of the daily page;
  UI/LobbyChallenges        the lobby's two quick starts (today's challenge, the next level);
  UI/StatisticsPage         the main menu's statistics page (nested into UI/MainBoard);
  UI/ResetStatisticsdialog  the question before a tier's statistics are reset.

Canvas 1080 x 1920, y down; the pages leave the bottom 240 units to the menu's page toggles.

    /usr/bin/python3 tools/dailypages/write_daily_templates.py           # write
    /usr/bin/python3 tools/dailypages/write_daily_templates.py --check   # fail if stale
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
UI = os.path.join(ROOT, "assets", "UI")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "playscreen"))

import template_files  # noqa: E402
from write_play_templates import (MARGIN, CANVAS_W, centred, icon, icon_button, node,  # noqa: E402
                                  shape, text, top_left)

CELL = 128
CELL_GAP = 8
COLUMNS, ROWS = 7, 6
GRID_W = COLUMNS * (CELL + CELL_GAP) - CELL_GAP
GRID_X = (CANVAS_W - GRID_W) / 2
GRID_Y = 668
WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
CARD_W = CANVAS_W - 2 * MARGIN


def wrapped(value, size, role="ink", align="MiddleCenter", bold=False, key=None):
    comps = text(value, size, role, align, bold, key)
    comps[0]["wrap"] = True
    return comps


def with_back_key(button):
    """A dialog's way out answers the back key (Escape) as a tap on it would."""
    button["components"].append({"type": "BackKeyClick"})
    return button


def pill_button(name, rect, role, text_role, label, key, sprite=None):
    children = []
    if sprite:
        children.append(icon("Icon", sprite, top_left(40, (rect["sizeDelta"][1] - 64) / 2, 64, 64),
                             text_role))
    children.append(node("Text", "stretch", text(label, 44, text_role, bold=True, key=key)))
    return node(name, rect, [shape(role, 24, shadow=True), {"type": "Button"},
                             {"type": "UIButtonScale"}, {"type": "AutoAudioBtn"}], children)


def coin_counter(path):
    return node("Coins", top_left(MARGIN, 56, 240, 96),
                [shape("surface", 48, shadow=True), {"type": "CurrentCoin",
                                                     "amountText": path + "/Label"}],
                [icon("Icon", "coin", top_left(16, 14, 68, 68), "warning"),
                 node("Label", top_left(92, 0, 124, 96),
                      text("0", 44, align="MiddleRight", bold=True))])


def day_cell(index):
    path = "Grid/Cell%02d" % index
    row, column = divmod(index, COLUMNS)
    x = column * (CELL + CELL_GAP) + CELL / 2
    y = row * (CELL + CELL_GAP) + CELL / 2
    rect = {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [CELL, CELL]}
    ring = node("Ring", centred(0, 0, 112, 112),
                [{"type": "Image", "sprite": "Atlas/Daily#ring", "colorRole": "surface-sunken",
                  "raycastTarget": False}],
                [node("Fill", "stretch",
                      [{"type": "Image", "sprite": "Atlas/Daily#ring", "colorRole": "success",
                        "raycastTarget": False, "imageType": "Filled",
                        "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0}])],
                active=False)
    picture = node("Pic", centred(0, 0, CELL - 12, CELL - 12),
                   [{"type": "Image", "raycastTarget": False, "preserveAspect": True,
                     "enabled": False}],
                   [node("Choose", centred(0, 0, CELL, CELL),
                         [{"type": "Image", "sprite": "Atlas/Daily#circle",
                           "colorRole": "accent-soft", "raycastTarget": False}], active=False),
                    node("Day", "stretch", text("", 44, bold=True)),
                    ring])
    return node("Cell%02d" % index, rect,
                [shape("surface", 24),
                 {"type": "Toggle", "graphic": path + "/Pic/Choose"},
                 {"type": "AutoAudioBtn"},
                 {"type": "InitDay", "backGround": path + "/Pic", "choose": path + "/Pic/Choose",
                  "tDay": path + "/Pic/Day", "pro1": path + "/Pic/Ring",
                  "pro2": path + "/Pic/Ring/Fill", "toggle": path}],
                [picture])


def calender():
    summary = node("Summary", top_left(MARGIN, 190, CARD_W, 260),
                   [shape("surface", 32, shadow=True), {"type": "AutoAlpha"}],
                   [node("Trophy", centred(-CARD_W / 2 + 170, 0, 240, 240),
                         [{"type": "Image", "sprite": "Atlas/Daily#silver-1",
                           "raycastTarget": False}]),
                    # A two-line hint keeps the card's inner margin below it.
                    node("Progress", top_left(330, 16, 600, 88),
                         text("0/31", 72, align="MiddleLeft", bold=True)),
                    node("Caption", top_left(330, 104, 600, 50),
                         text("days won this month", 34, "ink-muted", "MiddleLeft",
                              key="Calender_Progress_Caption")),
                    node("Hint", top_left(330, 154, 610, 88),
                         wrapped("Solve every day of the month to win the gold trophy!", 30,
                                 "ink-muted", "UpperLeft", key="CALENDER_FLUSH"))])
    nav = node("Nav", top_left(0, 478, CANVAS_W, 120), None, [
        icon_button("LastBtn", "chevron-left", MARGIN, 0),
        node("Title", top_left(180, 0, CANVAS_W - 360, 120), text("March 2024", 56, bold=True)),
        icon_button("NextBtn", "chevron-right", CANVAS_W - MARGIN - 120, 0)])
    week = node("Week", top_left(GRID_X, 606, GRID_W, 56), None, [
        node(day, top_left(k * (CELL + CELL_GAP), 0, CELL, 56),
             text(day, 34, "ink-muted", bold=True, key="Calender_Week_" + day))
        for k, day in enumerate(WEEKDAYS)])
    grid = node("Grid", top_left(GRID_X, GRID_Y, GRID_W, ROWS * (CELL + CELL_GAP) - CELL_GAP),
                None, [day_cell(k) for k in range(COLUMNS * ROWS)])
    start = pill_button("StartBtn", top_left((CANVAS_W - 600) / 2, 1500, 600, 140), "accent",
                        "on-accent", "Play", "DailyChallenge_Button_Text", "play")
    flyer = node("LastPic", centred(0, -100, 510, 510),
                 [{"type": "Image", "raycastTarget": False, "preserveAspect": True}],
                 [node("Ring", centred(0, 0, 760, 760),
                       [{"type": "Image", "sprite": "Atlas/Daily#ring",
                         "colorRole": "accent-soft", "raycastTarget": False},
                        {"type": "AutoRing", "pic": "LastPic", "rSpeed": 2500}])])
    return {"name": "Calender", "rect": "stretch",
            "components": [{"type": "Calender", "grid": "Grid", "Tdate": "Nav/Title",
                            "Trophy": "Summary/Trophy", "pro": "Summary/Progress",
                            "lastPic": "LastPic", "autoRing": "LastPic/Ring",
                            "autoAlpha": "Summary", "target": "Coins/Icon",
                            "lastBtn": "Nav/LastBtn", "nextBtn": "Nav/NextBtn",
                            "startBtn": "StartBtn", "tipBtn": "TipBtn"}],
            "children": [coin_counter("Coins"),
                         node("Heading", top_left(300, 56, 480, 96),
                              text("Daily Challenge", 56, bold=True, key="DailyChallenge_Title")),
                         icon_button("TipBtn", "question", CANVAS_W - MARGIN - 120, 44),
                         summary, nav, week, grid, start, flyer]}


def daily_coin():
    return node("DailyChallengeCoin", centred(0, 0, 38, 38),
                [{"type": "Image", "sprite": "Atlas/Icons#coin", "colorRole": "warning",
                  "raycastTarget": False, "preserveAspect": True}])


def dialog(name, component, height, children):
    content = node("Content", centred(0, 0, 936, height),
                   [shape("surface", 32, shadow=True), {"type": "CanvasGroup"}], children)
    return {"name": name, "rect": "stretch", "components": [component], "children": [content]}


def welcome_dialog():
    return dialog("DailyWelcomeDialog", {"type": "DailyWelcomeDialog"}, 1000, [
        node("Title", top_left(MARGIN, 40, 840, 100),
             text("Daily Challenge", 56, bold=True, key="DailyWelcomeDialog_Title")),
        node("Silver", top_left(208, 160, 240, 240),
             [{"type": "Image", "sprite": "Atlas/Daily#silver-1", "raycastTarget": False}]),
        node("Gold", top_left(488, 160, 240, 240),
             [{"type": "Image", "sprite": "Atlas/Daily#gold-1", "raycastTarget": False}]),
        node("Tip", top_left(72, 430, 792, 330),
             wrapped("Welcome to the Daily Challenge!", 40, key="DailyWelcomeDialog_Tip1")),
        pill_button("OkBtn", top_left(168, 810, 600, 140), "accent", "on-accent", "Got it",
                    "DailyWelcomeDialog_BtnReset_Text")])


def welcome_with_back(doc):
    doc["children"][0]["children"][-1]["components"].append({"type": "MenuBackBtn"})
    return doc


def lobby_challenges():
    w, h = (CANVAS_W - 2 * MARGIN - 36) / 2, 300

    def card(name, x, sprite, title, key, component, extra):
        return node(name, top_left(x, 0, w, h),
                    [shape("surface", 32, shadow=True), {"type": "Button"},
                     {"type": "UIButtonScale"}, {"type": "AutoAudioBtn"}, component],
                    [node("Badge", top_left(36, 36, 96, 96),
                          [shape("accent-soft", 48, kind="Ellipse")],
                          [icon("Icon", sprite, top_left(18, 18, 60, 60), "accent")]),
                     node("Title", top_left(36, 150, w - 72, 60),
                          text(title, 40, align="MiddleLeft", bold=True, key=key))] + extra)

    daily = card("Daily", MARGIN, "calendar", "Daily Challenge",
                 "MainBoard_Panels_LobbyBoard_BG_Quick_Channel_Channel_d_Button_Text",
                 {"type": "DailyChallenge", "date": "Daily/Date", "coin": "Daily/Reward",
                  "startBtn": "Daily"},
                 [node("Date", top_left(36, 212, w - 72, 56),
                       text("3/7", 34, "ink-muted", "MiddleLeft")),
                  node("Reward", top_left(w - 172, 46, 140, 76), [shape("surface-sunken", 38)],
                       [icon("Icon", "coin", top_left(10, 10, 56, 56), "warning"),
                        node("Amount", top_left(70, 0, 60, 76),
                             text("30", 34, align="MiddleLeft", bold=True))])])
    level = card("Level", MARGIN + w + 36, "play", "Next Level", "LevelChallenge_Title",
                 {"type": "LevelChallenge", "level": "Level/Number", "startBtn": "Level"},
                 [node("Number", top_left(36, 212, w - 72, 56),
                       text("Level 1", 34, "ink-muted", "MiddleLeft")),
                  node("Cost", top_left(w - 172, 46, 140, 76), [shape("surface-sunken", 38)],
                       [icon("Icon", "strength", top_left(10, 10, 56, 56), "warning"),
                        node("Amount", top_left(70, 0, 60, 76),
                             text("5", 34, align="MiddleLeft", bold=True))])])
    return {"name": "LobbyChallenges", "rect": top_left(0, 0, CANVAS_W, h),
            "children": [daily, level]}


TIERS = [("Easy_0", "Easy", "MainBoard_Panels_Statistics_Model_Easy_0_Label"),
         ("Mid_1", "Medium", "MainBoard_Panels_Statistics_Model_Mid_1_Label"),
         ("Hard_2", "Hard", "MainBoard_Panels_Statistics_Model_Hard_2_Label"),
         ("Expert_3", "Expert", "MainBoard_Panels_Statistics_Model_Expert_3_Label")]
VALUES = [("Games", "trophy", "Games won", "MainBoard_Panels_Statistics_Ts1", "0"),
          ("Best", "timer", "Best time", "MainBoard_Panels_Statistics_Ts2", "0:0"),
          ("Average", "chart", "Average time", "MainBoard_Panels_Statistics_Ts3", "0:0")]


def statistics_page():
    tab_w = (CARD_W - 3 * 16) / 4
    tabs = []
    for k, (name, label, key) in enumerate(TIERS):
        path = "Tiers/" + name
        tabs.append(node(name, top_left(k * (tab_w + 16), 0, tab_w, 120),
                         [{"type": "Toggle", "isOn": k == 0, "group": "Tiers",
                           "graphic": path + "/On", "offGraphic": path + "/Off"},
                          {"type": "AutoAudioBtn"}],
                         [node("On", "stretch", [shape("accent", 24, shadow=True)]),
                          node("Off", "stretch", [shape("surface", 24, shadow=True)]),
                          node("Label", "stretch", text(label, 40, "ink-muted", bold=True,
                                                        key=key))]))
    cards = []
    for k, (name, sprite, label, key, value) in enumerate(VALUES):
        cards.append(node(name, top_left(MARGIN, 360 + k * 250, CARD_W, 220),
                          [shape("surface", 32, shadow=True)],
                          [node("Badge", top_left(40, 54, 112, 112),
                                [shape("accent-soft", 56, kind="Ellipse")],
                                [icon("Icon", sprite, top_left(24, 24, 64, 64), "accent")]),
                           node("Label", top_left(184, 40, 380, 140),
                                text(label, 40, "ink-muted", "MiddleLeft", key=key)),
                           node("Value", top_left(CARD_W - 440, 30, 400, 160),
                                text(value, 96, align="MiddleRight", bold=True))]))
    comps = {"type": "Statistics", "resetBtn": "ResetBtn",
             "s1": "Games/Value", "s2": "Best/Value", "s3": "Average/Value", "s4": "Note"}
    for k, (name, _, _) in enumerate(TIERS):
        comps["m%d" % (k + 1)] = "Tiers/%s/Label" % name
        comps["t%d" % (k + 1)] = "Tiers/" + name
    return {"name": "StatisticsPage", "rect": "stretch", "components": [comps],
            "children": [node("Heading", top_left(180, 56, CANVAS_W - 360, 96),
                              text("Statistics", 56, bold=True,
                                   key="MainBoard_Bottom_statistics_Background_Checkmark_Label")),
                         node("Tiers", top_left(MARGIN, 200, CARD_W, 120),
                              [{"type": "ToggleGroup"}], tabs)] + cards +
                        [node("Note", top_left(MARGIN, 1116, CARD_W, 60),
                              text("Only practice games count here.", 34, "ink-muted",
                                   key="MainBoard_Panels_Statistics_Ts4")),
                         pill_button("ResetBtn", top_left((CANVAS_W - 600) / 2, 1220, 600, 140),
                                     "surface", "danger", "Reset",
                                     "MainBoard_Panels_Statistics_Button_Text", "restart")]}


def reset_dialog():
    return dialog("ResetStatisticsdialog",
                  {"type": "ResetStatisticsDialog", "text": "Content/Question",
                   "resetBtn": "Content/ResetBtn", "cancelBtn": "Content/CancelBtn"}, 680, [
                      node("Title", top_left(MARGIN, 40, 840, 100),
                           text("Reset Statistics", 56, bold=True,
                                key="ResetStatisticsDialog_Top_Text")),
                      node("Question", top_left(72, 160, 792, 280), wrapped("", 44)),
                      with_back_key(pill_button("CancelBtn", top_left(MARGIN, 490, 400, 140), "surface-sunken",
                                  "ink", "Cancel", "ResetStatisticsDialog_BtnCancel_Text")),
                      pill_button("ResetBtn", top_left(936 - MARGIN - 400, 490, 400, 140),
                                  "danger", "on-accent", "Reset",
                                  "ResetStatisticsDialog_BtnReset_Text")])


def main():
    docs = {"Calender": calender(), "DailyChallengeCoin": daily_coin(),
            "DailyWelcomeDialog": welcome_with_back(welcome_dialog()),
            "LobbyChallenges": lobby_challenges(), "StatisticsPage": statistics_page(),
            "ResetStatisticsdialog": reset_dialog()}
    files = {os.path.join(UI, name + ".json"): template_files.template_text(doc)
             for name, doc in docs.items()}
    return template_files.write_or_check(files, "tools/dailypages/write_daily_templates.py")


if __name__ == "__main__":
    sys.exit(main())
