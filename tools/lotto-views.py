#!/usr/bin/env python3
"""Writes the lotto's view templates (assets/Resources/Prefabs/UI/UILotto*.json and Lotto/*.json).

The number grids hold one ball per value, named "UILettoBallBtn_<value>", which is why these views are
generated rather than written by hand. Run from anywhere; only files whose text changes are touched.
"""
from viewkit import UI, WHITE, button, icon_button, image, label, node, rect, sprite_button, stretch, text, write


def wide_button(name, value, pos, sprite="button_green", size=(380, 88), anchor=(0.5, 0), extra=()):
    return sprite_button(name, value, rect(pos, size, anchor), sprite, 36, extra)


def select_ball(name, path, pos, lucky=False, size=76, clickable=True, ticket=False):
    """A ball of the picked row (an empty slot until a number is picked) or of a ticket row (a plain ball,
    lit when it matches the draw)."""
    kind = "ball_lucky" if lucky else "ball_normal"
    normal = kind if ticket else "ball_slot"
    components = [image(normal, raycast=clickable)]
    if clickable:
        components.append(button())
    components.append({"type": "UILottoSelectBallBtn", "TitleLabel": path + "/Title", "ImageView": path,
                       "NormalImage": UI + normal, "SelectedImage": UI + kind + "_selected"})
    title = text("", int(size * 0.42), color="#3A2A7A" if ticket else WHITE)
    return node(name, rect(pos, (size, size)), components, [node("Title", stretch(), [title], active=False)])


def grid(path, values, columns, step, ball, top, lucky):
    rows = (values + columns - 1) // columns
    balls = []
    for v in range(values):
        row, col = divmod(v, columns)
        in_row = min(columns, values - row * columns)
        x = (col - (in_row - 1) / 2) * step
        name = "UILettoBallBtn_%d" % v
        own = path + "/" + name
        sprite = "ball_lucky" if lucky else "ball_normal"
        balls.append(node(name, rect((x, -row * step - step / 2), (ball, ball), (0.5, 1)),
                          [image(sprite, raycast=True), button(),
                           {"type": "UILottoBallBtn", "ballTitle": str(v), "image": own, "TitleLabel": own + "/Title",
                            "SelectSprite": UI + sprite + "_selected"}],
                          [node("Title", stretch(), [text(str(v), int(ball * 0.44), color="#666666")])]))
    return node("Panel", rect((0, top), (columns * step, rows * step), (0.5, 1), pivot=(0.5, 1)), [], balls)


def page_root(name, kind, card_children, extra=()):
    return {"name": name, "rect": stretch(), "components": [{"type": kind, "m_UIType": 0, **dict(extra)}],
            "children": [node("Shade", stretch(), [image("white", "#2B1B5EFF")]),
                         node("LottoCard", stretch(14, 14, 14), [image("panel_violet", sliced=True)], card_children)]}


def picked_row(lucky_page):
    balls = []
    step = 92
    count = 6 if lucky_page else 5
    for i in range(5):
        x = (i - (count - 1) / 2) * step
        balls.append(select_ball("SelecNormalBall%d" % (i + 1), "LottoCard/SelectNumbers/SelecNormalBall%d" % (i + 1),
                                 (x, 0)))
    if lucky_page:
        balls.append(select_ball("SelecLuckyBall", "LottoCard/SelectNumbers/SelecLuckyBall",
                                 ((5 - 2.5) * step, 0), lucky=True))
    return node("SelectNumbers", rect((0, -128), (600, 96), (0.5, 1)), [image("panel_dark", "#FFFFFF55", sliced=True)],
                balls)


def header(title_path_prefix=""):
    return [label("LottoIssueLabel", "Your Numbers", 34, rect((0, -46), (560, 56), (0.5, 1)), rich=True),
            icon_button("RuleBtn", "info", rect((-44, -46), (56, 56), (1, 1)))]


def pick_page(name, lucky):
    values, columns, step, ball = (29, 6, 86, 74) if lucky else (59, 9, 62, 54)
    hint = "Pick 1 lucky number" if lucky else "Pick 5 numbers"
    children = header() + [
        picked_row(lucky),
        label("Hint", hint, 26, rect((0, -200), (560, 36), (0.5, 1)), color="#D9CCFF", bold=False),
        grid("LottoCard/Panel", values, columns, step, ball, -228, lucky),
        wide_button("ContinueBtn", "Quick Pick", (0, 62)),
    ]
    return page_root(name, name, children, {"LottoIssueLabel": "LottoCard/LottoIssueLabel",
                                            "RuleBtn": "LottoCard/RuleBtn", "ContinueBtn": "LottoCard/ContinueBtn"})


def ticket_row(index):
    path = "LottoCard/YourNumsPanel/SelectNumbers_%d" % index
    balls = [select_ball("Ball_%d" % (k + 1), path + "/Ball_%d" % (k + 1), ((k - 2.5) * 84, 0), lucky=k == 5,
                         size=70, clickable=False, ticket=True) for k in range(6)]
    return node("SelectNumbers_%d" % index, rect((0, -54 - (index - 1) * 109), (560, 100), (0.5, 1)), [], balls)


def award_page():
    award_balls = []
    for k in range(6):
        path = "LottoCard/AwardNumbersPanel/AwardBall_%d" % (k + 1)
        b = select_ball("AwardBall_%d" % (k + 1), path, ((k - 2.5) * 80, 0), lucky=k == 5, size=66, clickable=False)
        b["components"].append({"type": "CanvasGroup", "alpha": 0})
        award_balls.append(b)
    drum_balls = [node("Ball_%d" % i, rect((0, 0), (40, 40)),
                       [image("ball_lucky_selected" if i % 4 == 0 else "ball_normal_selected")]) for i in range(9)]
    machine = node("DrawMachine", rect((-150, -215), (210, 210), (0.5, 1)),
                   [image("circle", "#1E1147FF"), {"type": "LottoDrawMachine", "cycleSeconds": 1.2, "drumRadius": 80}],
                   [node("Glass", stretch(), [image("glow", "#8E7BFF66")]), node("Drum", stretch(), [], drum_balls),
                    node("Rim", stretch(-6), [image("circle", "#FFFFFF22")])])
    side = lambda y, h=40: rect((120, y), (330, h), (0.5, 1))
    panels = [
        label("AwardRemindPanel1", "The draw is in!", 26, side(-290), active=False),
        node("AwardRemindPanel2", side(-290), [], [label("NextLottoLabel", "", 26, color="#FFE27A")], active=False),
        node("AwardingRemindPanel", side(-290), [], [
            label("AwardingTitle", "Drawing", 24, rect((0, 38), (330, 30)), color="#D9CCFF", bold=False),
            label("CurrentLottoLabel", "", 26)], active=False),
        label("UnawardRemindPanel", "No match this time", 26, side(-290), active=False),
    ]
    your = node("YourNumsPanel", rect((0, -392), (600, 326), (0.5, 1), pivot=(0.5, 1)),
                [image("panel_dark", "#FFFFFF40", sliced=True)],
                [ticket_row(1), node("SeparateLine_1", rect((0, -108), (540, 2), (0.5, 1)), [image("white", "#FFFFFF33")]),
                 ticket_row(2), node("SeparateLine_2", rect((0, -217), (540, 2), (0.5, 1)), [image("white", "#FFFFFF33")]),
                 ticket_row(3)])
    more = wide_button("MoreBtn", "More Numbers", (0, 52), sprite="button_orange", size=(380, 80),
                       extra=[{"type": "AdsButton", "placement": 1, "rvSouce": 3}])
    children = [
        label("JackpotTitle", "JACKPOT", 26, rect((0, -30), (400, 36), (0.5, 1)), color="#FFE27A"),
        label("JackpotLabel", "$10,000", 56, rect((0, -74), (500, 60), (0.5, 1)), color="#FFD23F"),
        icon_button("RuleBtn", "info", rect((-44, -40), (56, 56), (1, 1))),
        machine,
        node("DownTimePanel", side(-180, 90), [], [
            label("RemindLabel", "Draw in", 24, rect((0, 26), (330, 30)), color="#D9CCFF", bold=False),
            label("DownTimeLabel", "", 36, rect((0, -12), (330, 48)), rich=True)]),
        *panels,
        node("AwardNumbersPanel", rect((0, -354), (600, 70), (0.5, 1)), [], award_balls, active=False),
        label("SelectNumTitle", "Your Number", 28, rect((0, -360), (600, 36), (0.5, 1))),
        your,
        wide_button("RevealBtn", "Reveal", (120, -210), sprite="button_red", size=(260, 84), anchor=(0.5, 1)),
        wide_button("PlayAgainBtn", "Play Again", (120, -210), size=(260, 84), anchor=(0.5, 1)),
        more,
    ]
    fields = {k: "LottoCard/" + v for k, v in {
        "RuleBtn": "RuleBtn", "JackpotLabel": "JackpotLabel", "RemindLabel": "DownTimePanel/RemindLabel",
        "DownTimeLabel": "DownTimePanel/DownTimeLabel", "DownTimePanel": "DownTimePanel", "RevealBtn": "RevealBtn",
        "SelectNumTitle": "SelectNumTitle", "AwardNumbersPanel": "AwardNumbersPanel", "YourNumsPanel": "YourNumsPanel",
        "PlayAgainBtn": "PlayAgainBtn", "MoreBtn": "MoreBtn", "LblMoreTitle": "MoreBtn/Text",
        "drawMachineAnimation": "DrawMachine", "AwardRemindPanel1": "AwardRemindPanel1",
        "AwardRemindPanel2": "AwardRemindPanel2", "AwardingRemindPanel": "AwardingRemindPanel",
        "UnawardRemindPanel": "UnawardRemindPanel", "CurrentLottoLabel": "AwardingRemindPanel/CurrentLottoLabel",
        "NextLottoLabel": "AwardRemindPanel2/NextLottoLabel"}.items()}
    return page_root("UILottoReward", "UILottoReward", children, fields)


def lotto_tab():
    return {"name": "UILotto", "rect": rect((0, 0), (720, 794), (0, 1)),
            "components": [{"type": "UILotto", "m_UIType": 0, "m_Singleton": False,
                            "LottoNormalNumsSelectPage": "Prefabs/UI/Lotto/UILottoNormalNumbers",
                            "LottoLuckyNumsSelectPage": "Prefabs/UI/Lotto/UILottoLuckyNumbers",
                            "LottoAwardPage": "Prefabs/UI/Lotto/UILottoReward"},
                           {"type": "RectMask2D"}]}


def rule_popup():
    panel = node("Panel", rect((0, 0), (600, 740)), [image("panel_violet", sliced=True, raycast=True)], [
        node("Header", rect((0, -45), (600, 90), (0.5, 1)), [image("panel_header", sliced=True)],
             [label("Title", "How to win", 42)]),
        label("Intro", "Pick 5 numbers and 1 lucky number. Match the draw at midnight to win:", 24,
              rect((0, -128), (520, 64), (0.5, 1)), bold=False),
        label("RuleContent", "", 25, rect((0, -375), (520, 420), (0.5, 1)), rich=True, bold=False),
        node("BtnShowRule", rect((0, 128), (380, 48), (0.5, 0)),
             [image("white", "#00000000", raycast=True), {"type": "Toggle", "interactable": True, "isOn": False,
                                                          "graphic": "Panel/BtnShowRule/Box/Check"}],
             [node("Box", rect((24, 0), (40, 40), (0, 0.5)), [image("white_rounded", "#FFFFFF")],
                   [node("Check", stretch(4), [image("tick", "#4CD964")])]),
              label("Label", "Don't show again", 26, rect((196, 0), (300, 48), (0, 0.5)), bold=False,
                    align="MiddleLeft")]),
        wide_button("ContinueBtn", "Continue", (0, 56), size=(360, 80)),
    ])
    return {"name": "UILottoRulePopup", "rect": stretch(),
            "components": [{"type": "UILottoRulePopup", "m_UIType": 2, "m_QuenePopup": False, "main": "Panel",
                            "bgImage": "bgImage", "awakeAniDuration": 0.4, "RuleContent": "Panel/RuleContent",
                            "BtnShowRule": "Panel/BtnShowRule"}],
            "children": [node("bgImage", stretch(), [image("white", "#000000B0", raycast=True)]), panel]}


def rule_page():
    head = node("Header", rect((0, -60), (720, 120), (0.5, 1)), [image("panel_header", sliced=True)],
                [label("Title", "Prize Table", 44),
                 icon_button("closeBtn", "close", rect((-50, 0), (64, 64), (1, 0.5)))])
    columns = node("Columns", rect((0, -160), (680, 50), (0.5, 1)), [], [
        label("Matches", "Matches", 26, rect((-230, 0), (220, 50)), color="#D9CCFF"),
        label("Prize", "Prize", 26, rect((-30, 0), (180, 50)), color="#D9CCFF"),
        label("Type", "Type", 26, rect((130, 0), (150, 50)), color="#D9CCFF"),
        label("Rate", "Odds", 26, rect((270, 0), (140, 50)), color="#D9CCFF")])
    rows = node("RuleList", rect((0, -200), (680, 700), (0.5, 1), pivot=(0.5, 1)),
                [{"type": "VerticalLayoutGroup", "spacing": 8, "childControlWidth": True, "childControlHeight": False,
                  "childForceExpandWidth": True, "childForceExpandHeight": False}])
    info = label("LblRuleInfo", "One draw a day at midnight UTC. Sales close 10 minutes before the draw.", 24,
                 rect((0, 80), (640, 80), (0.5, 0)), bold=False, color="#D9CCFF")
    return {"name": "UILottoRulePage", "rect": stretch(),
            "components": [{"type": "UILottoRulePage", "m_UIType": 1, "m_Singleton": True,
                            "closeBtn": "Header/closeBtn", "RuleItem": "Prefabs/UI/Lotto/UILottoRuleItem",
                            "RuleList": "RuleList", "LblRuleInfo": "LblRuleInfo"}],
            "children": [node("Back", stretch(), [image("white", "#2B1B5EFF", raycast=True)]), head, columns, rows, info]}


def rule_item():
    return {"name": "UILottoRuleItem", "rect": rect((0, 0), (680, 64)),
            "components": [image("panel_dark", "#FFFFFF30", sliced=True), {"type": "LayoutElement", "preferredHeight": 64}],
            "children": [label("LblMatches", "", 26, rect((-230, 0), (220, 60))),
                         label("LblAwardValue", "", 28, rect((-30, 0), (180, 60)), color="#FFD23F"),
                         label("LblAwardType", "", 24, rect((130, 0), (150, 60)), bold=False),
                         label("LblRate", "", 20, rect((270, 0), (140, 60)), bold=False, color="#D9CCFF")]}


def main():
    write("UILotto.json", lotto_tab())
    write("UILottoRulePopup.json", rule_popup())
    write("UILottoRulePage.json", rule_page())
    write("Lotto/UILottoNormalNumbers.json", pick_page("UILottoNormalNumbers", False))
    write("Lotto/UILottoLuckyNumbers.json", pick_page("UILottoLuckyNumbers", True))
    write("Lotto/UILottoReward.json", award_page())
    write("Lotto/UILottoRuleItem.json", rule_item())


if __name__ == "__main__":
    main()
