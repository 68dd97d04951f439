#!/usr/bin/env python3
"""Writes the raffles' view templates (assets/Resources/Prefabs/UI/UIRaffle*.json).

Four cells, a buy page, three popups and a wheel slot share one look, so they are generated from the
helpers below. Run from anywhere; only files whose text changes are touched.
"""
from functools import partial

import viewkit
from viewkit import UI, WHITE, button, icon_button, image, node, rect, sprite_button, write

RAFFLE = "Textures/_Atlas/Raffle/"
GOLD = "#FFD54A"
DIM = "#0B0820CC"
TYPES = ("hourly", "daily", "weekly", "monthly")


# These templates were first written with whole-number offsets.
stretch = partial(viewkit.stretch, whole=True)


def label(name, value, size, r=None, active=True, **kw):
    return viewkit.label(name, value, size, r or stretch(), active=active, **kw)


def text_button(name, value, pos, size=(300, 96), sprite="button_green", anchor=(0.5, 0.5), extra=(), children=(),
                active=True, font=38):
    return sprite_button(name, value, rect(pos, size, anchor), sprite, font, extra, children, active, caption="label",
                         caption_rect=stretch())


def close_button(name="closeButton"):
    return icon_button(name, "close", rect((-44, -44), (72, 72), (1, 1)))


def popup_root(name, kind, fields, size, main_children, ui_type=2, queued=True):
    return {"name": name, "rect": stretch(),
            "components": [{"type": kind, "m_UIType": ui_type, "m_QuenePopup": queued, "main": "main", "bgImage": "bgImage",
                            "awakeAniDuration": 0.6, **fields}],
            "children": [node("bgImage", stretch(), [image("white", DIM, raycast=True)]),
                         node("main", rect((0, 0), size), [image("panel_violet", sliced=True)], main_children)]}


def ribbon(title, width=560, y=-10):
    return node("ribbon", rect((0, y), (width, 96), (0.5, 1)), [image("ribbon", atlas=RAFFLE, sliced=True)],
                [label("title", title, 40)])


def earn_popup():
    m = "main/"
    fields = {"coolButton": m + "buttons/coolButton", "moreButton": m + "buttons/moreButton",
              "doubleButton": m + "buttons/doubleButton", "longCoolButton": m + "buttons/longCoolButton",
              "raffleCountText": m + "ticket/raffleCountText", "descText": m + "descText"}
    video = node("icon", rect((-96, 0), (52, 52)), [image("video", aspect=True)])
    buttons = node("buttons", rect((0, 90), (600, 100), (0.5, 0)), [], [
        text_button("coolButton", "Cool", (-150, 0), (260, 96), "button_blue", active=False),
        text_button("moreButton", "More", (150, 0), (260, 96), "button_green", active=False),
        text_button("doubleButton", "  x2", (150, 0), (260, 96), "button_orange", active=False,
               extra=[{"type": "AdsButton", "placement": 1, "rvSouce": 0}], children=[video]),
        text_button("longCoolButton", "Cool", (0, 0), (420, 96), "button_green", active=False)])
    return popup_root("UIRaffleEarnPopup", "UIRaffleEarnPopup", fields, (640, 720), [
        ribbon("Tickets Earned"),
        node("glow", rect((0, 60), (520, 520)), [image("glow", "#FFC94DAA")]),
        node("rays", rect((0, 60), (560, 560)), [image("rays", "#FFFFFF30")]),
        node("ticket", rect((0, 60), (340, 190)), [image("ticket_big", atlas=RAFFLE, aspect=True)],
             [label("raffleCountText", "0", 84, rect((0, 4), (220, 110)), color="#7A2E00")]),
        label("descText", "Total tickets entered: 0", 30, rect((0, 210), (580, 60), (0.5, 0))),
        buttons,
    ])


def buy_page():
    c = "card/"
    fields = {"m_Singleton": True}
    for t in TYPES:
        fields[t + "CardSprite"] = UI + "ticket_" + t
    fields.update({"addDimEnableSprite": RAFFLE + "step_on", "addDimDisableSprite": RAFFLE + "step_off",
                   "buyButton": c + "buyButton", "dimButton": c + "counter/dimButton",
                   "addButton": c + "counter/addButton", "closeButton": c + "closeButton",
                   "coinText": c + "buyButton/price/coinText", "raffleNameText": c + "raffleNameText",
                   "raffleWinText": c + "prize/raffleWinText", "raffleBuyDescText": c + "raffleBuyDescText",
                   "raffleBuyCountText": c + "counter/raffleBuyCountText", "raffleCardImage": c + "raffleCardImage"})
    step = lambda name, sign, x: node(name, rect((x, 0), (96, 96)),
                                      [image("step_on", raycast=True, atlas=RAFFLE), button()],
                                      [label("sign", sign, 56)])
    price = node("price", rect((0, 0), (260, 60)), [], [
        node("coin", rect((-60, 0), (54, 54)), [image("coin", aspect=True)]),
        label("coinText", "0", 40, rect((30, 0), (140, 60)), align="MiddleLeft")])
    buy = node("buyButton", rect((0, 110), (400, 104), (0.5, 0)),
               [image("button_green", sliced=True, raycast=True), button()],
               [label("buyLabel", "BUY", 28, rect((0, 36), (200, 30)), color="#E9FFE0"), price])
    buy["children"][1]["rect"]["anchoredPosition"] = [0, -10]
    return {"name": "UIRaffleBuy", "rect": stretch(),
            "components": [{"type": "UIRaffleBuy", "m_UIType": 1, **fields}],
            "children": [node("bg", stretch(), [image("white", DIM, raycast=True)]),
                         node("card", rect((0, 0), (660, 1040)), [image("panel_violet", sliced=True)], [
                             ribbon("Buy Tickets", 520),
                             close_button(),
                             label("raffleNameText", "Hourly", 46, rect((0, -150), (560, 60), (0.5, 1))),
                             node("raffleCardImage", rect((0, -290), (360, 198), (0.5, 1)),
                                  [image("ticket_hourly", aspect=True)]),
                             node("prize", rect((0, -430), (360, 80), (0.5, 1)), [image("money_bg", sliced=True)], [
                                 node("cash", rect((-120, 0), (56, 56)), [image("cash", aspect=True)]),
                                 label("raffleWinText", "$1", 46, rect((20, 0), (220, 70)), color=GOLD)]),
                             label("raffleBuyDescText", "", 26, rect((0, -600), (580, 220), (0.5, 1)), bold=False,
                                   color="#E6DDFF"),
                             node("counter", rect((0, 290), (440, 110), (0.5, 0)), [image("panel_dark", sliced=True)], [
                                 step("dimButton", "-", -160), step("addButton", "+", 160),
                                 node("ticket", rect((-52, 0), (64, 40)), [image("ticket", aspect=True)]),
                                 label("raffleBuyCountText", "1", 52, rect((30, 0), (120, 80)))]),
                             buy])]}


def raffle_tab():
    scroll = node("scrollView", stretch(), [{"type": "RectMask2D"}, image("white", "#00000000", raycast=True),
                                            {"type": "ScrollRect", "content": "scrollView/contentObject",
                                             "horizontal": False, "vertical": True, "inertia": True}], [
        node("contentObject", rect((0, 0), (680, 0), (0.5, 1), pivot=(0.5, 1)),
             [{"type": "VerticalLayoutGroup", "spacing": 14, "padding": [0, 0, 16, 24], "childAlignment": "UpperCenter",
               "childControlWidth": False, "childControlHeight": True, "childForceExpandWidth": False,
               "childForceExpandHeight": False},
              {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])
    return {"name": "UIRaffle", "rect": rect((0, 0), (720, 794), (0, 1)),
            "components": [{"type": "UIRaffle", "m_UIType": 0, "m_Singleton": False,
                            "cellTemplate": "Prefabs/UI/UIRaffleCell", "contentObject": "scrollView/contentObject",
                            "scrollView": "scrollView"}, {"type": "RectMask2D"}],
            "children": [scroll]}


def raffle_cell():
    fields = {t + "RaffleSprite": UI + "raffle_bg_" + t for t in TYPES}
    fields.update({"bgImage": "bgImage", "glow": "glow", "button": "button", "freeImage": "button/freeImage",
                   "buttonText": "button/buttonText", "countTransform": "countTransform",
                   "yourRaffleCountText": "countTransform/yourRaffleCountText", "raffleTitleText": "raffleTitleText",
                   "timeText": "timer/timeText", "winTransform": "winTransform",
                   "winValueText": "winTransform/winValueText"})
    left = (0, 0.5)
    return {"name": "UIRaffleCell", "rect": rect((0, 0), (680, 236)),
            "components": [{"type": "UIRaffleCell", **fields}, {"type": "LayoutElement", "preferredHeight": 236}],
            "children": [
                node("bgImage", stretch(), [image("raffle_bg_hourly", sliced=True)]),
                node("shine", rect((-150, 0), (300, 300), (1, 0.5)), [image("rays", "#FFFFFF1C")]),
                node("ticketArt", rect((110, 30), (176, 99), left), [image("ticket_big", atlas=RAFFLE, aspect=True)]),
                label("raffleTitleText", "Hourly", 40, rect((345, 62), (290, 56), left), align="MiddleLeft"),
                node("winTransform", rect((-110, 72), (180, 60), (1, 0.5)), [image("money_bg", sliced=True)], [
                    node("cash", rect((-58, 0), (44, 44)), [image("cash_small", aspect=True)]),
                    label("winValueText", "$1", 34, rect((18, 0), (110, 56)), color=GOLD)]),
                node("countTransform", rect((110, -56), (190, 48), left), [image("count_frame", sliced=True, atlas=RAFFLE)], [
                    label("caption", "Your tickets", 20, rect((-18, 0), (130, 40)), bold=False, color="#FFFFFFCC"),
                    label("yourRaffleCountText", "0", 28, rect((62, 0), (60, 44)), color=GOLD)]),
                node("timer", rect((345, 8), (290, 46), left), [], [
                    node("clock", rect((-125, 0), (38, 38)), [image("clock", aspect=True)]),
                    label("timeText", "--", 30, rect((20, 0), (240, 46)), align="MiddleLeft")]),
                node("glow", rect((-136, -58), (300, 150), (1, 0.5)), [image("glow", "#FFE27ACC")]),
                node("button", rect((-136, -58), (236, 84), (1, 0.5)),
                     [image("button_green", sliced=True, raycast=True), button()], [
                         label("buttonText", "Enter Tickets", 28),
                         node("freeImage", rect((-10, 4), (92, 42), (1, 1)), [image("badge_free", aspect=True)])]),
            ]}


def winner_popup():
    m = "main/"
    fields = {"playAgainButton": m + "buttons/playAgainObject/playAgainButton", "okButton": m + "buttons/okObject/okButton",
              "coutinueButton": m + "buttons/continueObject/coutinueButton",
              "gotitButton": m + "buttons/gotitObject/gotitButton", "nameText": m + "nameText",
              "winValueText": m + "valueTransform/winValueText", "raffleTypeText": m + "ribbon/title",
              "valueTransform": m + "valueTransform", "avatarImage": m + "avatar/avatarImage",
              "playAgainObject": m + "buttons/playAgainObject", "okObject": m + "buttons/okObject",
              "continueObject": m + "buttons/continueObject", "gotitObject": m + "buttons/gotitObject"}
    holder = lambda name, x, width, child: node(name, rect((x, 0), (width, 96)), [], [child], active=False)
    buttons = node("buttons", rect((0, 80), (600, 100), (0.5, 0)), [], [
        holder("playAgainObject", -150, 260,
               text_button("playAgainButton", "Play again", (0, 0), (260, 96), "button_blue", font=34)),
        holder("okObject", 150, 260, text_button("okButton", "OK", (0, 0), (260, 96), "button_green")),
        holder("continueObject", 0, 420, text_button("coutinueButton", "Continue", (0, 0), (420, 96), "button_green")),
        holder("gotitObject", 0, 420, text_button("gotitButton", "Got it", (0, 0), (420, 96), "button_orange"))])
    return popup_root("UIRaffleWinner", "UIRaffleWinner", fields, (640, 820), [
        ribbon("Hourly Raffle", 560),
        label("headline", "The winner is", 32, rect((0, -130), (560, 50), (0.5, 1)), bold=False, color="#E6DDFF"),
        node("halo", rect((0, 60), (380, 380)), [image("winner_halo", atlas=RAFFLE)]),
        node("avatar", rect((0, 60), (210, 210)), [image("avatar_frame")], [
            node("avatarImage", rect((0, 0), (176, 176)),
                 [{"type": "CircleImage", "sprite": "Textures/_Atlas/Avatars/0", "color": WHITE, "raycastTarget": False}])]),
        node("crown", rect((0, 182), (110, 110)), [image("crown", aspect=True)]),
        label("nameText", "You", 48, rect((0, -90), (580, 64))),
        node("valueTransform", rect((0, -180), (300, 92)), [image("money_bg", sliced=True)], [
            node("cash", rect((-100, 0), (64, 64)), [image("cash", aspect=True)]),
            label("winValueText", "$1", 56, rect((30, 0), (190, 84)), color=GOLD)]),
        buttons])


def wheel_popup():
    m = "main/"
    w = m + "wheelFrame/wheel"
    fields = {"raffleWheelObject": w, "spinButton": m + "spinButton", "closeButton": m + "closeButton",
              "raffleWheel": w}
    wheel = node("wheel", rect((0, 0), (604, 604)),
                 [{"type": "UIRaffleWheel", "itemTemplate": "Prefabs/UI/UIRaffleWheelItem",
                   "lightOffImage": w + "/lightOff", "lightOnImage": w + "/lightOn", "slotParent": w + "/disc"}], [
                     node("shadow", rect((0, -10), (600, 600)), [image("circle", "#1A0B3D66")]),
                     node("disc", rect((0, 0), (604, 604))),
                     node("rim", rect((0, 0), (604, 604)), [{"type": "Image", "sprite": "Textures/_Atlas/Wheel/raffle_rim",
                                                              "color": WHITE, "raycastTarget": False}]),
                     node("lightOn", rect((0, 0), (604, 604)), [image("lamps_a", atlas=RAFFLE)]),
                     node("lightOff", rect((0, 0), (604, 604)), [image("lamps_b", atlas=RAFFLE)], active=False),
                     node("hub", rect((0, 0), (120, 120)), [{"type": "Image", "sprite": "Textures/_Atlas/Wheel/wheel_hub",
                                                             "color": WHITE, "raycastTarget": False}]),
                     node("pointer", rect((0, 300), (72, 104)), [{"type": "Image", "sprite": "Textures/_Atlas/Wheel/wheel_pointer",
                                                                  "color": WHITE, "raycastTarget": False}])])
    # Not queued: the network tips popup must come up over it while it stays open.
    return popup_root("UIRaffleWheelPopup", "UIRaffleWheelPopup", fields, (680, 1040), queued=False, main_children=[
        ribbon("Free Tickets", 560),
        close_button(),
        label("descText", "Spin to win free tickets!", 32, rect((0, -130), (600, 50), (0.5, 1)), bold=False,
              color="#E6DDFF"),
        node("wheelFrame", rect((0, 20), (604, 604)), [], [wheel]),
        text_button("spinButton", "SPIN", (0, 100), (360, 104), "button_green", anchor=(0.5, 0), font=44)])


def wheel_item():
    slot = lambda name: "Textures/_Atlas/Wheel/raffle_slot_" + name
    return {"name": "UIRaffleWheelItem", "rect": rect((0, 0), (180, 261), pivot=(0.5, 1)),
            "components": [{"type": "UIRaffleWheelItem", "itemSprite1357": slot("odd"), "itemSprite2468": slot("even"),
                            "itemSprite9": slot("nine"), "itemSelectSprite": slot("select"), "numberText": "numberText",
                            "wheelItemIcon": "wheelItemIcon"}],
            "children": [node("wheelItemIcon", stretch(), [{"type": "Image", "sprite": slot("odd"), "color": WHITE,
                                                            "raycastTarget": False}]),
                         label("numberText", "1", 56, rect((0, -196), (120, 70), (0.5, 1)))]}


def main():
    write("UIRaffleEarnPopup.json", earn_popup())
    write("UIRaffleBuy.json", buy_page())
    write("UIRaffle.json", raffle_tab())
    write("UIRaffleCell.json", raffle_cell())
    write("UIRaffleWinner.json", winner_popup())
    write("UIRaffleWheelPopup.json", wheel_popup())
    write("UIRaffleWheelItem.json", wheel_item())


if __name__ == "__main__":
    main()
