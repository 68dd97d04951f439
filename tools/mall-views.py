#!/usr/bin/env python3
"""Writes the mall's view templates (assets/Resources/Prefabs/UI/UIMall*.json, UIRedeemCash.json,
UISideBarMall.json, UITabMall.json and the cells under Mall/). The pages share a header, cards and cells,
which is why they are generated. Run from anywhere; only files whose text changes are touched.
"""
from viewkit import UI, WHITE, button, icon_button, image, label, node, rect, sprite_button, stretch, write

MALL = "Textures/_Atlas/Mall/"
INK = "#2B1B5A"
SOFT = "#6E6A86"
VIOLET = "#6A3FD2"
PAGE_BG = "#F3F0FF"
GREEN = "#17994A"
ORANGE = "#E0560B"
CARDS = {"amazonSprite": MALL + "card_amazon", "purlowRedSprite": MALL + "card_purlow_red",
         "purlowBlueSprite": MALL + "card_purlow_blue", "paypalSprite": MALL + "card_paypal"}


def top_strip(y, height, inset=0):
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, y], "sizeDelta": [-2 * inset, height],
            "pivot": [0.5, 1]}


def card(sprite):
    return image(sprite, atlas=MALL, aspect=True)


def action_button(name, value, r, sprite="button_green", size=40, active=True):
    return sprite_button(name, value, r, sprite, size, active=active,
                         caption_rect={**stretch(), "anchoredPosition": [0, 4]})


def layout(spacing=0, padding=(0, 0, 0, 0), align="UpperCenter"):
    return {"type": "VerticalLayoutGroup", "padding": list(padding), "spacing": spacing, "childAlignment": align,
            "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
            "childForceExpandHeight": False}


def fitter():
    return {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}


def header(title, back=True, close=False):
    children = [label("title", title, 42, color=WHITE)]
    if back:
        children.append(icon_button("backButton", "back", rect((20, 0), (84, 84), (0, 0.5), pivot=(0, 0.5))))
    if close:
        children.append(icon_button("closeButton", "close", rect((-20, 0), (80, 80), (1, 0.5), pivot=(1, 0.5))))
    return node("top", top_strip(0, 120), [image("white", VIOLET)], children)


def page(name, view, children, bg=PAGE_BG):
    view = {"type": name, "m_UIType": 1, **view}
    return {"name": name, "rect": stretch(), "components": [view],
            "children": [node("bg", stretch(), [image("white", bg, raycast=True)])] + children}


def scroll(name, path, r, content_layout, content_width, extra_content=()):
    return node(name, r, [image("white", "#00000000", raycast=True), {"type": "RectMask2D"},
                          {"type": "ScrollRect", "content": path + "/content", "horizontal": False, "vertical": True,
                           "inertia": True}],
                [node("content", rect((0, 0), (content_width, 0), (0.5, 1), pivot=(0.5, 1)),
                      [content_layout, fitter()], list(extra_content))])


def coin_row(name, value_name, r, caption, icon="coin_small", color=INK):
    return node(name, r, [], [
        label("caption", caption, 28, rect((0, 0), (260, 48), (0, 0.5), pivot=(0, 0.5)), color=SOFT, bold=False,
              align="MiddleLeft"),
        node("icon", rect((-230, 0), (44, 44), (1, 0.5)), [image(icon, aspect=True)]),
        label(value_name, "", 34, rect((0, 0), (200, 48), (1, 0.5), pivot=(1, 0.5)), color=color, align="MiddleRight"),
    ])


# ---- catalogue -------------------------------------------------------------------------------------------

def product_list():
    grid = {"type": "GridLayoutGroup", "padding": [0, 0, 4, 40], "cellSize": [320, 330], "spacing": [24, 24],
            "constraint": "FixedColumnCount", "constraintCount": 2, "childAlignment": "UpperCenter"}
    banner = node("banner", top_strip(-140, 150, 30), [image("panel_violet", sliced=True)], [
        node("icon", rect((30, 0), (110, 110), (0, 0.5), pivot=(0, 0.5)), [image("gift_box", aspect=True)]),
        label("headline", "Swap tokens for real rewards", 32, rect((160, 22), (470, 48), (0, 0.5), pivot=(0, 0.5)),
              align="MiddleLeft"),
        label("subline", "Gift cards and PayPal cash, new stock every day", 24,
              rect((160, -24), (470, 40), (0, 0.5), pivot=(0, 0.5)), color="#E6DDFF", bold=False, align="MiddleLeft"),
    ])
    return page("UIMallProductList", {"scrollView": "scroll", "content": "scroll/content",
                                      "backButton": "top/backButton",
                                      "productTemplate": "Prefabs/UI/Mall/UIMallProduct"},
                [header("Redeem Rewards"), banner,
                 scroll("scroll", "scroll", {**stretch(), "anchoredPosition": [0, -155], "sizeDelta": [0, -310]}, grid, 664)])


def product_cell():
    return {"name": "UIMallProduct", "rect": rect((0, 0), (320, 330)),
            "components": [image("panel", sliced=True, raycast=True), button(),
                           {"type": "UIMallProduct", "picture": "picture", "valueText": "picture/valueText",
                            "costText": "cost/costText", **CARDS}],
            "children": [
                node("picture", rect((0, -22), (284, 179), (0.5, 1), pivot=(0.5, 1)), [card("card_amazon")],
                     [label("valueText", "", 40, rect((-22, -14), (150, 52), (1, 1), pivot=(1, 1)), align="MiddleRight")]),
                node("cost", rect((0, 22), (284, 84), (0.5, 0), pivot=(0.5, 0)),
                     [image("button_violet", sliced=True)], [
                         node("icon", rect((26, 2), (46, 46), (0, 0.5), pivot=(0, 0.5)), [image("coin_small", aspect=True)]),
                         label("costText", "", 34, {**stretch(), "anchoredPosition": [24, 3], "sizeDelta": [-90, 0]}),
                     ]),
            ]}


def product_detail():
    hero = node("hero", top_strip(-120, 560), [image("white", "#5B2FD6")], [
        node("glow", rect((0, -40), (620, 620)), [image("glow", "#FFFFFF40")]),
        node("cardImage", rect((0, -30), (540, 340), (0.5, 1), pivot=(0.5, 1)), [card("card_amazon")]),
        label("titleText", "", 40, rect((0, 110), (660, 60), (0.5, 0), pivot=(0.5, 0.5))),
        node("stock", rect((0, 46), (220, 52), (0.5, 0)), [image("white_rounded", "#00000040", sliced=True)],
             [label("stockText", "", 28)]),
    ])
    about = node("about", top_strip(-704, 190, 30), [image("panel", sliced=True)], [
        label("heading", "About this reward", 32, top_strip(-26, 44, 34), color=INK, align="MiddleLeft"),
        label("describeText", "", 27, top_strip(-78, 96, 34), color=SOFT, bold=False, align="UpperLeft",
              spacing=1.15),
    ])
    prices = node("prices", top_strip(-914, 180, 30), [image("panel", sliced=True)], [
        coin_row("price", "priceText", rect((0, 40), (580, 60)), "Price"),
        node("divider", rect((0, 0), (580, 2)), [image("white", "#E6E1F5")]),
        coin_row("balance", "coinText", rect((0, -40), (580, 60)), "Your tokens", color=GREEN),
    ])
    return page("UIMallProductDetail", {
        "cardImage": "hero/cardImage", "titleText": "hero/titleText", "stockText": "hero/stock/stockText",
        "describeText": "about/describeText", "priceText": "prices/price/priceText",
        "coinText": "prices/balance/coinText", "mainButton": "mainButton", "mainButtonText": "mainButton/Text",
        "backButton": "top/backButton", **CARDS, "amazonLabel": "Amazon.com", "purlowLabel": "Purlow.com"},
        [header("Reward Details"), hero, about, prices,
         action_button("mainButton", "Redeem", rect((0, 44), (520, 112), (0.5, 0), pivot=(0.5, 0)), size=44)])


def cash_popup():
    main = node("main", rect((0, 20), (600, 720)), [image("panel", sliced=True, raycast=True)], [
        node("titleGroup", top_strip(-16, 120, 16), [image("panel_header", "#EEE9FF", sliced=True)],
             [label("titleText", "Redeem Successful", 44, color=WHITE)]),
        node("outOfStockGroup", stretch(40, 60, 200), [], [
            node("icon", rect((0, -40), (200, 200), (0.5, 1), pivot=(0.5, 1)), [image("clock", aspect=True)]),
            label("outOfStockText", "", 32, rect((0, 90), (520, 140), (0.5, 0)), color="#3B2E7E", spacing=1.2),
        ]),
        node("copyCodeGroup", stretch(40, 150, 190), [], [
            node("copyIcon", rect((0, 0), (400, 252), (0.5, 1), pivot=(0.5, 1)), [card("card_amazon")],
                 [label("copyValueText", "", 48, rect((-26, -18), (200, 64), (1, 1), pivot=(1, 1)), align="MiddleRight")]),
            node("codeBox", rect((0, 40), (480, 88), (0.5, 0), pivot=(0.5, 0)),
                 [image("input_field", sliced=True)], [label("codeText", "", 32, color=INK)]),
        ], active=False),
        node("paypalGroup", stretch(40, 150, 190), [], [
            node("card", rect((0, 0), (440, 277), (0.5, 1), pivot=(0.5, 1)), [card("card_paypal")],
                 [label("paypalValueText", "", 56, rect((-28, -16), (220, 72), (1, 1), pivot=(1, 1)), color="#003087",
                        align="MiddleRight")]),
            label("hint", "Cash it out to your PayPal account", 28, rect((0, 40), (520, 50), (0.5, 0), pivot=(0.5, 0)),
                  color=SOFT, bold=False),
        ], active=False),
        action_button("actionButton", "Redeem Other Gifts", rect((0, 48), (420, 112), (0.5, 0), pivot=(0.5, 0)),
                      size=40),
    ])
    return {"name": "UIMallCashPopup", "rect": stretch(),
            "components": [{"type": "UIMallCashPopup", "main": "main", "bgImage": "bgImage", "awakeAniDuration": 0.6,
                            "titleGroup": "main/titleGroup", "titleText": "main/titleGroup/titleText",
                            "outOfStockGroup": "main/outOfStockGroup",
                            "outOfStockText": "main/outOfStockGroup/outOfStockText",
                            "copyCodeGroup": "main/copyCodeGroup", "copyIcon": "main/copyCodeGroup/copyIcon",
                            "codeText": "main/copyCodeGroup/codeBox/codeText",
                            "copyValueText": "main/copyCodeGroup/copyIcon/copyValueText",
                            "paypalGroup": "main/paypalGroup", "paypalValueText": "main/paypalGroup/card/paypalValueText",
                            "actionButton": "main/actionButton", "actionText": "main/actionButton/Text", **CARDS}],
            "children": [node("bgImage", stretch(), [image("white", "#0B0820B3", raycast=True)]), main]}


# ---- cash-out form ----------------------------------------------------------------------------------------

def input_row(name, caption, y, placeholder, limit=0, content="Standard"):
    path = "form/" + name
    field = {"type": "InputField", "textComponent": path + "/box/text", "placeholder": path + "/box/placeholder",
             "lineType": "SingleLine", "contentType": content}
    if limit:
        field["characterLimit"] = limit
    return node(name, top_strip(y, 136), [], [
        label("caption", caption, 26, top_strip(0, 40), color=SOFT, align="MiddleLeft"),
        node("box", top_strip(-44, 88), [image("input_field", sliced=True, raycast=True), field], [
            label("text", "", 32, stretch(24), color=INK, bold=False, align="MiddleLeft"),
            label("placeholder", placeholder, 32, stretch(24), color="#A5A1B8", bold=False, align="MiddleLeft"),
        ]),
    ])


def redeem_cash():
    form = node("form", {**top_strip(-330, 560, 30)}, [], [
        input_row("firstName", "First name", 0, "As on your PayPal account"),
        input_row("lastName", "Last name", -150, "As on your PayPal account"),
        input_row("email", "PayPal e-mail", -300, "name@example.com", content="EmailAddress"),
    ])
    # Renamed after building: the rows' InputField component is addressed by the view.
    amount_path = "cashGroup/amount/box"
    cash_group = node("cashGroup", top_strip(-780, 440, 30), [], [
        node("amount", top_strip(0, 136), [], [
            label("caption", "Amount (USD)", 26, top_strip(0, 40), color=SOFT, align="MiddleLeft"),
            node("box", {**top_strip(-44, 88), "sizeDelta": [-170, 88], "anchoredPosition": [-85, -44]},
                 [image("input_field", sliced=True, raycast=True),
                  {"type": "InputField", "textComponent": amount_path + "/text", "placeholder": amount_path + "/placeholder",
                   "lineType": "SingleLine", "contentType": "DecimalNumber", "characterLimit": 10}], [
                     label("text", "", 34, stretch(24), color=INK, align="MiddleLeft"),
                     label("placeholder", "0.00", 34, stretch(24), color="#A5A1B8", bold=False, align="MiddleLeft"),
                 ]),
            action_button("cashAllButton", "All", rect((0, -44), (150, 88), (1, 1), pivot=(1, 1)), "button_blue", 34),
        ]),
        label("currentCashText", "", 28, top_strip(-146, 44), color="#999999", bold=False, align="MiddleLeft"),
        action_button("submitButton", "Cash Out", rect((0, 10), (520, 116), (0.5, 0), pivot=(0.5, 0)), "button_grey",
                      44),
    ])
    reward_group = node("rewardGroup", top_strip(-780, 200, 30), [image("panel", sliced=True)], [
        node("icon", rect((30, 0), (150, 95), (0, 0.5), pivot=(0, 0.5)), [card("card_paypal")]),
        label("hint", "Your redeemed PayPal cash goes to\nthe account above. Check the address:\nit cannot be changed later.",
              25, rect((200, 0), (420, 150), (0, 0.5), pivot=(0, 0.5)), color=SOFT, bold=False, align="MiddleLeft",
              spacing=1.15),
    ], active=False)
    banner = node("banner", top_strip(-140, 170, 30), [image("panel_violet", sliced=True)], [
        node("card", rect((24, 0), (210, 132), (0, 0.5), pivot=(0, 0.5)), [card("card_paypal")]),
        label("headline", "Cash out to PayPal", 34, rect((256, 24), (380, 48), (0, 0.5), pivot=(0, 0.5)),
              align="MiddleLeft"),
        label("subline", "Paid within 3 days", 26, rect((256, -24), (380, 40), (0, 0.5), pivot=(0, 0.5)),
              color="#E6DDFF", bold=False, align="MiddleLeft"),
    ])
    return page("UIRedeemCash", {
        "firstNameInput": "form/firstName/box", "lastNameInput": "form/lastName/box", "emailInput": "form/email/box",
        "cashInput": amount_path, "cashAllButton": "cashGroup/amount/cashAllButton",
        "submitButton": "cashGroup/submitButton", "rewardSubmitButton": "rewardSubmitButton",
        "cashGroup": "cashGroup", "rewardGroup": "rewardGroup", "closeButton": "top/closeButton",
        "backButton": "top/backButton", "currentCashText": "cashGroup/currentCashText",
        "enabledSprite": UI + "button_green", "disabledSprite": UI + "button_grey"},
        [header("Cash Out", back=True, close=True), banner, form, cash_group, reward_group,
         action_button("rewardSubmitButton", "Submit", rect((0, 70), (520, 116), (0.5, 0), pivot=(0.5, 0)),
                       "button_grey", 44, active=False)])


# ---- cash-out entry ---------------------------------------------------------------------------------------

def entry_panel(extra=()):
    return node("panel", top_strip(-150, 700, 30), [image("panel", sliced=True)], [
        node("glow", rect((0, -190), (420, 420), (0.5, 1)), [image("glow", "#FFD85A80")]),
        node("icon", rect((0, -40), (300, 300), (0.5, 1), pivot=(0.5, 1)), [image("cash_stack", aspect=True)]),
        label("balanceText", "Yours: $0.00", 56, rect((0, -380), (600, 80), (0.5, 1)), color=INK),
        label("descText", "", 30, rect((0, -450), (600, 50), (0.5, 1)), color=SOFT, bold=False),
        action_button("nextButton", "Win More", rect((0, 60), (480, 116), (0.5, 0), pivot=(0.5, 0)), size=44),
        *extra,
    ])


ENTRY_FIELDS = {"balanceText": "panel/balanceText", "descText": "panel/descText", "nextButton": "panel/nextButton",
                "nextText": "panel/nextButton/Text"}


def side_bar_mall():
    note = label("note", "Cash outs are paid to PayPal within 3 days.", 26,
                 top_strip(-880, 80, 60), color=SOFT, bold=False, spacing=1.15)
    return page("UISideBarMall", {**ENTRY_FIELDS, "backButton": "top/backButton"},
                [header("Redeem Cash"), entry_panel(), note])


def tab_mall():
    links = node("links", top_strip(-880, 120, 30), [], [
        action_button("productListButton", "Redeem Rewards", rect((0, 0), (318, 110), (0, 0.5), pivot=(0, 0.5)),
                      "button_blue", 34),
        action_button("recordListButton", "My Redeems", rect((0, 0), (318, 110), (1, 0.5), pivot=(1, 0.5)),
                      "button_violet", 34),
    ])
    return page("UITabMall", {**ENTRY_FIELDS, "productListButton": "links/productListButton",
                              "recordListButton": "links/recordListButton", "m_UIType": 0},
                [header("Cash Out", back=False), entry_panel(), links])


# ---- records ----------------------------------------------------------------------------------------------

def record_group(name, active):
    lay = layout(spacing=0, padding=(0, 0, 530, 40))
    empty = node("empty", top_strip(-30, 470), [], [
        node("icon", rect((0, -40), (220, 220), (0.5, 1), pivot=(0.5, 1)), [image("wallet", aspect=True)]),
        label("text", "No records yet", 34, rect((0, -300), (600, 50), (0.5, 1)), color=INK),
        label("hint", "Win tokens and cash, then redeem them here.", 26, rect((0, -356), (600, 44), (0.5, 1)),
              color=SOFT, bold=False),
    ])
    return node(name, {**stretch(), "anchoredPosition": [0, -110], "sizeDelta": [0, -220]}, [], [
        empty, scroll("scroll", "%s/scroll" % name, stretch(), lay, 680)], active=active)


def record_list():
    tabs = node("tabs", top_strip(-120, 100), [image("white", WHITE)], [
        node("cashTabButton", rect((-180, 0), (360, 100)), [image("white", "#00000000", raycast=True), button()],
             [label("cashLabel", "Cash", 34, color="#8B69FF")]),
        node("rewardTabButton", rect((180, 0), (360, 100)), [image("white", "#00000000", raycast=True), button()],
             [label("rewardLabel", "Rewards", 34, color="#999999")]),
        node("selectLine", rect((-180, -46), (200, 8)), [image("white_rounded", "#8B69FF", sliced=True)]),
        node("divider", rect((0, 0), (0, 2), (0, 0), (1, 0), pivot=(0.5, 0)), [image("white", "#E6E1F5")]),
    ])
    return page("UIMallRecordList", {
        "cashLabel": "tabs/cashTabButton/cashLabel", "rewardLabel": "tabs/rewardTabButton/rewardLabel",
        "cashTabButton": "tabs/cashTabButton", "rewardTabButton": "tabs/rewardTabButton",
        "selectLine": "tabs/selectLine", "cashGroup": "cashGroup", "rewardGroup": "rewardGroup",
        "cashContent": "cashGroup/scroll/content", "rewardContent": "rewardGroup/scroll/content",
        "cashEmpty": "cashGroup/empty", "rewardEmpty": "rewardGroup/empty", "backButton": "top/backButton"},
        [header("My Redeems"), tabs, record_group("cashGroup", True), record_group("rewardGroup", False)])


def play_to_win():
    buttons = []
    for i, (field, icon, caption) in enumerate([("scratchButton", "tab_scratch_on", "Scratch"),
                                                ("spinButton", "tab_spin_on", "Spin"),
                                                ("lottoButton", "tab_lotto_on", "Lotto"),
                                                ("raffleButton", "tab_raffle_on", "Raffle")]):
        x = (i - 1.5) * 150
        buttons.append(node(field, rect((x, -30), (132, 150)), [image("white_rounded", "#F3F0FF", sliced=True, raycast=True),
                                                                 button()], [
            node("icon", rect((0, 18), (88, 88)), [image(icon, aspect=True)]),
            label("caption", caption, 24, rect((0, 16), (130, 32), (0.5, 0), pivot=(0.5, 0)), color=INK),
        ]))
    return {"name": "UIMallRecordPlayToWin", "rect": rect((0, 0), (680, 280)),
            "components": [image("panel", sliced=True),
                           {"type": "UIMallRecordPlayToWin", "scratchButton": "scratchButton",
                            "spinButton": "spinButton", "lottoButton": "lottoButton", "raffleButton": "raffleButton"}],
            "children": [label("title", "Play to win more", 32, rect((0, -46), (600, 48), (0.5, 1)), color=INK)]
            + buttons}


def lines():
    return [node("topLine", top_strip(0, 2), [image("white", "#E6E1F5")]),
            node("bottomLine", {"anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 0],
                                "sizeDelta": [0, 2], "pivot": [0.5, 0]}, [image("white", "#E6E1F5")])]


def cell(name, height, view, children):
    return {"name": name, "rect": rect((0, 0), (680, height)), "components": [image("white", WHITE), view],
            "children": children}


def small_button(name, value, sprite, y=-30):
    return action_button(name, value, rect((-30, y), (190, 60), (1, 0.5), pivot=(1, 0.5)), sprite, 26)


def cash_cell(name, pending):
    children = [
        node("icon", rect((30, 0), (140, 88), (0, 0.5), pivot=(0, 0.5)), [card("card_paypal")]),
        label("channel", "PayPal", 30, rect((196, 22), (240, 40), (0, 0.5), pivot=(0, 0.5)), color=INK,
              align="MiddleLeft"),
        label("valueText", "", 34, rect((-30, 34), (220, 44), (1, 0.5), pivot=(1, 0.5)), color=GREEN,
              align="MiddleRight"),
    ] + lines()
    view = {"type": name, "valueText": "valueText", "topLine": "topLine", "bottomLine": "bottomLine"}
    if pending:
        children += [label("state", "Pending", 26, rect((196, -22), (240, 36), (0, 0.5), pivot=(0, 0.5)), color=ORANGE,
                           align="MiddleLeft"),
                     small_button("contactButton", "Contact us", "button_blue")]
        view["contactButton"] = "contactButton"
    else:
        children += [label("state", "Paid", 26, rect((196, -22), (240, 36), (0, 0.5), pivot=(0, 0.5)), color=GREEN,
                           align="MiddleLeft"),
                     label("dateText", "", 26, rect((-30, -22), (240, 36), (1, 0.5), pivot=(1, 0.5)), color=SOFT,
                           bold=False, align="MiddleRight")]
        view["dateText"] = "dateText"
    return cell(name, 150, view, children)


def reward_cell():
    children = [
        node("icon", rect((30, 0), (220, 139), (0, 0.5), pivot=(0, 0.5)), [card("card_amazon")],
             [label("valueText", "", 34, rect((-14, -8), (120, 44), (1, 1), pivot=(1, 1)), align="MiddleRight")]),
        node("reviewGroup", rect((280, 0), (380, 150), (0, 0.5), pivot=(0, 0.5)), [], [
            label("state", "Under review", 30, top_strip(-20, 44), color=ORANGE, align="MiddleLeft"),
            label("hint", "Your code arrives within 7 days.", 25, top_strip(-70, 40), color=SOFT, bold=False,
                  align="MiddleLeft"),
        ]),
        node("copyGroup", rect((280, 0), (380, 150), (0, 0.5), pivot=(0, 0.5)), [], [
            label("state", "Claim code", 26, top_strip(-6, 36), color=GREEN, align="MiddleLeft"),
            node("codeBox", top_strip(-46, 56), [image("input_field", sliced=True)],
                 [label("codeText", "", 26, stretch(14), color=INK, align="MiddleLeft")]),
            action_button("copyButton", "Copy", rect((0, 4), (180, 56), (0, 0), pivot=(0, 0)), "button_green", 28),
        ], active=False),
    ] + lines()
    view = {"type": "UIMyRewardCell", "icon": "icon", "valueText": "icon/valueText",
            "codeText": "copyGroup/codeBox/codeText", "copyButton": "copyGroup/copyButton", "copyGroup": "copyGroup",
            "reviewGroup": "reviewGroup", "amazonSprite": CARDS["amazonSprite"],
            "purlowRedSprite": CARDS["purlowRedSprite"], "purlowBlueSprite": CARDS["purlowBlueSprite"]}
    return cell("UIMyRewardCell", 190, view, children)


def paypal_cell(state):
    children = [
        node("icon", rect((30, 0), (220, 139), (0, 0.5), pivot=(0, 0.5)), [card("card_paypal")],
             [label("valueText", "", 34, rect((-14, -8), (120, 44), (1, 1), pivot=(1, 1)), color="#003087",
                    align="MiddleRight")]),
        label("title", "PayPal Cash", 30, rect((280, 36), (360, 44), (0, 0.5), pivot=(0, 0.5)), color=INK,
              align="MiddleLeft"),
    ] + lines()
    view = {"type": "UIMyPayPalRewardCell", "valueText": "icon/valueText"}
    if state == "Processing":
        children += [label("state", "Processing", 26, rect((280, -10), (200, 36), (0, 0.5), pivot=(0, 0.5)),
                           color=ORANGE, align="MiddleLeft"),
                     small_button("contactButton", "Contact us", "button_blue", -40)]
        view["contactButton"] = "contactButton"
    elif state == "Paid":
        children += [label("state", "Paid", 26, rect((280, -10), (200, 36), (0, 0.5), pivot=(0, 0.5)), color=GREEN,
                           align="MiddleLeft"),
                     label("dateText", "", 26, rect((280, -52), (360, 36), (0, 0.5), pivot=(0, 0.5)), color=SOFT,
                           bold=False, align="MiddleLeft")]
        view["dateText"] = "dateText"
    else:
        children += [label("state", "Add your PayPal details", 26, rect((280, -10), (360, 36), (0, 0.5), pivot=(0, 0.5)),
                           color=ORANGE, align="MiddleLeft"),
                     small_button("cashOutButton", "Cash Out", "button_green", -40)]
        view["cashOutButton"] = "cashOutButton"
    return cell("UIMyPayPalRewardCell" + state, 190, view, children)


def main():
    write("UIMallProductList.json", product_list())
    write("Mall/UIMallProduct.json", product_cell())
    write("UIMallProductDetail.json", product_detail())
    write("UIMallCashPopup.json", cash_popup())
    write("UIRedeemCash.json", redeem_cash())
    write("UISideBarMall.json", side_bar_mall())
    write("UITabMall.json", tab_mall())
    write("UIMallRecordList.json", record_list())
    write("Mall/UIMallRecordPlayToWin.json", play_to_win())
    write("Mall/UIMyRedeemCashCompleteCell.json", cash_cell("UIMyRedeemCashCompleteCell", False))
    write("Mall/UIMyRedeemCashHandleCell.json", cash_cell("UIMyRedeemCashHandleCell", True))
    write("Mall/UIMyRewardCell.json", reward_cell())
    for state in ("Processing", "Paid", "Waiting"):
        write("Mall/UIMyPayPalRewardCell%s.json" % state, paypal_cell(state))


if __name__ == "__main__":
    main()
