#!/usr/bin/env python3
"""Writes the view templates of the challenges list and the daily check-in
(assets/Resources/Prefabs/UI/UITask*.json, TaskItem.json, TaskLevelMarker.json, UICheckIn*.json).

Run from anywhere; only files whose text changes are touched.
"""
from functools import partial

import viewkit
from viewkit import UI, button, image, label, node, rect, sprite_button, write

TASKS = "Textures/_Atlas/Tasks/"
INK = "#2B1B5A"
BROWN = "#8B572A"
NORMAL, BOLD = 0, 1


# These templates were first written with whole-number offsets.
stretch = partial(viewkit.stretch, whole=True)


def text_button(name, value, r, sprite, font, caption="Text", active=True):
    return sprite_button(name, value, r, sprite, font, active=active, caption=caption, caption_rect=stretch())


def dim():
    return node("bgImage", stretch(), [image("white", "#0B0820CC", raycast=True)])


def popup_root(name, fields, children):
    return {"name": name, "rect": stretch(),
            "components": [{"type": name, "m_UIType": 2, "main": "main", "bgImage": "bgImage",
                            "awakeAniDuration": 0.6, **fields}],
            "children": children}


# ---- check-in -------------------------------------------------------------------------------------

def checkin_item():
    return {"name": "UICheckInItem", "rect": rect(size=(190, 230)),
            "components": [{"type": "UICheckInItem", "regularFont": NORMAL, "boldFont": BOLD, "blackFont": BOLD,
                            "coinCheckedSprite": UI + "checkin_coin_checked", "coinCheckSprite": UI + "checkin_coin_check",
                            "coinUnCheckSprite": UI + "checkin_coin", "bgCheckedSprite": UI + "checkin_bg_checked",
                            "bgCheckSprite": UI + "checkin_bg_check", "bgUnCheckSprite": UI + "checkin_bg_uncheck",
                            "bgImage": "bgImage", "coinIconImage": "coinIconImage", "dayText": "dayText",
                            "coinValueText": "coinValueText", "markIcon": "markIcon"}],
            "children": [
                node("bgImage", stretch(), [image("checkin_bg_uncheck", sliced=True)]),
                label("dayText", "Day1", 30, rect((0, -30), (180, 44), (0.5, 1)), color=BROWN),
                node("coinIconImage", rect((0, 4), (96, 96)), [image("checkin_coin")]),
                label("coinValueText", "+100", 32, rect((0, 32), (180, 46), (0.5, 0)), color=BROWN),
                node("markIcon", rect((-30, -30), (60, 60), (1, 1)), [image("tick")], active=False),
            ]}


def checkin_day7():
    return {"name": "UICheckInItemDay7", "rect": rect(size=(600, 200)),
            "components": [{"type": "UICheckInItemDay7", "regularFont": NORMAL, "boldFont": BOLD, "blackFont": BOLD,
                            "cashCheckedSprite": UI + "checkin_cash_checked", "cashCheckSprite": UI + "checkin_cash_check",
                            "cashUnCheckSprite": UI + "checkin_cash", "bgCheckedSprite": UI + "checkin_bg_checked",
                            "bgCheckSprite": UI + "checkin_bg_check", "bgUnCheckSprite": UI + "checkin_bg_uncheck",
                            "bgImage": "bgImage", "cashImage": "cashImage", "text": "text", "dayText": "dayText",
                            "markObject": "markObject"}],
            "children": [
                node("bgImage", stretch(), [image("checkin_bg_uncheck", sliced=True)]),
                node("cashImage", rect((130, 0), (144, 144), (0, 0.5)), [image("checkin_cash")]),
                label("dayText", "Day7", 34, rect((-150, 44), (300, 50), (1, 0.5)), color=BROWN),
                label("text", "Big Bonus", 42, rect((-150, -16), (300, 60), (1, 0.5)), color=BROWN),
                node("markObject", rect((-34, -34), (64, 64), (1, 1)), [image("tick")], active=False),
            ]}


def checkin_popup():
    tiles = []
    paths = []
    for i in range(6):
        row, col = divmod(i, 3)
        name = "checkInItem%d" % (i + 1)
        paths.append("main/tiles/" + name)
        tiles.append(node(name, rect(((col - 1) * 200, -row * 240 - 115), (190, 230), (0.5, 1)),
                          template="Prefabs/UI/UICheckInItem"))
    main = node("main", rect((0, -10), (660, 1000)), [image("panel", sliced=True)], [
        node("header", rect((0, 10), (560, 110), (0.5, 1)), [image("ribbon", sliced=True, atlas=TASKS)],
             [label("title", "Daily Check-In", 44, stretch(), color=INK)]),
        label("subtitle", "Come back every day for bigger rewards!", 26, rect((0, -120), (600, 40), (0.5, 1)),
              color="#6B5AA0", bold=False),
        node("tiles", rect((0, -165), (620, 480), (0.5, 1), pivot=(0.5, 1)), [], tiles),
        node("checkInItemDay7", rect((0, 240), (600, 200), (0.5, 0)), template="Prefabs/UI/UICheckInItemDay7"),
        text_button("claimButton", "Come Back Tomorrow", rect((0, 70), (420, 110), (0.5, 0)), "button_green", 40,
                    caption="buttonText"),
    ])
    return popup_root("UICheckInPopup", {"claimButton": "main/claimButton", "checkInItems": paths,
                                         "checkInItemDay7": "main/checkInItemDay7",
                                         "buttonText": "main/claimButton/buttonText"}, [dim(), main])


# ---- tasks ----------------------------------------------------------------------------------------

def level_marker():
    return {"name": "TaskLevelMarker", "rect": rect(size=(40, 40)), "components": [image("marker_open", atlas=TASKS)],
            "children": [node("FinishMark", rect(size=(40, 40)), [image("marker_done", atlas=TASKS)], [
                             node("Tick", rect(size=(28, 28)), [image("tick")])], active=False),
                         label("TextLevel", "1", 22, stretch(), color="#6B4FE0")]}


def task_item():
    fields = {"textTitle": "textTitle", "textDescription": "textDescription", "textCash": "textCash",
              "textCount": "progressGroup/textCount", "progressBar": "progressGroup/track/fill",
              "progressGroup": "progressGroup", "markerTemplate": "Prefabs/UI/TaskLevelMarker",
              "markerContainer": "markers", "finishMark": "finishMark", "goButton": "goButton",
              "iconImage": "icon",
              "typeIcons": [TASKS + "task_icon_scratch", TASKS + "task_icon_lotto", TASKS + "task_icon_spin",
                            TASKS + "task_icon_raffle"]}
    return {"name": "TaskItem", "rect": rect(size=(660, 170)),
            "components": [{"type": "TaskItem", **fields}, {"type": "LayoutElement", "minHeight": 170}],
            "children": [
                node("bg", stretch(), [image("task_row", sliced=True, atlas=TASKS)]),
                node("icon", rect((78, 4), (100, 100), (0, 0.5)), [image("task_icon_scratch", atlas=TASKS)]),
                label("textTitle", "Scratch", 34, rect((150, -32), (300, 44), (0, 1), pivot=(0, 0.5)), color=INK,
                      align="MiddleLeft"),
                label("textDescription", "scraped total", 24, rect((150, -68), (300, 34), (0, 1), pivot=(0, 0.5)),
                      color="#7C6FA8", bold=False, align="MiddleLeft"),
                node("progressGroup", rect((150, 70), (330, 40), (0, 0), pivot=(0, 0.5)), [], [
                    node("track", rect((0, 0), (230, 26), (0, 0.5), pivot=(0, 0.5)),
                         [image("progress_bg", sliced=True), {"type": "RectMask2D"}],
                         [node("fill", rect((0, 0), (230, 26), (0, 0.5), pivot=(0, 0.5)),
                               [image("progress_fill", sliced=True)])]),
                    label("textCount", "0/5", 24, rect((240, 0), (90, 34), (0, 0.5), pivot=(0, 0.5)), color=INK,
                          align="MiddleLeft"),
                ]),
                node("markers", rect((150, 28), (330, 40), (0, 0), pivot=(0, 0.5)),
                     [{"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleLeft",
                       "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                       "childForceExpandHeight": False}]),
                label("textCash", "$1", 40, rect((-95, 36), (150, 50), (1, 0.5)), color="#E8890C"),
                text_button("goButton", "GO", rect((-95, -32), (150, 66), (1, 0.5)), "button_orange", 32),
                node("finishMark", rect((-95, 30), (84, 84), (1, 0.5)), [image("tick")], active=False),
            ]}


def ui_task():
    summary = node("summary", rect((0, -150), (680, 360), (0.5, 1), pivot=(0.5, 1)), [image("panel", sliced=True)], [
        node("jackpotPreview", rect((130, 20), (200, 200), (0, 0.5)), [image("jackpot_chest", atlas=TASKS)]),
        label("jackpotTitle", "JACKPOT", 30, rect((130, -110), (250, 40), (0, 0.5)), color="#E8890C"),
        label("textNeedPoints", "Winner Needs :   20", 30, rect((90, 115), (380, 44), (0.5, 0.5)), color=INK,
              align="MiddleLeft"),
        label("textPoints", "Your Points :   <#FFB200>0</color>", 30, rect((90, 70), (380, 44), (0.5, 0.5)), color=INK,
              align="MiddleLeft", rich=True),
        node("bar", rect((90, 20), (380, 34), (0.5, 0.5)), [image("progress_bg", sliced=True), {"type": "RectMask2D"}],
             [node("fill", rect((0, 0), (380, 34), (0, 0.5), pivot=(0, 0.5)), [image("progress_fill", sliced=True)])]),
        label("textPercent", "0%", 28, rect((90, -20), (380, 40), (0.5, 0.5)), color="#6B4FE0"),
        node("progressingGroup", rect((90, -95), (400, 80), (0.5, 0.5)), [], [
            label("Text", "Finish challenges to earn lucky points.\nReach them all to win the jackpot!", 22,
                  stretch(), color="#7C6FA8", bold=False)]),
        node("finishedGroup", rect((90, -60), (400, 40), (0.5, 0.5)), [], [
            label("Text", "All challenges achieved!", 26, stretch(), color="#17994A")], active=False),
        text_button("jackpotButton", "Claim Jackpot", rect((90, -120), (340, 84), (0.5, 0.5)), "button_orange", 34,
                    active=False),
        node("tipButton", rect((-44, -44), (60, 60), (1, 1)), [image("info", raycast=True), button()]),
    ])
    rows = node("itemContainer", rect((0, -528), (680, 720), (0.5, 1), pivot=(0.5, 1)),
                [{"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                  "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                  "childForceExpandHeight": False}])
    fields = {"textPoints": "summary/textPoints", "textNeedPoints": "summary/textNeedPoints",
              "textPercent": "summary/textPercent", "progressBar": "summary/bar/fill",
              "finishedGroup": "summary/finishedGroup", "progressingGroup": "summary/progressingGroup",
              "jackpotPreview": "summary/jackpotPreview", "jackpotButton": "summary/jackpotButton",
              "tipBubble": "tipBubble", "tipButton": "summary/tipButton", "tipCover": "tipCover", "closeButton": "header/closeButton",
              "itemTemplate": "Prefabs/UI/TaskItem", "itemContainer": "itemContainer"}
    return {"name": "UITask", "rect": stretch(), "components": [{"type": "UITask", "m_UIType": 1, **fields}],
            "children": [
                node("Shade", stretch(), [image("white", "#2B1B5EFF", raycast=True)]),
                node("rays", rect((0, -300), (1100, 1100), (0.5, 1)), [image("rays", "#FFFFFF22")]),
                node("header", rect((0, -20), (720, 120), (0.5, 1), pivot=(0.5, 1)), [], [
                    node("ribbon", rect((0, 0), (460, 100)), [image("ribbon", sliced=True, atlas=TASKS)],
                         [label("title", "Challenges", 46, stretch(), color=INK)]),
                    node("closeButton", rect((-60, 0), (76, 76), (1, 0.5)), [image("close", raycast=True), button()]),
                ]),
                summary, rows,
                node("tipCover", stretch(), [image("white", "#00000000", raycast=True), button()], active=False),
                node("tipBubble", rect((-210, -240), (400, 190), (1, 1), pivot=(0.5, 1)),
                     [image("tip_bubble", sliced=True, atlas=TASKS)],
                     [label("Text", "Each finished level is one lucky point. The first player to collect them all wins the jackpot.",
                            24, rect((0, -14), (350, 140)), bold=False)], active=False)]}


def finish_popup():
    main = node("main", rect((0, 0), (600, 700)), [image("panel", sliced=True)], [
        node("header", rect((0, 10), (500, 110), (0.5, 1)), [image("ribbon", sliced=True, atlas=TASKS)],
             [label("title", "Level Complete!", 44, stretch(), color=INK)]),
        node("glow", rect((0, 60), (420, 420)), [image("rays", "#FFC21A88")]),
        node("trophy", rect((0, 70), (240, 240)), [image("jackpot_chest", atlas=TASKS)]),
        label("textDescription", "More than $1000 rewards to win", 32, rect((0, -120), (520, 90)), color=INK),
        text_button("receiveButton", "Spin the wheel", rect((0, 70), (380, 100), (0.5, 0)), "button_green", 36),
    ])
    return popup_root("UITaskFinishPopup", {"textDescription": "main/textDescription",
                                            "receiveButton": "main/receiveButton",
                                            "levelDescription": "More than $1000 rewards to win",
                                            "finishDescription": "Challenges Achieved!"}, [dim(), main])


write("UICheckInItem.json", checkin_item())
write("UICheckInItemDay7.json", checkin_day7())
write("UICheckInPopup.json", checkin_popup())
write("TaskLevelMarker.json", level_marker())
write("TaskItem.json", task_item())
write("UITask.json", ui_task())
write("UITaskFinishPopup.json", finish_popup())
