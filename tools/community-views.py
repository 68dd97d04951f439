#!/usr/bin/env python3
"""Writes the view templates of the gifts tab, the invite page and the leaderboard
(assets/Resources/Prefabs/UI/UIGifts.json, UIInviteFriend.json, UILeaderBoard.json, LeaderBoardItem.json).

The leaderboard's own row is the row template placed inside the page, so both come from one function here.
Run from anywhere; only files whose text changes are touched.
"""
from viewkit import WHITE, button, icon_button, image, label, node, rect, sprite_button, stretch, write

COMMUNITY = "Textures/_Atlas/Community/"
INK = "#2B1B5A"
GOLD = "#FFC21A"


def art(sprite, **kw):
    return image(sprite, atlas=COMMUNITY, **kw)


def pill(name, value, pos, size=(200, 76), sprite="button_green", anchor=(0.5, 0.5), extra=(), active=True,
         font=32):
    return sprite_button(name, value, rect(pos, size, anchor), sprite, font, extra, active=active)


def page_top(title):
    return node("top", rect((0, 0), (0, 120), (0, 1), (1, 1), pivot=(0.5, 1)), [image("white", "#6A3FD2")],
                [icon_button("BtnBack", "back", rect((20, 0), (90, 90), (0, 0.5), pivot=(0, 0.5))),
                 label("title", title, 44)])


# ----------------------------------------------------------------------------------------------- gifts tab

def feature_card(name, pos, size, icon, title, subtitle, children=()):
    w, h = size
    return node(name, rect(pos, size, (0.5, 1), pivot=(0.5, 1)), [art("tile_gift", sliced=True, raycast=True)],
                [node("glow", rect((-w / 2 + 76, 0), (180, 180)), [image("glow", "#B79CFF66")]),
                 node("icon", rect((-w / 2 + 76, 0), (108, 108)), [art(icon, aspect=True)]),
                 label("title", title, 34, rect((50, 22), (w - 200, 46)), color=INK, align="MiddleLeft"),
                 label("subtitle", subtitle, 23, rect((50, -22), (w - 200, 36)), color="#7C6FA8", bold=False,
                       align="MiddleLeft"),
                 *children])


def small_card(name, pos, icon, title, subtitle):
    return node(name, rect(pos, (330, 196), (0.5, 1), pivot=(0.5, 1)),
                [art("tile_gift", sliced=True, raycast=True), button()],
                [node("glow", rect((0, 30), (190, 190)), [image("glow", "#FFD86688")]),
                 node("icon", rect((0, 32), (104, 104)), [art(icon, aspect=True)]),
                 label("title", title, 30, rect((0, -44), (300, 40)), color=INK),
                 label("subtitle", subtitle, 21, rect((0, -76), (300, 30)), color="#7C6FA8", bold=False)])


def invite_card():
    box = "InviteCard/inviteCodeBox"
    code_box = node("inviteCodeBox", rect((0, 12), (640, 164), (0.5, 0), pivot=(0.5, 0)),
                    [image("panel", "#F6F1FF", sliced=True)],
                    [node("inviteInputField", rect((-92, -18), (420, 76), (0.5, 1), pivot=(0.5, 1)),
                          [image("input_field", sliced=True, raycast=True),
                           {"type": "InputField", "textComponent": box + "/inviteInputField/text",
                            "placeholder": box + "/inviteInputField/placeholderText", "characterLimit": 16}],
                          [label("text", "", 32, stretch(20), color=INK, align="MiddleLeft"),
                           label("placeholderText", "Enter a friend's invitation code", 21, stretch(18),
                                 color="#A5A1B8", bold=False, align="MiddleLeft")]),
                     pill("inviteSubmitButton", "Submit", (0, -18), (180, 76), "button_orange", (0.5, 1),
                          extra=()),
                     label("expireText", "", 22, rect((0, 34), (600, 34), (0.5, 0)), color="#E0560B",
                           bold=False)])
    # The submit button sits right of the field.
    code_box["children"][1]["rect"] = rect((218, -18), (180, 76), (0.5, 1), pivot=(0.5, 1))
    w = 680
    return node("InviteCard", rect((0, -378), (w, 404), (0.5, 1), pivot=(0.5, 1)),
                [art("tile_gift", sliced=True)],
                [node("glow", rect((-w / 2 + 76, -62), (170, 170), (0.5, 1)), [image("glow", "#FF5FA266")]),
                 node("icon", rect((-w / 2 + 76, -62), (104, 104), (0.5, 1)), [art("icon_invite", aspect=True)]),
                 label("title", "Invite Friends", 34, rect((50, -42), (w - 200, 46), (0.5, 1)), color=INK,
                       align="MiddleLeft"),
                 label("subtitle", "Share your code, both of you earn tokens", 22,
                       rect((50, -82), (w - 200, 34), (0.5, 1)), color="#7C6FA8", bold=False, align="MiddleLeft"),
                 pill("buttonInvite", "Invite", (-160, -170), (300, 80), "button_green", (0.5, 1), font=34),
                 node("inviteBGImage", rect((160, -170), (300, 80), (0.5, 1)), [image("button_grey", sliced=True)],
                      [label("Text", "No reward yet", 28)]),
                 pill("inviteRewardButton", "Claim", (160, -170), (300, 80), "button_orange", (0.5, 1),
                      active=False, font=34),
                 code_box,
                 node("toastTransform", rect((0, 90), (600, 110), (0.5, 0)), [image("panel_dark", sliced=True)],
                      [label("toastText", "", 26, stretch(16))], active=False)])


def gifts_tab():
    offer = feature_card("buttonGifts", (0, -14), (680, 150), "icon_offerwall", "Free Tokens",
                         "Complete offers and earn tokens", [
                             node("go", rect((-90, 0), (140, 68), (1, 0.5)), [image("button_green", sliced=True)],
                                  [label("Text", "GO", 32)])])
    offer["components"].extend([button(), {"type": "AdsButton", "placement": 2, "rvSouce": 0}])
    return {"name": "UIGifts", "rect": rect((0, 0), (720, 794), (0, 1)),
            "components": [{"type": "UIGifts", "m_UIType": 0, "m_Singleton": False,
                            "buttonGifts": "buttonGifts", "buttonLuckyWinner": "buttonLuckyWinner",
                            "buttonLeaderBoard": "buttonLeaderBoard", "buttonInvite": "InviteCard/buttonInvite",
                            "inviteRewardButton": "InviteCard/inviteRewardButton",
                            "inviteCodeBox": "InviteCard/inviteCodeBox",
                            "inviteBGImage": "InviteCard/inviteBGImage",
                            "inviteInputField": "InviteCard/inviteCodeBox/inviteInputField",
                            "placeholderText": "InviteCard/inviteCodeBox/inviteInputField/placeholderText",
                            "expireText": "InviteCard/inviteCodeBox/expireText",
                            "toastTransform": "InviteCard/toastTransform",
                            "toastText": "InviteCard/toastTransform/toastText",
                            "inviteSubmitButton": "InviteCard/inviteCodeBox/inviteSubmitButton"}],
            "children": [offer,
                         small_card("buttonLuckyWinner", (-175, -176), "icon_lucky_winner", "Lucky Winner",
                                    "$1000 in challenges"),
                         small_card("buttonLeaderBoard", (175, -176), "icon_leaderboard", "Leaderboard",
                                    "Today's top players"),
                         invite_card()]}


# ---------------------------------------------------------------------------------------------- invite page

def invite_friend():
    p = "panel/"
    return {"name": "UIInviteFriend", "rect": stretch(),
            "components": [{"type": "UIInviteFriend", "m_UIType": 1,
                            "preInviteEarnCoinText": p + "reward/preInviteEarnCoinText",
                            "inviteCountText": p + "inviteCountText", "inviteDescText": p + "inviteDescText",
                            "inviteCodeText": p + "code/inviteCodeText", "copyButton": p + "copyButton",
                            "closeButton": "top/BtnBack"}],
            "children": [node("bg", stretch(), [image("white", "#2B1B5E", raycast=True)]),
                         node("rays", rect((0, 200), (900, 900)), [image("rays", "#FFFFFF1A")]),
                         page_top("Invite Friends"),
                         node("panel", rect((0, -40), (660, 900)), [image("panel_violet", sliced=True)], [
                             node("glow", rect((0, -170), (360, 360), (0.5, 1)), [image("glow", "#FFD866AA")]),
                             node("icon", rect((0, -170), (200, 200), (0.5, 1)), [art("icon_invite", aspect=True)]),
                             label("headline", "Invite a friend and earn", 36, rect((0, -290), (600, 50), (0.5, 1))),
                             node("reward", rect((0, -352), (420, 84), (0.5, 1)), [image("money_bg", sliced=True)], [
                                 node("coin", rect((-130, 0), (64, 64)), [image("coin", aspect=True)]),
                                 label("preInviteEarnCoinText", "", 52, rect((30, 0), (260, 80)), color=GOLD,
                                       align="MiddleLeft"),
                             ]),
                             label("perFriend", "tokens for every friend", 26, rect((0, -416), (600, 40), (0.5, 1)),
                                   color="#E6DFFF", bold=False),
                             label("inviteCountText", "", 30, rect((0, -464), (600, 44), (0.5, 1)), color=GOLD),
                             label("inviteDescText", "", 28, rect((0, -532), (600, 90), (0.5, 1)), bold=False),
                             label("codeTitle", "Your invitation code", 26, rect((0, -602), (600, 40), (0.5, 1)),
                                   color="#E6DFFF", bold=False),
                             node("code", rect((0, -672), (460, 100), (0.5, 1)), [art("code_box", sliced=True)],
                                  [label("inviteCodeText", "", 52, color="#B45F06")]),
                             sprite_button("copyButton", "Copy Code", rect((0, 100), (360, 96), (0.5, 0)),
                                           children=[node("icon", rect((-110, 2), (52, 52)),
                                                          [art("icon_copy", aspect=True)])],
                                           caption_rect=rect((30, 0), (240, 90))),
                         ])]}


# ---------------------------------------------------------------------------------------------- leaderboard

def rank_row(name, prefix, self_row=False):
    """One row; `prefix` is the row's path from the template's root ("" for the row template itself)."""
    def path(p):
        return prefix + p
    tile = "tile_row_self" if self_row else "tile_row"
    component = {"type": "LeaderBoardItem", "FirstSprite": COMMUNITY + "medal_1",
                 "SecondSprite": COMMUNITY + "medal_2", "ThirdSprite": COMMUNITY + "medal_3",
                 "ImgIndex": path("ImgIndex"), "LblIndex": path("LblIndex"),
                 "ImgUserBg": path("UserImageMask/ImgUserBg"), "UserImageMask": path("UserImageMask"),
                 "ImgUserThumb": path("UserImageMask/ImgUserThumb"), "LblUserName": path("LblUserName"),
                 "LblUserName1": path("LblUserName1"), "LblCoinNum": path("coins/LblCoinNum"),
                 "CoinRemindPanel": path("CoinRemindPanel"), "LblCoinRemind": path("CoinRemindPanel/LblCoinRemind")}
    components = [art(tile, sliced=True), component]
    if not self_row:
        components.append({"type": "LayoutElement", "preferredHeight": 112, "preferredWidth": 640})
    return node(name, rect((0, 0), (640, 112)), components, [
        node("ImgIndex", rect((56, 0), (76, 76), (0, 0.5)), [art("medal_1", aspect=True)]),
        label("LblIndex", "", 36, rect((56, 0), (90, 60), (0, 0.5)), color="#6A3FD2", active=False),
        node("UserImageMask", rect((150, 0), (88, 88), (0, 0.5)), [], [
            node("ImgUserThumb", rect((0, 0), (74, 74)), [{"type": "CircleImage", "sprite": "Textures/_Atlas/Avatars/0",
                                                          "color": WHITE, "raycastTarget": False}]),
            node("ImgUserBg", stretch(), [image("avatar_frame")]),
        ]),
        label("LblUserName1", "", 30, rect((332, 15), (250, 44), (0, 0.5)), color="#00000018", align="MiddleLeft"),
        label("LblUserName", "", 30, rect((330, 17), (250, 44), (0, 0.5)), color=INK, align="MiddleLeft"),
        node("CoinRemindPanel", rect((330, -22), (250, 32), (0, 0.5)), [], [
            label("LblCoinRemind", "", 18, color="#E0560B", bold=False, align="MiddleLeft")], active=False),
        node("coins", rect((-24, 0), (190, 60), (1, 0.5), pivot=(1, 0.5)), [image("white_rounded", "#6A3FD2", sliced=True)], [
            node("coin", rect((28, 0), (40, 40), (0, 0.5)), [image("coin_small", aspect=True)]),
            label("LblCoinNum", "", 28, rect((-14, 0), (124, 50), (1, 0.5), pivot=(1, 0.5)), color=GOLD,
                  align="MiddleRight"),
        ]),
    ])


def leaderboard_item():
    row = rank_row("LeaderBoardItem", "")
    row["rect"] = rect((0, 0), (640, 112), (0.5, 1), pivot=(0.5, 1))
    return row


def leaderboard():
    winner = node("winner", rect((0, -136), (660, 250), (0.5, 1), pivot=(0.5, 1)),
                  [image("panel_header", sliced=True)], [
                      node("rays", rect((-190, 0), (330, 330)), [image("rays", "#FFFFFF40")]),
                      node("crown", rect((-190, 92), (84, 84)), [image("crown", aspect=True)]),
                      node("frame", rect((-190, -4), (150, 150)), [image("avatar_frame")], [
                          node("ImgWinnerThumb", rect((0, 0), (126, 126)), [
                              {"type": "CircleImage", "sprite": "Textures/_Atlas/Avatars/0", "color": WHITE,
                               "raycastTarget": False}])]),
                      node("medal", rect((-128, -62), (64, 64)), [art("medal_1", aspect=True)]),
                      label("caption", "Last Contest Winner", 28, rect((90, 44), (400, 40)), color="#FFF1A6"),
                      label("LblWinnerName", "", 40, rect((90, -6), (400, 56))),
                      label("LblDownTime", "", 26, rect((90, -62), (400, 40)), bold=False, rich=True),
                  ])
    scroll = node("scroll", rect((0, -470), (660, 660), (0.5, 1), pivot=(0.5, 1)),
                  [{"type": "RectMask2D"}, image("white", "#00000000", raycast=True),
                   {"type": "ScrollRect", "content": "scroll/RankList", "horizontal": False, "vertical": True,
                    "inertia": True}],
                  [node("RankList", rect((0, 0), (660, 0), (0.5, 1), pivot=(0.5, 1)),
                        [{"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                          "childControlWidth": False, "childControlHeight": True, "childForceExpandWidth": False,
                          "childForceExpandHeight": False},
                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])
    own = rank_row("SelfRankInfo", "self/SelfRankInfo/", self_row=True)
    own["rect"] = rect((0, -12), (660, 120))
    return {"name": "UILeaderBoard", "rect": stretch(),
            "components": [{"type": "UILeaderBoard", "m_UIType": 1, "BtnBack": "top/BtnBack",
                            "LblWinnerName": "winner/LblWinnerName", "ImgWinnerThumb": "winner/frame/ImgWinnerThumb",
                            "LblDownTime": "winner/LblDownTime", "LblCurrentTitle": "LblCurrentTitle",
                            "RankList": "scroll/RankList", "RankItem": "Prefabs/UI/LeaderBoardItem",
                            "SelfRankInfo": "self/SelfRankInfo"}],
            "children": [node("bg", stretch(), [image("white", "#2B1B5E", raycast=True)]),
                         page_top("Leaderboard"),
                         winner,
                         node("titleBar", rect((0, -404), (660, 56), (0.5, 1), pivot=(0.5, 1)),
                              [image("money_bg", sliced=True)]),
                         label("LblCurrentTitle", "", 30, rect((0, -432), (640, 50), (0.5, 1)), color=GOLD),
                         scroll,
                         node("self", rect((0, 0), (0, 176), (0, 0), (1, 0), pivot=(0.5, 0)),
                              [image("white", "#1A0B3DDD")],
                              [label("caption", "My Rank", 22, rect((0, -14), (300, 30), (0.5, 1)), color="#E6DFFF",
                                     bold=False), own])]}


if __name__ == "__main__":
    write("UIGifts.json", gifts_tab())
    write("UIInviteFriend.json", invite_friend())
    write("LeaderBoardItem.json", leaderboard_item())
    write("UILeaderBoard.json", leaderboard())
