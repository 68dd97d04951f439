#!/usr/bin/env python3
"""Writes the scratch tab's view templates (assets/Resources/Prefabs/UI/UIScratcher.json,
Scratch/ScratcherMask.json and the two tutorials, UITutorialScratch.json and UITutorialGold.json).

The card is laid out at the background picture's size (600 x 800) and shown scaled, so stroke points,
the cover scene and the cells share one unit. Run from anywhere; only files whose text changes are touched.
"""
from functools import partial

import viewkit
from viewkit import UI, WHITE, image, node, rect, sprite_button, text, write

INK = "#3B1F7A"
GOLD = "#FFD54A"
CARD_W, CARD_H = 600, 800
CARD_SCALE = 0.8
CARD_Y = -40
CELL, GAP = 168, 14


# These templates were first written with whole-number offsets.
stretch = partial(viewkit.stretch, whole=True)


def label(name, value, size, pos=(0, 0), box=(400, 60), **kw):
    return node(name, rect(pos, box), [text(value, size, **kw)])


def picture(name, sprite, pos, size, **kw):
    return node(name, rect(pos, (size, size)), [image(sprite, aspect=True, **kw)])


def cell(i):
    path = f"card/items/grid/ScratcherItem{i}"
    return node(f"ScratcherItem{i}", rect(size=(CELL, CELL)),
                [image("card_cell", sliced=True),
                 {"type": "ScratcherItem", "icon": path + "/icon", "dollarIcon": path + "/reward/dollar",
                  "goReward": path + "/reward", "textCount": path + "/reward/textCount",
                  "coinColor": "#E08A00", "cashColor": "#1E9E4A"}],
                [node("icon", rect(size=(124, 124)), [image("white", aspect=True)]),
                 node("reward", rect(size=(CELL, CELL)), [], [
                     picture("dollar", "dollar", (0, 34), 64),
                     node("textCount", rect((0, -28), (CELL, 90)), [text("+0.00", 34)]),
                 ], active=False)])


def board():
    grid_size = 3 * CELL + 2 * GAP
    return [
        node("board", stretch(), [image("card_face", sliced=True)], [
            label("title", "Match the lucky symbol to win!", 30, (0, 330), (540, 60), color=INK),
        ]),
        node("items", stretch(), [], [
            node("grid", rect((0, -50), (grid_size, grid_size)),
                 [{"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [GAP, GAP],
                   "constraint": "FixedColumnCount", "constraintCount": 3}],
                 [cell(i) for i in range(9)]),
        ], active=False),
    ]


def cover_scene():
    """The cover drawn off screen once per card: background, lucky symbol, match rule and prize."""
    return node("coverScene", rect(size=(CARD_W, CARD_H)), [], [
        node("bg", stretch(), [{"type": "RawImage", "color": WHITE, "raycastTarget": False}]),
        picture("luckyGlow", "glow", (0, 175), 260),
        node("luckyPlate", rect((0, 175), (170, 170)), [image("circle", "#FFFFFFE6")]),
        picture("icon", "white", (0, 175), 140),
        node("ruleBand", rect((0, 45), (520, 64)), [image("panel_dark", "#1A0B3CB0", sliced=True)], [
            node("textLuckyDes", stretch(), [text("Scratch and match 3 X", 32, GOLD)]),
        ]),
        node("prize", rect((0, -175), (400, 360)), [], [
            picture("dollarBG0", "prize_burst_small", (0, 20), 300),
            picture("dollarBG1", "prize_burst_middle", (0, 20), 340),
            picture("dollarBG2", "prize_burst_large", (0, 20), 380),
            picture("moneyIcon", "coins", (0, 70), 140),
            node("textBigLucky", rect((0, -75), (400, 96)), [text("0", 72, GOLD)]),
        ]),
    ], active=False)


def masks():
    scene = "card/masks/coverScene"
    return node("masks", stretch(),
                [image("white", "#FFFFFF00", raycast=True), {"type": "CanvasGroup"},
                 {"type": "ScratcherInputController"},
                 {"type": "ScratcherMaskController", "scratchMaskTemplate": "Prefabs/UI/Scratch/ScratcherMask",
                  "renderCamera": scene, "textBigLucky": scene + "/prize/textBigLucky",
                  "textLuckyDes": scene + "/ruleBand/textLuckyDes", "bg": scene + "/bg",
                  "moneyIcon": scene + "/prize/moneyIcon", "icon": scene + "/icon",
                  "moneySprites": [UI + "coins", UI + "cash_stack"], "inputController": "card/masks",
                  "dollarBGs": [scene + f"/prize/dollarBG{i}" for i in range(3)]}],
                [cover_scene()])


def pill(name, pos, sprite, value_name, value, width=300):
    return node(name, rect(pos, (width, 68)), [image("money_bg", sliced=True)], [
        picture("icon", sprite, (-width / 2 + 36, 0), 60),
        node(value_name, rect((24, 0), (width - 80, 60)), [text(value, 34)]),
    ])


def header():
    return node("header", rect((0, 352), (680, 80)), [], [
        pill("cards", (-176, 0), "scratch_card", "textCount", "0", 300),
        pill("refresh", (176, 0), "clock", "textTomorrowCountdown", "00:00:00", 300),
    ])


def screen_cover():
    w, h = CARD_W * CARD_SCALE, CARD_H * CARD_SCALE
    return node("mask", rect((0, CARD_Y), (w, h)), [image("panel_violet", sliced=True, raycast=True),
                                                    {"type": "CanvasGroup"}], [
        picture("rays", "rays", (0, 150), 420, color="#FFFFFF99"),
        picture("picture", "scratch_card", (0, 160), 200),
        node("textRestoreCountdown", rect((0, -150), (420, 80)), [text("00: 00: 00", 54, GOLD)], [
            label("title", "New cards in", 32, (0, 70), (420, 50)),
        ], active=False),
    ], active=False)


def prepare():
    w, h = CARD_W * CARD_SCALE, CARD_H * CARD_SCALE
    return node("prepare", rect((0, CARD_Y), (w, h)), [image("panel_dark", "#12062ECC", sliced=True)], [
        picture("spinner", "spinner", (0, 30), 110),
        label("label", "Preparing your card...", 32, (0, -70), (440, 60)),
    ])


def video_button(name, value, sprite, source):
    return sprite_button(name, value, rect((0, -30), (360, 96)), sprite, 36,
                         extra=[{"type": "AdsButton", "placement": 1, "rvSouce": source}],
                         children=[picture("video", "video", (-128, 2), 62)], caption_rect=rect((30, 0), (260, 80)))


def rv_panel():
    w = CARD_W * CARD_SCALE
    box = rect((0, CARD_Y - 140), (w - 40, 330))
    card = node("main", box, [image("panel", sliced=True)], [
        label("title", "Video card", 40, (0, 120), (420, 56), color=INK),
        label("description", "Watch a video to scratch this card", 26, (0, 74), (420, 44), color=INK),
        video_button("rvCardButton", "Watch", "button_green", 1),
        sprite_button("buttonDiscard", "Discard", rect((0, -120), (200, 56)), "button_grey", 28, caption_rect=stretch()),
    ], active=False)
    egg = node("easterEgg", box, [image("panel", sliced=True)], [
        picture("gift", "gift_box", (-130, 112), 84),
        label("title", "Daily bonus!", 40, (30, 112), (300, 56), color=INK),
        label("description", "Watch a video for more free cards", 26, (0, 58), (420, 44), color=INK),
        video_button("buttonEasterEgg", "Get cards", "button_orange", 5),
    ], active=False)
    return node("rv", stretch(),
                [{"type": "ScratcherRV", "main": "rv/main", "buttonDiscard": "rv/main/buttonDiscard",
                  "easterEgg": "rv/easterEgg", "buttonEasterEgg": "rv/easterEgg/buttonEasterEgg",
                  "rvCardButton": "rv/main/rvCardButton"}], [card, egg])


def scratch_tab():
    card = node("card", rect((0, CARD_Y), (CARD_W, CARD_H)),
                [{"type": "ScratcherResultController", "itemsContent": "card/items/grid", "goItems": "card/items"}],
                [*board(), masks()], scale=CARD_SCALE, active=False)
    return {"name": "UIScratcher",
            "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [0, 0], "sizeDelta": [720, 794]},
            "components": [
                {"type": "UIScratcher", "m_UIType": 0, "m_Singleton": False,
                 "textCount": "header/cards/textCount", "textTomorrowCountdown": "header/refresh/textTomorrowCountdown",
                 "textRestoreCountdown": "mask/textRestoreCountdown", "rvComponent": "rv", "mask": "mask",
                 "prepareObject": "prepare", "card": "card", "maskController": "card/masks",
                 "resultController": "card"},
            ],
            "children": [header(), card, prepare(), screen_cover(), rv_panel()]}


def cover_template():
    return {"name": "ScratcherMask", "rect": rect((0, 0), (CARD_W, CARD_H), (0, 0), pivot=(0, 0)),
            "components": [{"type": "RawImage", "color": WHITE, "raycastTarget": False}, {"type": "CanvasGroup"},
                           {"type": "ScratcherMask", "mainRect": "", "mainImg": "", "drawRange": 0.1,
                            "successPercentage": 0.8, "finishAnimationDuration": 0.2}]}


def popup(kind, main_size, children, extra=None, blocking=True):
    component = {"type": kind, "m_UIType": 2, "m_QuenePopup": False, "main": "main", "bgImage": "bgImage",
                 "awakeAniDuration": 0.5}
    component.update(extra or {})
    return {"name": kind, "rect": stretch(), "components": [component], "children": [
        node("bgImage", stretch(), [image("white", "#0B0820CC", raycast=blocking)]),
        node("main", rect(size=main_size), [], children)]}


def tutorial_scratch():
    w, h = 620, 900
    return popup("UITutorialScratch", (w, h), [
        node("panel", stretch(), [image("panel", sliced=True)]),
        node("ribbon", rect((0, h / 2 - 20), (520, 100)), [image("panel_header", sliced=True)], [
            node("title", stretch(), [text("How to play", 44)])]),
        node("frame", rect((0, 60), (396, 516)), [image("card_face", sliced=True)], [
            node("cardImage", rect(size=(360, 480)), [{"type": "RawImage", "color": WHITE, "raycastTarget": False}]),
        ]),
        picture("finger", "sparkle", (110, -40), 90),
        label("description", "Rub the card with your finger. Match the lucky symbol to win its prize!", 30,
              (0, -270), (540, 100), color=INK),
        label("hint", "Touch anywhere to start", 28, (0, -380), (540, 50), color="#8A6FD1"),
    ], {"cardImage": "main/frame/cardImage"}, blocking=False)


def tutorial_gold():
    w, h = 620, 760
    return popup("UITutorialGold", (w, h), [
        node("panel", stretch(), [image("panel", sliced=True)]),
        node("ribbon", rect((0, h / 2 - 20), (520, 100)), [image("panel_header", sliced=True)], [
            node("title", stretch(), [text("Real cash!", 44)])]),
        picture("rays", "rays", (0, 120), 420, color="#FFD54A80"),
        picture("cash", "cash_stack", (0, 120), 240),
        label("description", "The cash you win is yours. Collect it and cash it out to your wallet!", 32,
              (0, -110), (540, 120), color=INK),
        sprite_button("buttonClose", "Got it!", rect((0, -280), (360, 96)), font=40, caption_rect=stretch()),
    ], {"buttonClose": "main/buttonClose"})


def main():
    write("UIScratcher.json", scratch_tab())
    write("Scratch/ScratcherMask.json", cover_template())
    write("UITutorialScratch.json", tutorial_scratch())
    write("UITutorialGold.json", tutorial_gold())


if __name__ == "__main__":
    main()
