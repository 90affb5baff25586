#!/usr/bin/env python3
"""Writes the three menu scenes (Main_Menu, Player_Selection, Level_Selection) under assets/scenes.

The scenes repeat the same buttons, labels and dialogs many times; writing them from one palette and
a few helpers keeps every screen in the same look and every binding spelt the same way. Run it from
the repository root after changing a layout: python3 tools/make_menus.py
"""

import json
import os
import sys

from scene_kit import obj, ui

# One palette for every screen (rgba 0..1), so the menus read as one game.
NIGHT = [0.06, 0.08, 0.14, 1.0]  # floor and deep backgrounds
PANEL = [0.11, 0.14, 0.24, 0.92]  # panels and cards
PANEL_EDGE = [0.20, 0.25, 0.40, 1.0]  # headers and frames of panels
ACCENT = [0.98, 0.55, 0.12, 1.0]  # the main action on each screen
TEAL = [0.15, 0.62, 0.72, 1.0]  # secondary actions
MUTED = [0.30, 0.34, 0.46, 1.0]  # minor buttons
DANGER = [0.82, 0.24, 0.24, 1.0]  # leaving and refusing
OK_GREEN = [0.22, 0.68, 0.36, 1.0]  # confirming and availability
GOLD = [1.00, 0.80, 0.22, 1.0]  # coins and prices
LOCKED = [0.22, 0.24, 0.30, 0.95]  # locked entries
WHITE = [0.96, 0.96, 0.98, 1.0]
SOFT = [0.72, 0.76, 0.84, 1.0]  # secondary text
DIM = [0.0, 0.0, 0.0, 0.65]  # behind modal dialogs

TITLE = 64
HEADING = 40
BODY = 28
SMALL = 22
# The top 104 px stay free for the two banners the ad layer keeps in the top corners (100 px high;
# on a 16:9 screen they meet in the middle): titles and back buttons sit below them.
BANNER_ROOM = 104
# Wide enough to span any landscape screen from a centre anchor.
FULL_WIDTH = 4000


def label(text, size=BODY, color=WHITE, name="Label", align="center", anchor="Stretch", x=0, y=0, w=100, h=100):
    return obj(name, [ui("Text", anchor, x, y, w, h, color, text=text, fontSize=size, alignment=align)])


def panel(name, anchor="Center", x=0, y=0, w=100, h=100, color=PANEL, children=None, active=True):
    # Boxes are rounded cards, shaded from the top; a stretched one is a backdrop and stays square.
    look = {} if anchor == "Stretch" else {"sprite": "ui_panel", "slice": min(16, w / 3, h / 3)}
    return obj(name, [ui("Image", anchor, x, y, w, h, color, **look)], children, active)


def button(name, target, operation, text, anchor, x, y, w, h, color, size=BODY, interactable=True, children=None,
           active=True, argument=None):
    call = {"target": target, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    kids = list(children or [])
    if text:
        kids.append(label(text, size))
    return obj(name, [ui("Button", anchor, x, y, w, h, color, interactable=interactable, onClick=[call])], kids,
               active)


def camera(position, rotation=(0, 0, 0)):
    # The menus' music plays from the main camera, as in the levels.
    return obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 200},
        {"type": "AudioSource", "clip": "music_loop", "loop": True, "playOnAwake": True, "volume": 0.6},
    ], tag="MainCamera", position=list(position), rotation=list(rotation))


def deco(name, kind, color, position, scale, rotation=(0, 0, 0), texture=None, tile=2.0, shadows=True):
    mesh = {"type": "MeshRenderer", "shape": kind, "materials": [color]}
    if texture:
        mesh.update(texture=texture, textureSize=tile)
    if not shadows:
        mesh["castShadows"] = False
    return obj(name, [mesh], position=list(position), scale=list(scale), rotation=list(rotation))


def backdrop():
    """The set behind the menus: the prison's yard at dusk, its wall and watch tower, the city's
    towers beyond, under an evening sky."""
    wall = [0.78, 0.74, 0.72, 1.0]
    steel = [0.40, 0.43, 0.48, 1.0]
    parts = [
        deco("Wall", "Box", wall, [0, 2.5, 9], [40, 5, 0.8], texture="brick", tile=1.6),
        deco("WallTop", "Box", [0.3, 0.3, 0.34, 1.0], [0, 5.1, 9], [40, 0.25, 1.0]),
        deco("Tower", "Cylinder", wall, [-6.5, 4, 7.5], [1.6, 4, 1.6], texture="concrete", tile=2),
        deco("TowerCabin", "Box", wall, [-6.5, 8.8, 7.5], [2.8, 1.8, 2.8], texture="brick", tile=1.5),
        deco("TowerRoof", "Box", [0.3, 0.18, 0.14, 1.0], [-6.5, 9.9, 7.5], [3.4, 0.3, 3.4]),
        deco("TowerWindow", "Box", [1.0, 0.85, 0.5, 1.0], [-6.5, 9.0, 6.08], [2.0, 0.7, 0.05], shadows=False),
        deco("Gate", "Box", [0.22, 0.24, 0.28, 1.0], [6, 2.2, 8.55], [4, 4.4, 0.2], texture="metal", tile=1),
        deco("Lamp", "Sphere", [1.0, 0.9, 0.6, 1.0], [6, 5.0, 8.4], [0.5, 0.5, 0.5], shadows=False),
    ]
    for k in range(10):
        parts.append(deco(f"GateBar{k}", "Cylinder", steel, [4.2 + 0.4 * k, 2.2, 8.4], [0.07, 2.2, 0.07]))
    for k, (x, h, z) in enumerate(((-22, 26, 40), (-12, 18, 46), (-2, 30, 52), (9, 22, 44), (20, 34, 50),
                                   (30, 20, 42))):
        parts.append(deco(f"Skyline{k}", "Box", [0.55, 0.6, 0.78, 1.0], [x, h / 2, z], [8, h, 8], texture="facade",
                          tile=6, shadows=False))
    for k, x in enumerate((-10, -3, 3, 10)):
        parts.append(deco(f"Crate{k}", "Box", [0.8, 0.62, 0.42, 1.0], [x, 0.45, 6.5 + (k % 2)], [0.9, 0.9, 0.9],
                          (0, 15 * k, 0), texture="wood", tile=0.9))
    dusk = {"type": "Environment", "sunDirection": [-0.55, -0.35, 0.75], "sunColor": [1.0, 0.62, 0.42, 1.0],
            "skyColor": [0.12, 0.14, 0.34, 1], "horizonColor": [0.92, 0.52, 0.40, 1],
            "groundColor": [0.26, 0.22, 0.30, 1], "ambient": 0.65, "fogStart": 0.3, "shadowDistance": 24}
    return obj("Backdrop", [dusk], parts)


def floor():
    return obj("Floor", [{"type": "MeshRenderer", "shape": "Plane", "materials": [[0.62, 0.62, 0.64, 1.0]],
                          "castShadows": False, "texture": "concrete", "textureSize": 3}], scale=[20, 1, 20])


def stage(name, position, color, radius=1.6):
    return obj(name, [{"type": "MeshRenderer", "shape": "Cylinder", "materials": [color], "castShadows": False}],
               position=list(position), scale=[radius * 2, 0.1, radius * 2])


def character(name, position, model, active=True, rotation=(0, 180, 0)):
    """A hero on a stage: one skinned body (assets/models, written by tools/make_characters.py) posed by
    the animator of the object it stands on."""
    body = obj("Body", [{"type": "SkinnedMeshRenderer", "model": model, "rig": "rig_human"}])
    return obj(name, [{"type": "Animator", "controller": "player_locomotion"}], [body], active,
               position=list(position), rotation=list(rotation))


# The heroes on offer: suit and trim colours, and the power picture text of the free four.
HEROES = [
    ("Blaze", [0.78, 0.16, 0.14, 1.0], [0.98, 0.74, 0.18, 1.0], "Flame fists", "Combos that burn through guards"),
    ("Volt", [0.14, 0.34, 0.80, 1.0], [0.70, 0.88, 1.00, 1.0], "Storm flight", "Flies longer on one stamina bar"),
    ("Titan", [0.18, 0.52, 0.26, 1.0], [0.12, 0.14, 0.12, 1.0], "Giant form", "Turns into the heaviest robot"),
    ("Shade", [0.26, 0.20, 0.38, 1.0], [0.66, 0.40, 0.92, 1.0], "Shadow kick", "Kicks that knock a crowd down"),
]
SHOP = [
    ("Rookie", [0.55, 0.58, 0.64, 1.0], [0.25, 0.28, 0.34, 1.0], 0),
    ("Striker", [0.90, 0.42, 0.10, 1.0], [0.20, 0.20, 0.22, 1.0], 500),
    ("Frost", [0.62, 0.86, 0.96, 1.0], [0.16, 0.30, 0.60, 1.0], 1200),
    ("Inferno", [0.60, 0.06, 0.08, 1.0], [1.00, 0.52, 0.08, 1.0], 2500),
    ("Goliath", [0.84, 0.70, 0.20, 1.0], [0.30, 0.16, 0.06, 1.0], 5000),
]


# Their bodies, in the same orders.
HERO_MODELS = ["hero_blaze", "hero_volt", "hero_titan", "hero_shade"]
SHOP_MODELS = ["hero_rookie", "hero_striker", "hero_frost", "hero_inferno", "hero_goliath"]


def dialog(name, title, message, yes, no, active=False):
    """A modal box: a dimmer over the whole canvas (it also swallows clicks below) and a centred card."""
    return obj(name, [ui("Image", "Stretch", color=DIM)], [
        panel("Box", "Center", 0, 0, 560, 300, PANEL, [
            panel("Header", "Top", 0, 0, 560, 70, PANEL_EDGE, [label(title, HEADING, WHITE)]),
            label(message, BODY, SOFT, name="Message", anchor="Center", y=-10, w=500, h=80),
            yes,
            no,
        ]),
    ], active)


def privacy_text():
    # The build's settings hold the one privacy text, so the menu shows what the store listing says.
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "settings.json")
    with open(path) as f:
        return json.load(f)["privacyText"]


def main_menu():
    menu = "MainMenu"
    canvas = obj("Canvas", children=[
        # The left column holds the menu; the hero stands on the right half.
        panel("Side", "Left", 0, 0, 460, 720, [0.08, 0.10, 0.18, 0.78], [
            label("ZORVEL", TITLE, ACCENT, name="Title", anchor="Top", y=BANNER_ROOM + 6, w=420, h=76),
            label("Break out of the prison", SMALL, SOFT, name="Subtitle", anchor="Top", y=BANNER_ROOM + 82, w=420,
                  h=30),
        ]),
        button("Play", menu, "Play", "PLAY", "TopLeft", 70, 230, 320, 76, ACCENT, HEADING),
        button("Continue", menu, "Continue", "CONTINUE", "TopLeft", 70, 322, 320, 60, TEAL),
        button("Feedback", menu, "FeedBack", "RATE US", "TopLeft", 70, 398, 320, 60, TEAL),
        button("MoreGames", menu, "moreapps", "MORE GAMES", "TopLeft", 70, 474, 320, 60, MUTED),
        button("ExitBt", menu, "Exit", "EXIT", "TopLeft", 70, 550, 320, 60, DANGER),
        button("PrivacyBt", menu, "OnPrivacyButtonClicked", "Privacy policy", "BottomLeft", 20, -16, 200, 40, MUTED,
               SMALL),
        # Filled and shown by the native ad slot once an ad has arrived.
        obj("NativeAd", [{"type": "Admob", "idBanner": "ca-app-pub-0000000000000000/0000000001",
                          "adNativePanel": "Canvas/NativeAd/Panel", "adIcon": "Canvas/NativeAd/Panel/Icon",
                          "adChoices": "Canvas/NativeAd/Panel/Choices",
                          "adHeadline": "Canvas/NativeAd/Panel/Headline",
                          "adCallToAction": "Canvas/NativeAd/Panel/ActionBox/Action",
                          "adAdvertiser": "Canvas/NativeAd/Panel/Advertiser"}], [
            panel("Panel", "BottomRight", -20, -20, 360, 120, PANEL, [
                obj("Icon", [ui("RawImage", "Left", 12, 0, 96, 96, WHITE)]),
                obj("Choices", [ui("RawImage", "TopRight", -6, 6, 24, 24, WHITE)]),
                label("", SMALL, WHITE, name="Headline", align="left", anchor="TopLeft", x=120, y=12, w=200, h=30),
                label("", 18, SOFT, name="Advertiser", align="left", anchor="TopLeft", x=120, y=46, w=200, h=24),
                panel("ActionBox", "BottomRight", -12, -12, 120, 36, ACCENT,
                      [label("", SMALL, WHITE, name="Action")]),
                label("Ad", 16, GOLD, name="AdMark", align="left", anchor="BottomLeft", x=120, y=-14, w=40, h=20),
            ], active=False),
        ]),
        panel("PrivacyView", "Center", 0, 0, 760, 520, PANEL, [
            panel("Header", "Top", 0, 0, 760, 70, PANEL_EDGE, [label("Privacy policy", HEADING)]),
            label(privacy_text(), SMALL, SOFT, name="Body", align="left", anchor="Top", y=100, w=700, h=380),
        ], active=False),
        button("PrivacyClose", menu, "OnExitButtonClicked", "X", "Center", 350, -230, 56, 56, DANGER, BODY,
               active=False),
        dialog("DialogExit", "Leaving?", "Do you really want to quit?",
               button("Yes", menu, "ButtonYes", "YES", "Bottom", -130, -30, 200, 64, DANGER),
               button("No", menu, "ButtonNo", "NO", "Bottom", 130, -30, 200, 64, OK_GREEN)),
    ])
    objects = [
        camera((0, 1.6, -6), (5, 0, 0)),
        floor(),
        backdrop(),
        stage("Stage", (2.4, 0, 0), PANEL_EDGE),
        character("Hero", (2.4, 0.05, 0), HERO_MODELS[0]),
        obj(menu, [
            {"type": "MainMenu_Script", "dialogexit": "Canvas/DialogExit", "play": "Canvas/Play",
             "feedback": "Canvas/Feedback", "exitbt": "Canvas/ExitBt", "playerobj1": "Hero", "buttonSound": "click"},
            {"type": "privacypolicy", "scrollview": "Canvas/PrivacyView", "crossbt": "Canvas/PrivacyClose",
             "privacyButton": "Canvas/PrivacyBt"},
            {"type": "AudioSource"},
        ]),
        canvas,
    ]
    return {"name": "Main_Menu", "objects": objects}


def player_selection():
    chars = "Characters"
    shop = "CoinShop"
    cards = []
    for i, (name, suit, trim, power, _) in enumerate(HEROES):
        cards.append(button(f"Card{i + 1}", chars, f"OnPlayerbtn{i + 1}", "", "BottomLeft", 40 + i * 140, -110,
                            124, 124, PANEL, children=[
                                panel("Swatch", "Top", 0, 12, 64, 64, suit, [panel("Trim", "Bottom", 0, 0, 64, 14, trim)]),
                                label(name, SMALL, WHITE, name="Name", anchor="Bottom", y=-10, w=120, h=28),
                            ]))
    # Marks made visible every frame for the characters that can be chosen.
    unlocks = [panel(f"Available{i + 1}", "BottomLeft", 40 + i * 140 + 92, -206, 28, 28, OK_GREEN,
                     [label("+", SMALL, WHITE)], active=False) for i in range(len(HEROES))]
    powers = [panel(f"Power{i + 1}", "TopLeft", 40, BANNER_ROOM + 96, 540, 96, PANEL, [
        panel("Icon", "Left", 12, 0, 72, 72, trim, [label("*", HEADING, suit)]),
        label(power, BODY, GOLD, name="Name", align="left", anchor="TopLeft", x=100, y=14, w=420, h=34),
        label(text, SMALL, SOFT, name="Text", align="left", anchor="TopLeft", x=100, y=52, w=420, h=30),
    ], active=False) for i, (_, suit, trim, power, text) in enumerate(HEROES)]

    # The shop's panel has no fill of its own: the shop's hero stands in its middle, between the arrows.
    shop_panel = panel("Panel", "TopRight", -30, BANNER_ROOM + 96, 420, 456, [0, 0, 0, 0], [
        panel("Header", "Top", 0, 0, 420, 56, PANEL_EDGE, [label("HERO SHOP", HEADING)]),
        panel("CoinBox", "Top", 0, 64, 240, 42, PANEL, [
            label("", BODY, GOLD, name="Coins"),
        ]),
        button("Left", shop, "Left_Pressed", "<", "Left", 16, 0, 64, 96, MUTED, HEADING),
        button("Right", shop, "Right_Pressed", ">", "Right", -16, 0, 64, 96, MUTED, HEADING),
        panel("Lock", "Top", -90, 340, 150, 44, LOCKED, [label("LOCKED", SMALL, SOFT)]),
        label("", HEADING, GOLD, name="Price", anchor="Top", x=90, y=340, w=150, h=44),
        # Buy and next share one place: the shop shows one of them, by ownership.
        button("Buy", shop, "onBuyButtonPressed", "BUY", "Top", 0, 394, 260, 60, ACCENT),
        button("Next", shop, "OnNext", "PLAY", "Top", 0, 394, 260, 60, OK_GREEN, active=False),
    ])
    shop_sure = dialog("AreYouSure", "Buy this hero?", "The price comes off your coins.",
                       button("Yes", shop, "onYesButtonPressed", "BUY", "Bottom", -130, -30, 200, 64, OK_GREEN),
                       button("No", shop, "onNoButtonPressed", "CANCEL", "Bottom", 130, -30, 200, 64, DANGER))
    shop_poor = panel("NotEnoughCoins", "Center", 0, 240, 520, 80, DANGER,
                      [label("Not enough coins!", HEADING, WHITE)], active=False)

    canvas = obj("Canvas", children=[
        panel("TopBar", "Top", 0, BANNER_ROOM, FULL_WIDTH, 80, PANEL, [
            label("CHOOSE YOUR HERO", HEADING, WHITE, name="Title", anchor="Center", w=600, h=60),
        ]),
        button("Back", chars, "ButtonBack", "BACK", "TopLeft", 20, BANNER_ROOM + 12, 150, 56, MUTED),
        *powers,
        button("Previous", chars, "ShowPrevious", "<", "Left", 40, 0, 64, 96, MUTED, HEADING),
        button("NextHero", chars, "ShowNext", ">", "Left", 620, 0, 64, 96, MUTED, HEADING),
        *cards,
        *unlocks,
        button("Next", chars, "ButtonNexLevel", "NEXT", "Bottom", 0, -24, 240, 72, ACCENT, HEADING),
        obj("ShopUi", children=[shop_panel, shop_sure, shop_poor]),
    ])

    # The free heroes stand on the left stage, the shop's on the right one; the components show one each.
    free_models = [character(f"Hero{i + 1}", (0, 0.05, 0), HERO_MODELS[i], active=False) for i in range(len(HEROES))]
    shop_models = [character(f"ShopHero{i + 1}", (0, 0.05, 0), SHOP_MODELS[i], active=False) for i in range(len(SHOP))]
    objects = [
        camera((0, 1.6, -6), (5, 0, 0)),
        floor(),
        backdrop(),
        obj("HeroSpot", children=[stage("Stage", (0, 0, 0), PANEL_EDGE), *free_models], position=[-2.6, 0, 0]),
        obj("ShopSpot", children=[stage("Stage", (0, 0, 0), GOLD, 1.3), *shop_models], position=[3.4, 0, 0.5]),
        obj(chars, [
            {"type": "Players_Selection", "buttonSound": "click",
             "GOList": [f"HeroSpot/Hero{i + 1}" for i in range(len(HEROES))],
             "playerunlock": [f"Canvas/Available{i + 1}" for i in range(len(HEROES))],
             "nextbtn": "Canvas/Next", "Selectbtn": "Canvas/Card1",
             "powerimg": [f"Canvas/Power{i + 1}" for i in range(len(HEROES))], "GOLocationSpot": "HeroSpot"},
            {"type": "AudioSource"},
        ]),
        obj(shop, [
            {"type": "Player_Selection",
             "Players": [f"ShopSpot/ShopHero{i + 1}" for i in range(len(SHOP))],
             "Players_Price": [price for (_, _, _, price) in SHOP],
             "Player_Selection_Panel": "Canvas/ShopUi/Panel", "Player_Price_Text": "Canvas/ShopUi/Panel/Price",
             "Total_Currency": "Canvas/ShopUi/Panel/CoinBox/Coins", "LockButton": "Canvas/ShopUi/Panel/Lock",
             "buy_Button": "Canvas/ShopUi/Panel/Buy", "NextButton": "Canvas/ShopUi/Panel/Next",
             "Are_You_Sure": "Canvas/ShopUi/AreYouSure", "NoEnoughMoney": "Canvas/ShopUi/NotEnoughCoins"},
        ]),
        canvas,
    ]
    return {"name": "Player_Selection", "objects": objects}


def level_selection():
    levels = "LevelSelect"
    buttons = []
    columns, width, height, gap = 6, 160, 160, 28
    # Centred on the screen whatever its width: x from the middle of the screen.
    left = -(columns * width + (columns - 1) * gap) // 2 + width // 2
    for i in range(12):
        row, col = divmod(i, columns)
        buttons.append(button(f"Level{i + 1}", levels, f"OnBtnLevel{i + 1}", "", "Top",
                              left + col * (width + gap), BANNER_ROOM + 152 + row * (height + gap + 12), width,
                              height, TEAL,
                              interactable=False, children=[
                                  # The lock mark must stay the first child: unlocking hides the first child.
                                  obj("Lock", [ui("Image", "Stretch", color=LOCKED, sprite="ui_panel", slice=16)],
                                      children=[
                                      label("LOCKED", SMALL, SOFT, anchor="Bottom", y=-44, w=width, h=26)]),
                                  label(str(i + 1), 56, WHITE, name="Number", anchor="Top", y=10, w=width, h=64),
                                  label("LEVEL", SMALL, WHITE, name="Caption", anchor="Bottom", y=-14, w=width, h=28),
                              ]))
    canvas = obj("Canvas", children=[
        # See-through, so the yard shows behind the grid.
        panel("Background", "Stretch", color=[0.04, 0.05, 0.10, 0.55]),
        panel("TopBar", "Top", 0, BANNER_ROOM, FULL_WIDTH, 80, PANEL, [
            label("SELECT LEVEL", HEADING, WHITE, name="Title", anchor="Center", w=600, h=60),
        ]),
        button("Back", levels, "OnBtnBack", "BACK", "TopLeft", 20, BANNER_ROOM + 12, 150, 56, MUTED),
        label("Break out of the prison, one block at a time", SMALL, SOFT, name="Hint", anchor="Top",
              y=BANNER_ROOM + 90, w=900, h=34),
        obj("Grid", children=buttons),
        obj("Loading", [ui("Image", "Stretch", color=NIGHT)], [
            label("LOADING...", TITLE, ACCENT, name="Label", anchor="Center", y=-20, w=800, h=90),
            label("Get ready to fight", BODY, SOFT, name="Tip", anchor="Center", y=60, w=800, h=40),
        ], active=False),
    ])
    objects = [
        camera((0, 1.6, -6), (5, 0, 0)),
        floor(),
        backdrop(),
        obj(levels, [
            {"type": "Levels_Selection", "loading": "Canvas/Loading", "buttonSound": "click",
             "levelsContent": [f"Canvas/Grid/Level{i + 1}" for i in range(12)]},
            {"type": "AudioSource"},
        ]),
        canvas,
    ]
    return {"name": "Level_Selection", "objects": objects}


def startup():
    """The first scene: the ad controller, which loads the main menu three seconds after it is made,
    and the splash that fills those seconds from the first frame: the logo over a dusk skyline and a
    turning loading ring."""
    ads = obj("AdsManager", [
        {"type": "AdsScript", "isTest": False, "GameTest": False, "vexlo": "AdsManager",
         "MainBannerId": "ca-app-pub-0000000000000000/0000000001",
         "MainNativeId": "ca-app-pub-0000000000000000/0000000002",
         "MainInterstitialID": "ca-app-pub-0000000000000000/0000000003",
         "FbMainLeftBannerId": "0000000000000000_0000000000000001",
         "FbMainRightBannerId": "0000000000000000_0000000000000002",
         "FbMainLeftLargeBannerId": "0000000000000000_0000000000000003",
         "FbMainRightLargeBannerId": "0000000000000000_0000000000000004",
         "FbMainInterstitialID": "0000000000000000_0000000000000005",
         "FbMainRewardedId": "0000000000000000_0000000000000006",
         "VexloId": "0000001"},
        {"type": "VexloAdLoad", "ads": "AdsManager"}])
    splash = obj("Splash", [ui("RawImage", "Stretch", color=WHITE, texture="splash_bg")], [
        obj("Logo", [ui("Image", "Center", 0, -70, 800, 280, WHITE, sprite="logo")]),
        obj("Spinner", [ui("Image", "Center", 0, 170, 72, 72, ACCENT, sprite="spinner", spin=320)]),
    ])
    return {"name": "Startup", "objects": [ads, obj("Canvas", children=[splash])]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
    for scene in (startup(), main_menu(), player_selection(), level_selection()):
        path = os.path.join(root, scene["name"] + ".json")
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
        print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
