#!/usr/bin/env python3
"""Writes the gameplay scene assets/scenes/Game_Play.json: the prison, the city and all twelve levels.

Every level lives in the one scene; the level controllers read the level index on their first frame
and wake that level's group, spawn point and objective chain. The per-level tables below are what a
designer edits; the helpers turn them into objects. Run it from the repository root after changing a
level: python3 tools/make_gameplay.py
"""

import json
import os
import sys

from make_menus import SHOP, SHOP_MODELS
from scene_kit import obj, ui

# One palette for the whole level set (rgba 0..1).
NIGHT = [0.06, 0.08, 0.14, 1.0]
PANEL = [0.11, 0.14, 0.24, 0.92]
ACCENT = [0.98, 0.55, 0.12, 1.0]
TEAL = [0.15, 0.62, 0.72, 1.0]
MUTED = [0.30, 0.34, 0.46, 1.0]
DANGER = [0.82, 0.24, 0.24, 1.0]
OK_GREEN = [0.22, 0.68, 0.36, 1.0]
GOLD = [1.00, 0.80, 0.22, 1.0]
WHITE = [0.96, 0.96, 0.98, 1.0]
DIM = [0.0, 0.0, 0.0, 0.65]
CONCRETE = [0.52, 0.52, 0.50, 1.0]
YARD = [0.40, 0.42, 0.36, 1.0]
BARS = [0.25, 0.27, 0.30, 1.0]
ASPHALT = [0.16, 0.16, 0.18, 1.0]
POLICE = [0.12, 0.20, 0.48, 1.0]
SKIN = [0.93, 0.76, 0.62, 1.0]

BODY = 28
SMALL = 22

LEVELS = 12
PRISON = range(0, 10)
CITY = (10, 11)
CITY_X = 200.0  # the city stands apart from the prison so the two never meet on screen

# Prison levels: the cell the player wakes in (its x on the cell row) and the chain of objectives.
# A checkpoint objective is (type, checkpoint name, metres ahead of the spawn along the corridor, +z);
# consecutive checkpoints lie at least 6 m apart, so the next one has lit up (one second into the
# fade) before a running hero reaches it. ("Kill", None, None) is the fight with the level's guards,
# who come out when that objective begins; ("Secure", "Duel", None) is an objective with no
# checkpoint that only wakes the first gangster, so the duels are the way to win.
KILL = ("Kill", None, None)
PRISON_LEVELS = {
    # The first level is the staged fall: its one objective is the rescue, won at the ambulance.
    0: {"cell": -12, "chain": [("Rescue", "Fall", None)]},
    1: {"cell": -8, "chain": [("Secure", "Duel", None)]},
    2: {"cell": -4, "chain": [("Rescue", "Stretcher", 4), ("Secure", "OfficeKey", 10), ("Secure", "MainGate", 16)]},
    # The guards come out at the yard gate, once the hero is his own again after the rescue scene.
    3: {"cell": 0, "chain": [("Rescue", "Ambulance", 5), ("Secure", "YardGate", 11), KILL, ("Secure", "OfficeKey", 17),
                             ("Secure", "MainGate", 23)]},
    4: {"cell": 4, "chain": [("Secure", "YardGate", 4), KILL, ("Secure", "OfficeKey", 11), ("Secure", "MainGate", 18)]},
    5: {"cell": 8, "chain": [("Secure", "YardGate", 5), KILL, ("Secure", "OfficeKey", 12), ("Secure", "MainGate", 18)]},
    6: {"cell": 12, "chain": [("Secure", "Watchtower", 4), KILL, ("Secure", "OfficeKey", 10), ("Secure", "MainGate", 17)]},
    7: {"cell": -10, "chain": [("Secure", "YardGate", 5), KILL, ("Secure", "OfficeKey", 12), ("Secure", "MainGate", 19)]},
    8: {"cell": -2, "chain": [("Secure", "CellDoor", 4), KILL, ("Secure", "OfficeKey", 10), ("Secure", "MainGate", 16)]},
    9: {"cell": 6, "chain": [("Secure", "CellDoor", 4), KILL, ("Secure", "OfficeKey", 11), ("Secure", "MainGate", 17)]},
}
# City levels: the same idea on the avenue, with traffic and trees along the way and a wave of
# zombies to put down at the crossroads.
# "A Huge Wave of Zombies and Aliens": the zombies at the crossroads, then the aliens further on.
KILL2 = ("Kill", "Aliens", None)
CITY_LEVELS = {
    10: {"lane": -4, "chain": [("Secure", "Crossroads", 6), KILL, ("Secure", "Plaza", 14), KILL2,
                               ("Secure", "Bridge", 26)]},
    11: {"lane": 4, "chain": [("Secure", "Crossroads", 6), KILL, ("Secure", "Depot", 15), KILL2,
                              ("Secure", "Bridge", 27)]},
}
# The policemen of each prison level with a fight, as many as its mission text names (the armed
# guard of the watch tower and, on the last two, the sentry at the main gate make up the number):
# the guards wait out of sight beside the corridor, in rows ahead of the cell, and rush the hero
# when the fight begins. The level is won once its kill quota has fallen (Game_Controller counts
# every fallen policeman), or by its chain.
GUARD_COUNT = {3: 10, 4: 6, 5: 10, 6: 7, 7: 6, 8: 2, 9: 3}
GUARD_COLUMNS = [-3, 3, -5, 5]
GUARDS = {i: [(GUARD_COLUMNS[k % 4], 10 + 3 * (k // 4)) for k in range(n)] for i, n in GUARD_COUNT.items()}
# Level 7 is the one to take "one by one": its guards walk their rounds of the yard, spread out
# west of the corridor, and only come for the hero once he is within 9 m of one.
PATROL_LEVELS = {6: 9.0}
GUARDS[6] = [(-8, 13), (-2, 16), (-10, 19), (-4, 22), (-9, 25), (-1, 28), (-6, 31)]
# The sentries who keep the main gate of levels 9 and 10 with their rifles (EnemyShoot): they stand
# fast and fire at the hero from 20 m; they join the fight when it begins.
SENTRIES = {8: (3, 0, 9), 9: (-3, 0, 9)}
# Zombies of the city levels: seven at the crossroads, eight aliens by the plaza or the depot
# (x offset from the lane, z ahead of the spawn), fifteen in all.
ZOMBIES = {i: [(dx, 10 + k) for k, dx in enumerate([-2, 2, 0, -3, 3, -1, 1])] for i in CITY}
ALIENS = {i: [(dx, 19 + k // 2) for k, dx in enumerate([-2, 2, -1, 1, -3, 3, 0, 2])] for i in CITY}
# The gangsters of the duels, one scene root each (a strike reaches the root of what it meets), shown
# one at a time by the duel mission of the first three levels: the yard by the cell row's west end.
GANGSTERS = [(-9, 0, -8), (-11, 0, -5), (-9, 0, -2)]
DUEL_LEVELS = (0, 1, 2)
# Fighters' balance: a hand blow takes 10 and a kick 15; one relay passes one blow per 1.5 s.
GUARD_HP = 30
ZOMBIE_HP = 30
SPAWN_Z = -14.0
# m, the top of the sky the hero may fly in, and the fences around each part of the world that
# keep him over it (invisible, as tall as the sky).
SKY = 14.0
# The armed guard of each later prison level keeps the watch tower, out of reach of the cells: he
# chases the hero once he comes within his follow distance (25 m), on the way to the main gate, and
# fires every two seconds once close. A world position, the same for every level.
SHOOTERS = {i: (22, 0, 10) for i in range(3, 10)}


def label(text, size=BODY, color=WHITE, name="Label", align="center", anchor="Stretch", x=0, y=0, w=100, h=100,
          active=True, backing=None):
    fields = {"text": text, "fontSize": size, "alignment": align}
    if backing:
        fields["backing"] = backing
    return obj(name, [ui("Text", anchor, x, y, w, h, color, **fields)], active=active)


def bindings(calls):
    out = []
    for call in calls:
        c = {"target": call[0], "operation": call[1]}
        if len(call) > 2:
            c["argument"] = call[2]
        out.append(c)
    return out


def button(name, calls, text, anchor, x, y, w, h, color, active=True, children=None, down=(), up=(), key=None,
           size=SMALL, icon=None):
    """An on-screen button: `calls` run on a click, `down` when a finger goes down on it and `up` when
    it lets go (the holds: fly, sprint, run, aim); `key` presses it from the keyboard. With an icon it
    is a round, see-through face with the icon over its word."""
    kids = list(children or [])
    comps = []
    if icon:
        alpha = min(color[3] if len(color) > 3 else 1.0, 0.62)
        comps.append(ui("Image", anchor, x, y, w, h, [color[0], color[1], color[2], alpha], sprite="ui_round"))
        kids.append(obj("Icon", [ui("Image", "Center", 0, -0.08 * h if text else 0, 0.5 * w, 0.5 * h, WHITE,
                                    sprite=icon)]))
        if text:
            kids.append(label(text, 15, WHITE, anchor="Bottom", y=-0.1 * h, w=w, h=22))
    elif text:
        kids.append(label(text, size))
    fields = {"onClick": bindings(calls)}
    if down:
        fields["onPointerDown"] = bindings(down)
    if up:
        fields["onPointerUp"] = bindings(up)
    if key:
        fields["key"] = key
    return obj(name, comps + [ui("Button", anchor, x, y, w, h, color, **fields)], kids, active)


def card(name, w, h, y=0, color=PANEL):
    """The rounded card a dialog's contents sit on."""
    return obj(name, [ui("Image", "Center", 0, y, w, h, color, sprite="ui_panel", slice=28)])


def panel(name, anchor="Center", x=0, y=0, w=100, h=100, color=PANEL, children=None, active=True):
    return obj(name, [ui("Image", anchor, x, y, w, h, color)], children, active)


def shape(name, kind, color, position, scale, rotation=(0, 0, 0), collider=True, active=True, texture=None,
          tile=2.0, shadows=True, **extra):
    mesh = {"type": "MeshRenderer", "shape": kind, "materials": [color]}
    if texture:
        mesh.update(texture=texture, textureSize=tile)
    if not shadows:
        mesh["castShadows"] = False
    comps = [mesh]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, comps, active=active, position=list(position), scale=list(scale), rotation=list(rotation),
               **extra)


def body(model, rig="rig_human", name="Body", active=True, **fields):
    """A character's one skinned body (assets/models, written by tools/make_characters.py), posed by
    the animator of the object it sits on."""
    return obj(name, [{"type": "SkinnedMeshRenderer", "model": model, "rig": rig, **fields}], active=active)


# The four heroes of the selection screen, in its order ("SelectedHorse").
HERO_MODELS = ["hero_blaze", "hero_volt", "hero_titan", "hero_shade"]


def hero_bodies(path):
    """The chosen hero's body: all four are there, and the level shows the one picked."""
    return obj("Looks", [{"type": "HeroLook", "looks": [f"{path}/Looks/Hero{i}" for i in range(len(HERO_MODELS))]}],
               [body(m, name=f"Hero{i}", active=i == 0) for i, m in enumerate(HERO_MODELS)])


def follow(bone, offset=(0, 0, 0), body_path=None, rotate=False):
    """Keeps a hit volume or marker on a bone of the body, so it sweeps with the limb. A volume keeps
    its body's facing unless `rotate`: what a blow knocks over or kicks away flies along the striker's
    forward, the way the fighter faces."""
    c = {"type": "BoneFollower", "bone": bone, "offset": list(offset), "followRotation": rotate}
    if body_path:
        c["body"] = body_path
    return c


# ---------------------------------------------------------------------------------------------------
# The world: prison compound and city avenue. Always present; the levels only add people and goals.

def deco(name, kind, color, position, scale, rotation=(0, 0, 0), texture=None, tile=2.0, shadows=True,
         active=True):
    """A shape that is only seen: no collider, so dressing the set never changes how it plays."""
    return shape(name, kind, color, position, scale, rotation, collider=False, texture=texture, tile=tile,
                 shadows=shadows, active=active)


def under(parent_scale, name, kind, color, position, scale, rotation=(0, 0, 0), **extra):
    """A decoration inside a scaled object, given in metres: its place and size are divided by the
    parent's scale, so a tree's crown keeps its size whatever the trunk's."""
    pos = [p / s for p, s in zip(position, parent_scale)]
    size = [c / s for c, s in zip(scale, parent_scale)]
    return deco(name, kind, color, pos, size, rotation, **extra)


# The light of each group of levels: the prison by day, the burning building, the city at dusk.
# (sun direction, sun colour and strength, zenith, horizon and fog, ground light, ambient, fog start)
MOODS = {
    "day": ([0.45, -0.8, 0.35], [1.0, 0.95, 0.86, 1.05], [0.30, 0.52, 0.86, 1], [0.80, 0.87, 0.95, 1],
            [0.46, 0.42, 0.36, 1], 0.62, 0.35),
    "burning": ([0.75, -0.38, 0.25], [1.0, 0.62, 0.36, 1.0], [0.22, 0.16, 0.18, 1], [0.70, 0.40, 0.24, 1],
                [0.32, 0.22, 0.16, 1], 0.55, 0.12),
    "dusk": ([-0.62, -0.32, 0.5], [1.0, 0.58, 0.36, 0.95], [0.14, 0.18, 0.40, 1], [0.96, 0.58, 0.42, 1],
             [0.26, 0.22, 0.30, 1], 0.6, 0.18),
}


def mood(name, key):
    sun, sun_color, sky, horizon, ground, ambient, fog = MOODS[key]
    return obj(name, [{"type": "Environment", "sunDirection": sun, "sunColor": sun_color, "skyColor": sky,
                       "horizonColor": horizon, "groundColor": ground, "ambient": ambient, "fogStart": fog,
                       "shadowDistance": 40}])


WHITEWASH = [0.92, 0.90, 0.86, 1.0]
STEEL = [0.42, 0.45, 0.50, 1.0]
WOOD = [0.85, 0.75, 0.62, 1.0]


def cell_row():
    """The cells along the back wall: a divider between each pair of spawn columns, a rail above and
    below the fronts, bars across each front but for the open door at its middle."""
    parts = []
    z_front = SPAWN_Z + 1.5
    for k, x in enumerate(range(-13, 14, 2)):
        parts.append(deco(f"CellWall{k}", "Box", WHITEWASH, [x, 1.5, SPAWN_Z - 1.0], [0.16, 3, 5.0],
                          texture="brick", tile=1.5))
    parts.append(deco("CellRailTop", "Box", STEEL, [0, 2.95, z_front], [26, 0.12, 0.12], texture="metal"))
    parts.append(deco("CellRailLow", "Box", STEEL, [0, 0.05, z_front], [26, 0.08, 0.12], texture="metal"))
    parts.append(deco("CellCeiling", "Box", WHITEWASH, [0, 3.05, SPAWN_Z - 1.0], [26.4, 0.1, 5.1],
                      texture="concrete", tile=3))
    for c, x in enumerate(range(-12, 13, 2)):
        for j, dx in enumerate((-0.8, -0.55, 0.55, 0.8)):
            parts.append(deco(f"CellBar{c}_{j}", "Cylinder", STEEL, [x + dx, 1.5, z_front], [0.05, 1.5, 0.05],
                              texture="metal", tile=1))
        # The door stands open, swung back against the cell's wall.
        parts.append(deco(f"CellDoor{c}", "Box", [0.30, 0.32, 0.36, 1.0], [x - 0.35, 1.5, z_front - 0.45],
                          [0.04, 2.9, 0.9], texture="metal", tile=1))
        # A bunk in each cell.
        parts.append(deco(f"Bunk{c}", "Box", [0.55, 0.60, 0.68, 1.0], [x + 0.45, 0.45, SPAWN_Z - 2.6],
                          [0.9, 0.12, 1.9]))
    return parts


def watch_tower():
    x, z = 20, 8
    parts = [deco("TowerCabin", "Box", WHITEWASH, [x, 9, z], [3.2, 2, 3.2], texture="brick", tile=1.5),
             deco("TowerRoof", "Box", [0.30, 0.18, 0.14, 1.0], [x, 10.2, z], [3.8, 0.35, 3.8]),
             deco("TowerBalcony", "Box", STEEL, [x, 8.0, z], [4.0, 0.15, 4.0], texture="metal")]
    for k, (dx, dz) in enumerate(((1.6, 0), (-1.6, 0), (0, 1.6), (0, -1.6))):
        parts.append(deco(f"TowerWindow{k}", "Box", [0.10, 0.14, 0.20, 1.0], [x + dx, 9.2, z + dz],
                          [0.06 if dx else 1.8, 0.8, 1.8 if dx else 0.06], shadows=False))
    parts.append(deco("TowerLamp", "Sphere", [1.0, 0.95, 0.75, 1.0], [x - 1.2, 10.6, z - 1.2], [0.4, 0.4, 0.4],
                      shadows=False))
    for k, dz in enumerate((-18, -6, 6, 18)):
        parts.append(deco(f"WireL{k}", "Cylinder", STEEL, [-28, 5.4, dz], [0.08, 0.4, 0.08]))
        parts.append(deco(f"WireR{k}", "Cylinder", STEEL, [28, 5.4, dz], [0.08, 0.4, 0.08]))
    return parts


def main_gate():
    parts = [deco("GatePillarL", "Box", WHITEWASH, [-2.2, 3.2, 12], [1.2, 6.4, 1.2], texture="brick", tile=1.5),
             deco("GatePillarR", "Box", WHITEWASH, [2.2, 3.2, 12], [1.2, 6.4, 1.2], texture="brick", tile=1.5),
             deco("GateLintel", "Box", STEEL, [0, 6.1, 11.55], [3.4, 0.3, 0.2], texture="metal")]
    for k in range(9):
        parts.append(deco(f"GateBar{k}", "Cylinder", STEEL, [-1.4 + 0.35 * k, 3, 11.5], [0.08, 3, 0.08],
                          texture="metal", tile=1))
    for k, y in enumerate((1.0, 3.0, 5.0)):
        parts.append(deco(f"GateRail{k}", "Box", STEEL, [0, y, 11.5], [3.2, 0.14, 0.1], texture="metal"))
    return parts


def office():
    # The guards' office by the west wall: the desk the office key lies on, a chair, a filing cabinet
    # and a lamp.
    parts = [deco("DeskTop", "Box", WOOD, [-17, 1.02, -3], [2.2, 0.06, 1.1], texture="wood", tile=1)]
    for k, (dx, dz) in enumerate(((-0.95, -0.45), (0.95, -0.45), (-0.95, 0.45), (0.95, 0.45))):
        parts.append(deco(f"DeskLeg{k}", "Box", [0.3, 0.2, 0.12, 1.0], [-17 + dx, 0.5, -3 + dz], [0.08, 1.0, 0.08]))
    parts += [
        deco("Chair", "Box", [0.2, 0.22, 0.28, 1.0], [-17, 0.5, -1.9], [0.6, 0.08, 0.6]),
        deco("ChairBack", "Box", [0.2, 0.22, 0.28, 1.0], [-17, 0.9, -1.62], [0.6, 0.8, 0.06]),
        deco("Cabinet", "Box", STEEL, [-19.2, 0.8, -6], [0.8, 1.6, 0.6], texture="metal", tile=1),
        deco("Lamp", "Cylinder", [0.9, 0.8, 0.3, 1.0], [-16.4, 1.25, -3.2], [0.1, 0.2, 0.1]),
        deco("Papers", "Box", [0.95, 0.95, 0.9, 1.0], [-17.4, 1.06, -3.1], [0.4, 0.02, 0.3], shadows=False),
        # The office key waits on the desk.
        deco("KeyRing", "Cylinder", GOLD, [-17.0, 1.08, -3.0], [0.16, 0.02, 0.16]),
        deco("KeyShaft", "Box", GOLD, [-16.8, 1.08, -3.0], [0.3, 0.03, 0.05]),
        deco("KeyBit", "Box", GOLD, [-16.68, 1.08, -2.95], [0.05, 0.03, 0.1]),
        deco("OfficeRoofL", "Box", WHITEWASH, [-18.5, 4.1, -2], [4, 0.2, 10], texture="concrete", tile=3),
    ]
    return parts


def prison():
    parts = [
        obj("Floor", [{"type": "MeshRenderer", "shape": "Box", "materials": [[0.80, 0.80, 0.76, 1.0]],
                       "texture": "concrete", "textureSize": 4},
                      {"type": "BoxCollider"}], position=[0, -0.5, 0], scale=[60, 1, 60], walkable=True),
        # The cell row along the back wall, one cell per spawn column.
        # Four metres behind the spawns, so the camera that starts behind the hero stands in his cell.
        shape("CellBlock", "Box", WHITEWASH, [0, 2, SPAWN_Z - 4], [34, 4, 1], texture="brick", tile=1.5),
    ]
    for i, x in enumerate(range(-12, 13, 2)):
        parts.append(shape(f"Bars{i}", "Cylinder", STEEL, [x + 0.3, 1.5, SPAWN_Z + 1.5], [0.05, 1.5, 0.05],
                           collider=False, texture="metal", tile=1))
    parts += [
        shape("OfficeWall", "Box", WHITEWASH, [-20, 2, -2], [1, 4, 10], texture="brick", tile=1.5),
        shape("OfficeDesk", "Box", [0.45, 0.30, 0.18, 1.0], [-17, 0.5, -3], [2, 1, 1], texture="wood", tile=1),
        shape("WatchTower", "Cylinder", WHITEWASH, [20, 4, 8], [2, 4, 2], texture="concrete", tile=2),
        shape("OuterWallLeft", "Box", [0.86, 0.84, 0.80, 1.0], [-28, 2.5, 0], [1, 5, 60], texture="concrete", tile=3),
        shape("OuterWallRight", "Box", [0.86, 0.84, 0.80, 1.0], [28, 2.5, 0], [1, 5, 60], texture="concrete",
              tile=3),
        shape("GateWall", "Box", WHITEWASH, [0, 2.5, 12], [56, 5, 0.6], collider=False, texture="brick", tile=1.5),
        shape("MainGatePost", "Box", [0.26, 0.28, 0.32, 1.0], [0, 3, 12], [3, 6, 0.8], collider=False,
              texture="metal", tile=1.5),
        # The building that burns when the staged escape of the fifth level goes wrong.
        obj("Building", [{"type": "MeshRenderer", "shape": "Box", "materials": [CONCRETE, BARS], "texture": "brick",
                          "textureSize": 1.5}, {"type": "BoxCollider"}],
            [obj("Fire", [{"type": "MeshRenderer", "shape": "Sphere", "materials": [[1.0, 0.45, 0.1, 0.3]],
                           "castShadows": False}],
                 active=False, position=[0, 0.6, 0], scale=[1.1, 0.6, 1.1])],
            position=[18, 3, -8], scale=[8, 6, 6]),
        # The yard's grass by the tower and the office.
        deco("LawnEast", "Box", [0.9, 0.95, 0.85, 1.0], [20, 0.01, 0], [12, 0.02, 26], texture="grass", tile=3,
             shadows=False),
        deco("LawnWest", "Box", [0.9, 0.95, 0.85, 1.0], [-22, 0.01, 6], [10, 0.02, 10], texture="grass", tile=3,
             shadows=False),
    ]
    parts += cell_row() + watch_tower() + main_gate() + office()
    return obj("Prison", children=parts + prison_machinery())


def city():
    parts = [
        obj("Road", [{"type": "MeshRenderer", "shape": "Box", "materials": [[0.9, 0.9, 0.92, 1.0]],
                      "texture": "road", "textureSize": 8}, {"type": "BoxCollider"}],
            position=[CITY_X, -0.5, 0], scale=[40, 1, 80], walkable=True),
    ]
    for i, z in enumerate(range(-20, 30, 10)):
        parts.append(shape(f"TowerL{i}", "Box", [0.62, 0.70, 0.86, 1.0], [CITY_X - 16, 6, z], [6, 12, 6],
                           texture="facade", tile=6))
        parts.append(shape(f"TowerR{i}", "Box", [0.92, 0.78, 0.70, 1.0], [CITY_X + 16, 8, z], [6, 16, 6],
                           texture="facade", tile=6))
        # Roof edges and water tanks break the skyline.
        parts.append(deco(f"RoofL{i}", "Box", [0.25, 0.26, 0.3, 1.0], [CITY_X - 16, 12.15, z], [6.3, 0.3, 6.3]))
        parts.append(deco(f"TankR{i}", "Cylinder", [0.45, 0.36, 0.3, 1.0], [CITY_X + 17, 17, z + 1],
                          [1.4, 1.0, 1.4], texture="wood", tile=1))
    # Pavements along both sides, a kerb at their edge, and street lamps.
    for side, x in (("L", CITY_X - 11.5), ("R", CITY_X + 11.5)):
        parts.append(deco(f"Pavement{side}", "Box", [0.82, 0.8, 0.76, 1.0], [x, 0.06, 0], [7, 0.12, 80],
                          texture="tiles", tile=2, shadows=False))
        for k, z in enumerate(range(-30, 40, 12)):
            parts.append(deco(f"LampPost{side}{k}", "Cylinder", STEEL, [x + (2.9 if side == "L" else -2.9), 2.5, z],
                              [0.12, 2.5, 0.12]))
            parts.append(deco(f"Lamp{side}{k}", "Sphere", [1.0, 0.9, 0.6, 1.0],
                              [x + (2.9 if side == "L" else -2.9), 5.05, z], [0.45, 0.3, 0.45], shadows=False))
    return obj("City", children=parts)


def fences(name, x0, x1, z0, z1):
    """Four invisible walls around a rectangle of the world, as high as the sky."""
    cx, cz, w, d, t = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0, 1.0
    walls = [("West", [x0 - t / 2, cz], [t, d]), ("East", [x1 + t / 2, cz], [t, d]),
             ("South", [cx, z0 - t / 2], [w, t]), ("North", [cx, z1 + t / 2], [w, t])]
    return obj(name, children=[obj(side, [{"type": "BoxCollider"}], position=[at[0], SKY / 2, at[1]],
                                   scale=[size[0], SKY + 2, size[1]]) for side, at, size in walls])


def checkpoint(name, position, rescue=False):
    # Inactive until its objective is current: the objective chain wakes it, and it goes out when touched.
    scale = [2.4, 0.1, 2.4]
    kids = []
    if name == "OfficeKey":
        # The office key itself hovers over its spot.
        kids = [under(scale, "Ring", "Cylinder", GOLD, [0, 1.2, 0], [0.3, 0.04, 0.3], rotation=[90, 0, 0]),
                under(scale, "Shaft", "Box", GOLD, [0.35, 1.2, 0], [0.5, 0.06, 0.06]),
                under(scale, "Bit", "Box", GOLD, [0.55, 1.12, 0], [0.08, 0.14, 0.06])]
    return obj(name, [{"type": "MeshRenderer", "shape": "Cylinder", "materials": [OK_GREEN if rescue else GOLD],
                       "castShadows": False},
                      {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.0, 1.6]},
                      {"type": "CheckPoint"}], kids, active=False, position=list(position), scale=scale)


def destination(name, position, path):
    # A rescue destination on a checkpoint's spot, woken and put out with it, so the chain and the
    # rescue move on together. Its own object: each of the two puts out its own object when touched.
    return obj(name, [{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.0, 1.6]},
                      {"type": "AudioSource", "clip": "click"},
                      {"type": "DestinationPicker", "button": "click", "audio": path}],
               active=False, position=list(position), scale=[2.4, 0.1, 2.4])


# The rescue destinations of the pick-up levels: the first plays the pick-up scene, the second, at
# the main gate, carries the person out and wins.
RESCUE_DESTINATIONS = {2: ("Stretcher", "MainGate"), 3: ("Ambulance", "MainGate")}


def bar_box(color):
    # An opponent's bar sits in a container that shows for two seconds after each blow.
    return obj("BarBox", children=[
        obj("Bar", [{"type": "MeshRenderer", "shape": "Box", "materials": [color], "castShadows": False},
                    {"type": "Image", "color": color}], scale=[0.8, 0.08, 0.02])],
        active=False, position=[0, 2.4, 0])


# Every fallen opponent is counted by the level's kill quota (Game_Controller.Counter_enemy, the first
# component on GameController with that operation) the moment his death begins.
def counted(*states):
    return {"type": "StateBinding", "states": list(states),
            "onEnter": [{"target": "GameController", "operation": "Counter_enemy"}]}


def brawler(name, position, path, model, controller, hp, speed, punch_rate, active=False, follow_distance=25.0,
            extra=(), extra_children=()):
    """A hand-to-hand opponent: chases the hero on the navigation mesh once he is within 25 m, stops
    2 m short and swings. Its swing reaches from 0.6 m to 1.8 m ahead, so a hero who steps in close is
    struck as well; the hero's blows reach it through two relays (chest and head), so one well-placed
    punch can count twice."""
    fists = [obj(f"Fist{side}", [{"type": "SphereCollider", "isTrigger": True, "radius": 0.6, "enabled": False},
                                 {"type": "damageGiver", "DamageToGive": 10, "HitFx": "Templates/HitSpark"},
                                 follow(f"{hand}Hand", (0, -0.55, 0))],
                 tag="Hit", position=[dx, 1.3, 1.2]) for side, hand, dx in (("L", "Left", -0.2), ("R", "Right", 0.2))]
    relays = [obj(f"Relay{part}", [{"type": "BoxCollider", "isTrigger": True, "size": size},
                                   {"type": "HitBoxEnemy", "parentobj": path}], position=[0, y, 0])
              for part, y, size in (("Chest", 1.0, [0.9, 0.9, 0.9]), ("Head", 1.7, [0.6, 0.5, 0.6]))]
    return obj(name, [
        {"type": "NavMeshAgent", "speed": speed},
        {"type": "Animator", "controller": controller},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
        {"type": "FightingPed", "Target": "Player", "navAgent": path, "punchRate": punch_rate,
         "enemycol": [f"{path}/FistL", f"{path}/FistR"], "effect": "Templates/HitSpark",
         "groundImpactEffect": "Templates/HitSpark", "ragdoll": path, "impactPosition": f"{path}/RelayChest",
         "max_followdistance": follow_distance},
        {"type": "Health_Bar", "HP": hp, "EnemyTag": "Hit", "HealthBar": f"{path}/BarBox/Bar",
         "clips": ["punch", "kick", "hit"], "gunhitclips": ["hit"]},
        counted("Dying", "Knockout"),
        *extra,
    ], [body(model)] + fists + relays + [bar_box(DANGER)] + list(extra_children), tag="Enemy",
        position=list(position), active=active)


def guard(name, position, level, patrol=None):
    path = f"Levels/L{level}/{name}"
    if patrol is None:
        return brawler(name, position, path, "guard", "char_guard", GUARD_HP, 3.5, 1.5)
    # A patrolling guard walks his round (the points under Routes/<name>) until the hero comes within
    # his follow distance; then the chase takes his agent over, and his round resumes when he is left.
    return brawler(name, position, path, "guard", "char_guard", GUARD_HP, 3.5, 1.5, follow_distance=patrol,
                   extra=[{"type": "NavMeshMovementPoints", "canMove": True,
                           "MovingPoints": f"Levels/L{level}/Routes/{name}", "anim": path}],
                   extra_children=[obj("ReferenceMovingPoint")])


def zombie(name, position, level, alien=False):
    # The aliens of the second wave wear the same body under a glowing visor.
    visor = [deco("Visor", "Box", [0.3, 1.0, 0.8, 1.0], [0, 1.72, 0.14], [0.32, 0.1, 0.06], shadows=False)] \
        if alien else []
    return brawler(name, position, f"Levels/L{level}/{name}", "zombie", "char_zombie", ZOMBIE_HP, 2.5, 2.0,
                   extra_children=visor)


def gangster(k):
    """A duel opponent: stands his ground, faces the hero and throws a punch or a kick every two
    seconds once the hero is within reach of his chest. Only the six-button combo hurts him; his head
    and body sit on the "Head" and "Body" layers the combo strikes."""
    name = f"Gangster{k}"
    limbs = {"LeftHand": [-0.2, 1.3, 0.7], "LeftUpperHand": [-0.2, 1.2, 0.7], "RightHand": [0.2, 1.5, 0.7],
             "RightUpperHand": [0.2, 1.2, 0.6], "LeftLeg": [-0.15, 0.8, 0.7], "LeftUpperLeg": [-0.15, 0.9, 0.5],
             "RightLeg": [0.15, 0.8, 0.7], "RightUpperLeg": [0.15, 0.9, 0.5]}
    bones = {limb: LIMB_BONES[limb.replace("Left", "").replace("Right", "")] for limb in limbs}
    return obj(name, [
        {"type": "Animator", "controller": "char_gangster"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
        {"type": "AudioSource", "clip": "punch"},
        {"type": "FighterEnemy", **{f"hitBox{limb}": f"{name}/Limbs/{limb}" for limb in limbs},
         "playerHealth": "Canvas/Controls/DuelLife/Fill", "enemyHealth": f"{name}/BarBox/Bar"},
        counted("Dying"),
    ], [body("gangster")] + [
        obj("Limbs", children=[obj(limb, [{"type": "SphereCollider", "isTrigger": True, "radius": 0.1},
                                          follow(side_bone(limb, bones[limb][0]), bones[limb][1])],
                                   position=at) for limb, at in limbs.items()]),
        obj("HeadBox", [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.5, 0.5]}], layer="Head",
            position=[0, 1.85, 0]),
        obj("BodyBox", [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.2, 0.8]}], layer="Body",
            position=[0, 1.0, 0]),
        bar_box(ACCENT),
    ], tag="Enemy", position=list(GANGSTERS[k]), active=False, navIgnore=True)


# The staged fall of the first level, slot by slot as the opening scene uses them: (slot, what, where
# relative to the cell's spawn, scale, colour). The scene shows and hides them in its own order.
FALL_SLOTS = {
    0: ("Crowd", [3, 0.5, 10], [3, 1, 1], MUTED),
    1: ("Ledge", [0, 8, 14], [4, 0.3, 2], CONCRETE),
    2: ("Window", [0, 9, 15], [2, 2, 0.2], [0.5, 0.7, 0.9, 1.0]),
    3: ("Mattress", [0, 0.2, 12], [3, 0.4, 3], [0.2, 0.4, 0.8, 1.0]),
    4: ("Firemen", [-3, 0.5, 12], [2, 1, 1], DANGER),
    5: ("Dust", [0, 0.5, 12], [3, 1, 3], [0.7, 0.65, 0.55, 0.6]),
    7: ("LedgeEdge", [0, 8, 13], [4, 0.3, 0.5], BARS),
    12: ("RoofView", [0, 8, 14], [0.2, 0.2, 0.2], CONCRETE),
    13: ("Rope", [0, 5, 13], [0.1, 5, 0.1], GOLD),
    15: ("Ladder", [2, 4, 13], [0.3, 8, 0.3], BARS),
    19: ("Siren", [5, 1.5, 18], [0.5, 0.5, 0.5], [0.2, 0.3, 1.0, 1.0]),
    20: ("Shout", [0, 2, 12], [0.3, 0.3, 0.3], WHITE),
    23: ("Net", [0, 3, 12], [3, 0.1, 3], [0.9, 0.9, 0.9, 1.0]),
}
FALL_MARKER = [0, 0, 6]   # where the hero stands with the rescued man on his shoulders
FALL_DESTINATION = [0, 0.05, 16]  # the ambulance bay


def fall_slot_name(k):
    if k in FALL_SLOTS:
        return f"B{k}_{FALL_SLOTS[k][0]}"
    return {6: "B6_Faller", 21: "B21_Ambulance", 22: "B22_Marker"}.get(k, f"B{k}_Spare")


def fall_site(sx, sz):
    slots = []
    for k in range(24):
        at = lambda off: [sx + off[0], off[1], sz + off[2]]
        if k in FALL_SLOTS:
            name, off, scale, color = FALL_SLOTS[k]
            slots.append(shape(f"B{k}_{name}", "Box", color, at(off), scale, collider=False, active=False))
        elif k == 6:
            # The man who falls: his animator takes the fall trigger.
            slots.append(obj("B6_Faller", [{"type": "Animator", "controller": "char_civilian"}],
                             [body("civilian_a")], active=False, position=at([0, 8.2, 14])))
        elif k == 21:
            slots.append(obj("B21_Ambulance", [
                {"type": "MeshRenderer", "shape": "Box", "materials": [WHITE, DANGER]},
                {"type": "BoxCollider", "isTrigger": True, "size": [1, 2, 1]},
                {"type": "AudioSource", "clip": "click"},
                {"type": "DestinationPicker", "button": "click", "audio": "Levels/L0/Fall/B21_Ambulance"},
                # Once the bay is shown the paramedic waves the hero over and climbs aboard.
                {"type": "Playtutorial", "player": "Levels/L0/Tailgate", "player1": "Levels/L0/Medic"}],
                active=False, position=at(FALL_DESTINATION), scale=[3, 0.1, 3]))
        elif k == 22:
            slots.append(obj("B22_Marker", position=at(FALL_MARKER)))
        else:
            slots.append(obj(f"B{k}_Spare", active=False))
    return obj("Fall", children=slots)


def shooter(name, position, level):
    """A guard with a pistol who chases the hero, stops 4 m short and fires a shot a second while he
    aims (ten hits empty the hero's bar); six counted blows fell him."""
    path = f"Levels/L{level}/{name}"
    return obj(name, [
        {"type": "NavMeshAgent", "speed": 3.0},
        {"type": "Animator", "controller": "char_guard_shooter"},
        {"type": "ShooterControler", "Target": "Player", "Weaponshoot": f"{path}/Gun/Muzzle", "navAgent": path,
         "stopdistance": 4},
        # His health lives in his bar: six counted blows fell him.
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
        {"type": "AudioSource", "clip": "hit"},
        {"type": "ShooterHealth", "HealthBar": f"{path}/BarBox/Bar", "Target": "Player", "clips": ["punch", "hit"]},
        counted("Dead"),
    ], [bar_box(DANGER), body("guard")] + [
        # The pistol in his right hand, along the fist's forward axis once the arm is raised.
        obj("Gun", [{"type": "MeshRenderer", "shape": "Box", "materials": [BARS]},
                    follow("RightHand", (0, -0.09, 0.06))], [
            obj("Muzzle", [{"type": "AudioSource"},
                           {"type": "ProjectileLauncher", "projectile": "Templates/bullet_normal", "fireInterval": 1.0,
                            "projectileLifetime": 0.6, "fireSound": "gunshot"}], position=[0, 0, 0.6])],
            active=False, position=[0.3, 1.2, 0.3], scale=[0.1, 0.1, 0.4]),
    ], tag="Enemy", position=list(position))


CAR_COLOURS = [[0.8, 0.1, 0.1, 1.0], [0.1, 0.4, 0.8, 1.0], [0.9, 0.8, 0.2, 1.0], [0.2, 0.6, 0.3, 1.0]]


def knockable(name, kind, color, position, scale, mass, children=None, texture=None, tile=2.0, **extra):
    # Held still until a blow or a blast knocks it over; then it falls like any heavy thing.
    mesh = {"type": "MeshRenderer", "shape": kind, "materials": [color]}
    if texture:
        mesh.update(texture=texture, textureSize=tile)
    return obj(name, [mesh, {"type": "Rigidbody", "isKinematic": True, "mass": mass},
                      {"type": "BoxCollider"}, {"type": "AudioSource", "clip": "hit"}, {"type": "ProbAI"}],
               children, position=list(position), scale=list(scale), **extra)


def tree_crown(scale):
    leaf = [0.55, 0.85, 0.5, 1.0]
    return [under(scale, "Crown", "Sphere", leaf, [0, 2.6, 0], [2.6, 2.2, 2.6], texture="leaves", tile=1.2),
            under(scale, "CrownSide", "Sphere", leaf, [0.6, 2.0, 0.3], [1.7, 1.5, 1.7], texture="leaves", tile=1.2),
            under(scale, "CrownTop", "Sphere", leaf, [-0.3, 3.5, -0.2], [1.6, 1.4, 1.6], texture="leaves",
                  tile=1.2)]


def hydrant_parts(scale):
    red = DANGER
    return [under(scale, "Cap", "Sphere", red, [0, 0.42, 0], [0.32, 0.26, 0.32]),
            under(scale, "Nozzles", "Cylinder", [0.7, 0.7, 0.72, 1.0], [0, 0.12, 0], [0.14, 0.22, 0.14],
                  rotation=[0, 0, 90]),
            under(scale, "Base", "Cylinder", red, [0, -0.36, 0], [0.42, 0.04, 0.42])]


def tree(name, base):
    """A roadside tree: a slim trunk on a narrow foot, light enough that a blow's push and spin (50, or
    10 from the right hand or foot) tip it past its foot and gravity brings it down. The crown is
    drawn on the trunk and weighs nothing."""
    trunk = [0.3, 3.2, 0.3]
    return knockable(name, "Cylinder", [0.9, 0.85, 0.8, 1.0], [base[0], 1.6, base[2]], trunk, 2, tree_crown(trunk),
                     texture="bark", tile=1.2, tag="tree")


def traffic_car(name, position, color):
    # A kick reaches the car through its panels: the tagged root is three parents above each panel.
    # The cabin, glass, lights and wheels are dressing only, so the car collides as its two panels.
    panels = [obj(f"Panel{side}", [{"type": "MeshRenderer", "shape": "Box", "materials": [color]},
                                   {"type": "BoxCollider"}], position=[0, 0.6, dz], scale=[2, 1.2, 2])
              for side, dz in (("Front", 1), ("Back", -1))]
    glass = [0.12, 0.16, 0.22, 1.0]
    dark = [0.1, 0.1, 0.11, 1.0]
    dressing = [deco("Skirt", "Box", dark, [0, 0.16, 0], [2.04, 0.3, 4.04]),
                deco("Cabin", "Box", color, [0, 1.45, -0.25], [1.8, 0.5, 2.1]),
                deco("Windscreen", "Box", glass, [0, 1.45, 0.82], [1.66, 0.42, 0.06], rotation=[-25, 0, 0]),
                deco("RearWindow", "Box", glass, [0, 1.45, -1.32], [1.66, 0.4, 0.06], rotation=[20, 0, 0]),
                deco("SideWindowL", "Box", glass, [-0.91, 1.47, -0.25], [0.04, 0.36, 1.9], shadows=False),
                deco("SideWindowR", "Box", glass, [0.91, 1.47, -0.25], [0.04, 0.36, 1.9], shadows=False),
                deco("BumperFront", "Box", [0.18, 0.18, 0.2, 1.0], [0, 0.4, 2.03], [2.04, 0.22, 0.12]),
                deco("BumperBack", "Box", [0.18, 0.18, 0.2, 1.0], [0, 0.4, -2.03], [2.04, 0.22, 0.12]),
                deco("Grille", "Box", dark, [0, 0.8, 2.01], [0.8, 0.22, 0.04], shadows=False),
                deco("HeadlightL", "Box", [1.0, 0.96, 0.8, 1.0], [-0.7, 0.82, 2.01], [0.35, 0.16, 0.04], shadows=False),
                deco("HeadlightR", "Box", [1.0, 0.96, 0.8, 1.0], [0.7, 0.82, 2.01], [0.35, 0.16, 0.04], shadows=False),
                deco("TailLightL", "Box", [0.9, 0.1, 0.08, 1.0], [-0.75, 0.85, -2.01], [0.3, 0.14, 0.04],
                     shadows=False),
                deco("TailLightR", "Box", [0.9, 0.1, 0.08, 1.0], [0.75, 0.85, -2.01], [0.3, 0.14, 0.04],
                     shadows=False)]
    for k, (dx, dz) in enumerate(((-1.0, 1.3), (1.0, 1.3), (-1.0, -1.3), (1.0, -1.3))):
        dressing.append(deco(f"Wheel{k}", "Cylinder", dark, [dx, 0.34, dz], [0.68, 0.12, 0.68], rotation=[0, 0, 90]))
        dressing.append(deco(f"Hub{k}", "Cylinder", [0.7, 0.72, 0.75, 1.0], [dx * 1.13, 0.34, dz],
                             [0.32, 0.02, 0.32], rotation=[0, 0, 90], shadows=False))
    return obj(name, [{"type": "Rigidbody", "mass": 900}], [
        obj("Body", children=[obj("Frame", children=panels),
                              shape("Roof", "Box", color, [0, 1.72, -0.25], [1.7, 0.06, 1.9], collider=False),
                              *dressing])],
        tag="TrafficCar", position=list(position))


# The props of the rescue scenes of the other rescue levels: (set, slots, level index). The opening
# camera tours look at them; their pick-up scenes are not staged yet, so they stand as scenery.
RESCUE_SETS = [("Firerescue", 20, 1), ("Level1", 10, 2), ("Hangwithwall", 10, 3), ("FreeFall", 8, 4),
               ("LayonGround", 7, 6)]
CAMERA_POINTS = [("CivilianHelper", [0, 3, 0]), ("truck_camrotation", [10, 4, 10]), ("playercam", [0, 6, -20]),
                 ("playercam1", [-10, 6, -20]), ("playercam2", [10, 6, -20]), ("playercam3", [0, 10, -5]),
                 ("robbercam", [20, 5, 0]), ("firecam", [18, 8, -16])]


# The fire rescue of level 2, slot by slot: the burning wing east of the corridor (F, relative to the
# spawn), the drop point by the cell row (D). Slot 5 is the wing's door, the first destination (and,
# shown again once the first person is set down, the third); slot 16, shown with the carried person,
# is the drop point's destination; slot 17, shown with the second person, the last one.
FIRE_SITE = (6, 10)
DROP_POINT = (2, 1)


def fire_rescue(level):
    sx, _, sz = spawn_of(level)
    fx, fz = sx + FIRE_SITE[0], sz + FIRE_SITE[1]
    dx, dz = sx + DROP_POINT[0], sz + DROP_POINT[1]
    path = "Rescue/Firerescue"

    def person(k, at, lying=False):
        # The people trapped in the wing wave for help; the one overcome by the smoke lies still.
        return obj(f"Firerescue{k}", [{"type": "Animator", "controller": "char_civilian"}],
                   [body("civilian_b" if k % 2 else "civilian_a")], active=False,
                   position=[at[0], 0.12 if lying else at[1], at[2]], rotation=[90, 0, 0] if lying else [0, 0, 0])

    def prop(k, kind, color, at, scale):
        return shape(f"Firerescue{k}", kind, color, at, scale, collider=False, active=False)

    def goal(k, at):
        return obj(f"Firerescue{k}", [
            {"type": "MeshRenderer", "shape": "Cylinder", "materials": [OK_GREEN], "castShadows": False},
            {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.0, 1.6]},
            {"type": "AudioSource", "clip": "click"},
            {"type": "DestinationPicker", "button": "click", "audio": f"{path}/Firerescue{k}"}],
            active=False, position=list(at), scale=[2.4, 0.1, 2.4])

    water = [0.35, 0.65, 1.0, 0.6]
    slots = [
        person(0, [fx - 1.2, 0, fz + 1.2]), person(1, [fx + 1.2, 0, fz + 1.2]),
        person(2, [fx - 1.2, 0, fz + 2.4]), person(3, [fx + 1.2, 0, fz + 2.4]),
        person(4, [fx, 0, fz + 1.5], lying=True),
        goal(5, [fx, 0.05, fz - 4.5]),
        obj("Firerescue6", position=[fx, 1, fz]),                      # what the opening tour looks at
        obj("Firerescue7", position=[fx, 0, fz - 1]),                  # where the hero stands after the scene
        obj("Firerescue8", [{"type": "Animator", "controller": "char_civilian"}], [hero_bodies("Rescue/Firerescue/Firerescue8")],
            active=False, position=[fx + 1, 0, fz - 1]),                # the hero's stand-in in the scene
        obj("Firerescue9", position=[fx + 1, 1, fz - 1]),              # what the scene's camera follows
        obj("Firerescue10", position=[dx, 0, dz]),                     # the drop point the arrow shows
        # The blaze: a glowing ball with the flames of a fire in it.
        obj("Firerescue11", [{"type": "MeshRenderer", "shape": "Sphere", "materials": [[1.0, 0.42, 0.05, 0.35]],
                              "castShadows": False}], [obj("Fire", position=[0, -0.45, 0])], active=False,
            position=[fx, 1.5, fz + 1.5], scale=[3, 3, 3]),
        prop(12, "Cylinder", water, [fx - 0.5, 1.2, fz], [0.3, 1.5, 0.3]),  # the spray
        prop(13, "Sphere", water, [fx, 1.0, fz + 1], [1.2, 1.2, 1.2]),       # its splash
        goal(16, [dx, 0.05, dz]),
        goal(17, [dx, 0.05, dz]),
        prop(18, "Sphere", [0.3, 0.3, 0.3, 0.7], [fx, 3.5, fz + 1.5], [4, 2, 4]),  # smoke once it burns low
    ]
    # The fire zone: inside it the spray button works. The hero's first step into it starts the
    # rescue timer: 80 seconds to get the man out to the drop point.
    zone = obj("FireZone", [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]}, {"type": "Firechecker"},
                            {"type": "TriggerBinding",
                             "onEnter": [{"target": "GameController", "operation": "intial_timesetting"}]}],
               position=[fx, 1, fz + 0.5], scale=[7, 2, 7])
    return slots + [zone]


# Where each fire-rescue slot lives: most in the set, the carried person on the hero's shoulders
# (14, 15) and the fire message on the HUD (19).
FIRE_SLOTS = [f"Rescue/Firerescue/Firerescue{k}" for k in range(14)] + \
    ["Player/Carry/Person", "Player/Carry/Arms"] + \
    [f"Rescue/Firerescue/Firerescue{k}" for k in (16, 17, 18)] + ["Canvas/Controls/FireMsg"]


# Slots of the rescue sets that are not props of the set: the person handed to the hero rides at his
# carry marker, and the arrow's stands are the level's own goals, so after each scene the arrow shows
# where to go next: the first goal at the start, the chain's next one when the hero is handed back.
# A stand is an empty object of the set on the goal's spot (showing it shows nothing; the scenes
# show the slots they point the arrow at).
CARRIED_SLOTS = {"Level1": {6: "Player/Carry/Rescued"}, "Hangwithwall": {6: "Player/Carry/Hanger"}}
ARROW_STANDS = {"Level1": {7: (2, "OfficeKey"), 9: (2, "Stretcher")},
                "Hangwithwall": {7: (3, "YardGate"), 9: (3, "Ambulance")},
                "LayonGround": {6: (6, "Watchtower")}}


def goal_spot(level, name):
    sx, _, sz = spawn_of(level)
    chain = PRISON_LEVELS[level]["chain"] if level in PRISON else CITY_LEVELS[level]["chain"]
    ahead = next(a for _, n, a in chain if n == name)
    return [sx, 0.05, sz + ahead]


def rescue_slots(name, count):
    own = CARRIED_SLOTS.get(name, {})
    return [own.get(k, f"Rescue/{name}/{name}{k}") for k in range(count)]


def rescue_set(name, count, level):
    if name == "Firerescue":
        return obj(name, children=fire_rescue(level))
    sx, _, sz = spawn_of(level)
    # The pick-up scenes happen by the level's first destination, where the hero is handed back;
    # the other sets stand by the tower side of the corridor's far end.
    ahead = {2: 3, 3: 4}.get(level, 20)
    slots = [shape(f"{name}{k}", "Box", [0.85, 0.45, 0.2, 1.0], [sx + 2 + (k % 4), 0.3, sz + ahead + k // 4],
                   [0.5, 0.6, 0.5], collider=False, active=False) for k in range(count)
             if k not in CARRIED_SLOTS.get(name, {})]
    for k, (goal_level, goal) in ARROW_STANDS.get(name, {}).items():
        slots[[o["name"] for o in slots].index(f"{name}{k}")] = obj(f"{name}{k}", active=False,
                                                                     position=goal_spot(goal_level, goal))
    # The people the scenes animate: the boy of the pick-up, the man hanging from the wall, the one
    # who falls.
    actor = {"Level1": 3, "Hangwithwall": 3, "FreeFall": 0}.get(name)
    if actor is not None:
        at = slots[[o["name"] for o in slots].index(f"{name}{actor}")]
        slots[slots.index(at)] = obj(f"{name}{actor}", [{"type": "Animator", "controller": "char_civilian"}],
                                     [body("civilian_a")], active=False,
                                     position=[at["position"][0], 0, at["position"][2]])
    return obj(name, children=slots)


# ---------------------------------------------------------------------------------------------------
# Props, hazards and helpers the levels place around their routes.

def sentry(name, position, level):
    """A rifleman who keeps his post: he turns to the hero and fires every 4 s from 20 m (a rifle is
    slow to load, so with the armed guard about the hero still lives to cross the yard); six counted blows
    (or a blast) fell him."""
    path = f"Levels/L{level}/{name}"
    return obj(name, [
        {"type": "Animator", "controller": "char_guard_shooter"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
        {"type": "AudioSource", "clip": "hit"},
        {"type": "EnemyShoot", "Target": "Player", "anim": path, "shoot": f"{path}/Rifle",
         "WeaponLists": [f"{path}/Rifle/Muzzle"], "CurrentWeapon": 0},
        {"type": "ShooterHealth", "HealthBar": f"{path}/BarBox/Bar", "Target": "Player", "clips": ["punch", "hit"]},
        counted("Dead"),
    ], [bar_box(DANGER), body("guard")] + [
        # The rifle in his right hand, along the fist's forward axis once the arm is raised.
        obj("Rifle", [{"type": "MeshRenderer", "shape": "Box", "materials": [BARS]},
                      follow("RightHand", (0, -0.09, 0.06))], [
            obj("Muzzle", [{"type": "AudioSource"},
                           {"type": "ProjectileLauncher", "projectile": "Templates/bullet_normal 1",
                            "fireInterval": 4.0, "projectileLifetime": 1.2, "force": 25, "fireSound": "gunshot"}],
                position=[0, 0, 0.7])], position=[0.3, 1.3, 0.4], scale=[0.08, 0.08, 0.9]),
    ], tag="Enemy", position=list(position), active=False, navIgnore=True)


def patrol_routes(level, spots):
    # Each guard's round: four corners from where he waits, walked in order; every leg is longer than
    # the 5 m at which a patrol turns to its next corner.
    sx, _, sz = spawn_of(level)
    routes = []
    for k, (dx, dz) in enumerate(spots):
        cx, cz = sx + dx, sz + dz
        corners = [(0, 0), (-10, 0), (-10, 8), (0, 8)]
        routes.append(obj(f"Guard{k}", children=[obj(f"P{j}", position=[cx + ox, 0, cz + oz])
                                                 for j, (ox, oz) in enumerate(corners)]))
    return obj("Routes", children=routes)


def exercise_yard(level):
    """Two inmates walk their round of the yard after points on a turning arm (NavMeshMovement); they
    stand still while a gangster strikes."""
    centre = [6, 0, 4]
    arm = obj("Round", [{"type": "Keyrotate", "RotationSpeed": 30}], [
        obj("PointA", position=[3.5, 0, 0]), obj("PointB", position=[-3.5, 0, 0])], position=centre)
    inmates = []
    for name, point, dx in (("InmateA", "PointA", 3.5), ("InmateB", "PointB", -3.5)):
        inmates.append(obj(name, [
            {"type": "NavMeshAgent", "speed": 1.6},
            {"type": "Animator", "controller": "char_inmate"},
            {"type": "NavMeshMovement", "MovingPoints": f"Levels/L{level}/Yard/Round/{point}", "stopDistanceCode": 0.5},
        ], [body("civilian_b"), obj("ReferenceMovingPoint")],
            position=[centre[0] + dx, 0, centre[2]]))
    return obj("Yard", children=[arm] + inmates)


def spinning_key():
    # The office key over its checkpoint: it turns and bobs so it is seen from across the yard.
    return obj("Key", [{"type": "Keyrotate", "RotationSpeed": 120},
                       {"type": "MovementToY", "min": 1.0, "max": 1.5}], [
        shape("Bow", "Cylinder", GOLD, [0, 0.18, 0], [0.22, 0.03, 0.22], rotation=(90, 0, 0), collider=False),
        shape("Blade", "Box", GOLD, [0, -0.1, 0], [0.06, 0.4, 0.03], collider=False),
        shape("Bit", "Box", GOLD, [0.07, -0.25, 0], [0.12, 0.06, 0.03], collider=False)], position=[0, 1.2, 0])


def hint_mat(name, position, size, text):
    # A mat flush with the floor: the hero's first step on it shows its hint in the hint box.
    return obj(name, [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Textshower", "Text": text}],
               position=[position[0], -0.045, position[2]], scale=[size[0], 0.1, size[1]], navIgnore=True)


def tutorial(level):
    """Level 1 teaches on the way: hint mats along the route, and the paramedic at the ambulance bay,
    who waves the hero over and climbs aboard (Playtutorial) once the rescued man is on his way."""
    sx, _, sz = spawn_of(level)
    bay = [sx + FALL_DESTINATION[0], 0, sz + FALL_DESTINATION[2]]
    return [
        hint_mat("HintCarry", [sx, 0, sz + 8], (4, 2), "Carry him to the ambulance: the arrow shows the way"),
        hint_mat("HintDuel", [sx + 2, 0, sz + 5], (2, 4), "Step onto the yard to fight the gangster with the combo buttons"),
        obj("Tailgate", position=[bay[0] + 2.2, 0, bay[2] + 1.2], rotation=[0, -90, 0]),
        obj("Medic", [{"type": "Animator", "controller": "char_inmate"}],
            [body("civilian_a")], position=[bay[0] + 3.5, 0, bay[2] - 1.5], rotation=[0, -120, 0]),
    ]


def hammer_gate(level):
    """The yard gate of level 6 is barred and the cell row fenced off: a bump on the gate shows the
    hero the hammer three seconds later, and a blow of it swings the gate open on its hinge
    (PickHammer); the crates by the gate fly when the hammer's head meets them ("HammerJump")."""
    sx, _, sz = spawn_of(level)
    z = sz + next(a for _, n, a in PRISON_LEVELS[level]["chain"] if n == "YardGate") - 2
    # The hinge carries the leaf's collider (offset to the leaf's middle) and turns it with the leaf.
    gate = obj("HammerGate", [
        {"type": "BoxCollider", "center": [2, 1.2, 0], "size": [4, 2.4, 0.3]},
        {"type": "RotationTween", "enabled": False, "from": [0, 0, 0], "to": [0, -95, 0], "duration": 1.2},
        {"type": "AudioSource", "clip": "hit"},
        {"type": "PickHammer", "Hammer": "Player/Hammer"},
    ], [shape("Leaf", "Box", [0.42, 0.30, 0.18, 1.0], [2, 1.2, 0], [4, 2.4, 0.3], collider=False),
        shape("Bar", "Box", BARS, [2, 1.3, -0.2], [4.2, 0.2, 0.1], collider=False)],
        position=[sx - 2, 0, z], navIgnore=True)
    fences = [shape("FenceWest", "Box", BARS, [(-27 + sx - 2) / 2, 1.2, z], [sx - 2 + 27, 2.4, 0.2]),
              shape("FenceEast", "Box", BARS, [(27 + sx + 2) / 2, 1.2, z], [27 - sx - 2, 2.4, 0.2])]
    crates = [knockable(f"Crate{k}", "Box", [0.55, 0.40, 0.22, 1.0], [sx + 3.2, 0.4, z - 1.5 - 1.1 * k],
                        [0.8, 0.8, 0.8], 10) for k in range(3)]
    return [gate] + fences + crates


def laser_mine(level):
    """A laser mine on the corridor's east wall of level 8: the tripwire's first crossing starts it
    firing across the corridor, the next one stops it with a last beam (FireLaser_Mine). The crates
    in its line are what it breaks."""
    sx, _, sz = spawn_of(level)
    z = sz + 8
    mine = obj("LaserMine", [
        {"type": "MeshRenderer", "shape": "Box", "materials": [DANGER, BARS]},
        {"type": "AudioSource"},
        {"type": "BeamEmitter", "fireInterval": 0.6, "range": 12, "damage": 25, "fireSound": "whoosh",
         "impactEffect": "Templates/HitSpark"},
        {"type": "FireLaser_Mine", "LaserBeams": f"Levels/L{level}/LaserMine"},
    ], position=[sx + 6, 1.0, z], rotation=[0, -90, 0], scale=[0.4, 0.4, 0.3])
    wire = obj("Tripwire", [
        {"type": "MeshRenderer", "shape": "Box", "materials": [[1.0, 0.2, 0.2, 0.7]], "castShadows": False},
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 10, 1]},
        {"type": "TriggerBinding", "once": False,
         "onEnter": [{"target": f"Levels/L{level}/LaserMine", "operation": "startfirelaser"}]},
    ], position=[sx, 0.05, z - 2], scale=[6, 0.02, 0.15])
    crates = [obj(f"LaserCrate{k}", [
        {"type": "MeshRenderer", "shape": "Box", "materials": [[0.55, 0.40, 0.22, 1.0]]},
        {"type": "BoxCollider"},
        {"type": "DamageReceiver", "hitPoints": 50, "hitSounds": ["hit"], "deathEffect": "Effects/Blast0"},
    ], position=[sx + 4 - 1.6 * k, 1.0, z], scale=[0.9, 0.9, 0.9], navIgnore=True) for k in range(2)]
    return [mine, wire] + crates


def car_bomb(level):
    """A car left at the crossroads with a charge under it: four seconds after the zombies come out
    it blows (MyExplosion), throwing its panels loose ("Trafficcarparts"), felling what stands near
    and leaving a burnt wreck whose paint darkens (Change_Color). The fuse's animation lights the
    fireball and the bang at the moment of the blast."""
    sx, _, sz = spawn_of(level)
    at = [sx + 7, 0, sz + 13]
    path = f"Levels/L{level}/CarBomb"
    red = [0.75, 0.12, 0.10, 1.0]
    parts = [obj(f"Part{k}", [{"type": "MeshRenderer", "shape": "Box", "materials": [red]},
                             {"type": "Rigidbody", "isKinematic": True, "mass": 40}, {"type": "BoxCollider"}],
                 tag="Trafficcarparts", position=list(p), scale=list(sc))
             for k, (p, sc) in enumerate([((0, 0.6, 1.0), (2, 0.8, 1.6)), ((0, 0.6, -1.0), (2, 0.8, 1.6)),
                                          ((0, 1.25, -0.2), (1.8, 0.5, 1.8)), ((1.05, 0.35, 0), (0.1, 0.5, 3))])]
    return obj("CarBomb", children=[
        obj("Car", children=parts),
        obj("Charge", [{"type": "MeshRenderer", "shape": "Sphere", "materials": [[1.0, 0.1, 0.1, 1.0]],
                        "castShadows": False},
                       {"type": "MyExplosion", "ExplosionDelay": 4.0, "Radius": 6.0, "pushForce": 4000,
                        "forceDirection": "Forward_Up", "DetectLayer": ["Default"], "carlayer": ["Default"]}],
            position=[0, 0.3, 0], scale=[0.3, 0.3, 0.3]),
        obj("Fuse", [{"type": "Animator", "controller": "fx_fuse"}, {"type": "AudioSource"},
                     {"type": "EffectEvents", "effect": f"{path}/Aftermath", "sound": "explosion"}]),
        obj("Aftermath", children=[
            obj("Fireball", [{"type": "MeshRenderer", "shape": "Sphere", "materials": [[1.0, 0.45, 0.08, 0.85]],
                              "castShadows": False}, {"type": "TimedEffect", "lifetime": 1.5}],
                position=[0, 1.5, 0], scale=[6, 6, 6]),
            obj("Wreck", [{"type": "MeshRenderer", "shape": "Box", "materials": [red, BARS]},
                          {"type": "Change_Color", "materialIndex": 0, "DestroyedColor": [0.10, 0.08, 0.07, 1.0],
                           "isDestroy": True}], position=[0, 0.4, 0], scale=[2, 0.6, 3.4])], active=False),
    ], position=at, active=False)


def genome_pods(level):
    # Alien pods along the west kerb: they burst at the hero's touch and are gone half a second later.
    sx, _, sz = spawn_of(level)
    return [obj(f"Pod{k}", [
        {"type": "MeshRenderer", "shape": "Sphere", "materials": [[0.45, 0.85, 0.35, 0.9]]},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "GenomeCollisionDetector"}], position=[sx - 7, 0.5, sz + 4 + 7 * k], scale=[1, 1, 1],
        navIgnore=True) for k in range(3)]


def turntable(level):
    # The car dealer's turntable at the avenue's far end: it turns by the rendered frame.
    sx, _, _ = spawn_of(level)
    return obj("Showroom", [{"type": "MeshRenderer", "shape": "Cylinder", "materials": [MUTED]},
                            {"type": "Carrotate", "speed": 0.5}], [
        obj("ShowCar", children=[shape("Body", "Box", [0.9, 0.75, 0.1, 1.0], [0, 0.9, 0], [2.0, 0.8, 4.0],
                                       collider=False),
                                 shape("Roof", "Box", [0.15, 0.15, 0.2, 1.0], [0, 1.5, -0.2], [1.8, 0.5, 2],
                                       collider=False)])],
        position=[sx + 8, 0.05, 27], scale=[1, 1, 1])


def prison_machinery():
    """The prison's workings, the same on every prison level: the laundry press in the yard's north-west
    corner with its seven pumping rods (the sweep movers, one rod each, so each keeps its own beat),
    the watch tower's searchlight, the office fan and the camera volumes (the view shortens in the cell
    row and opens in the yard)."""
    base = [-24, 0, 8]
    rods = []
    for k, kind in enumerate(["MovementToX", "MovementToX1", "MovementToX2", "MovementToX3"]):
        z = base[2] - 1.5 + k
        rods.append(shape(f"Rod{k}", "Cylinder", [0.7, 0.7, 0.75, 1.0], [base[0], 1.6, z], [0.15, 0.6, 0.15],
                          rotation=(0, 0, 90), collider=False))
        rods[-1]["components"].append({"type": kind, "min": base[0] - 0.2, "max": base[0] + 0.3})
    for k, kind in enumerate(["MovementToZ", "MovementToZ1", "MovementToZ2"]):
        x = base[0] + 1.5 - k
        rods.append(shape(f"Rod{k + 4}", "Cylinder", [0.7, 0.7, 0.75, 1.0], [x, 2.4, base[2]], [0.15, 0.6, 0.15],
                          rotation=(90, 0, 0), collider=False))
        rods[-1]["components"].append({"type": kind, "min": base[2] - 0.25, "max": base[2] + 0.25})
    press = obj("LaundryPress", [{"type": "MeshRenderer", "shape": "Box", "materials": [[0.35, 0.38, 0.42, 1.0]]},
                                 {"type": "BoxCollider"},
                                 {"type": "AudioSource", "clip": "whoosh", "loop": True, "playOnAwake": True,
                                  "volume": 0.25}], position=[base[0], 1.0, base[2]], scale=[2.5, 2, 2.5])
    searchlight = obj("Searchlight", [{"type": "ObjectRotaion"}], [
        shape("Lamp", "Cylinder", [1.0, 0.95, 0.7, 1.0], [0, 0, 0.6], [0.5, 0.3, 0.5], rotation=(90, 0, 0),
              collider=False),
        shape("Beam", "Cylinder", [1.0, 0.95, 0.6, 0.18], [0, -1.5, 6], [1.2, 6, 1.2], rotation=(75, 0, 0),
              collider=False)], position=[20, 8.4, 8])
    fan = obj("OfficeFan", [{"type": "rotation", "RotationSpeed": 240}], [
        shape(f"Blade{k}", "Box", [0.8, 0.8, 0.8, 1.0], [0, 0, 0], [0.15, 1.2, 0.03], rotation=(0, 0, 60 * k),
              collider=False) for k in range(3)], position=[-19.4, 3.0, -4], rotation=[0, 90, 0])
    views = [obj("CellRowView", [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
                                 {"type": "camracontrol", "inner": True, "Camra": "Main Camera"}],
                 position=[0, 1.5, SPAWN_Z - 0.5], scale=[34, 3, 5]),
             obj("YardView", [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
                              {"type": "camracontrol", "outer": True, "Camra": "Main Camera"}],
                 position=[0, 1.5, 10], scale=[56, 3, 36])]
    return [press] + rods + [searchlight, fan] + views


def spawn_of(i):
    if i in PRISON:
        return [PRISON_LEVELS[i]["cell"], 0.0, SPAWN_Z]
    return [CITY_X + CITY_LEVELS[i]["lane"], 0.0, SPAWN_Z]


def level_group(i):
    sx, _, sz = spawn_of(i)
    chain = PRISON_LEVELS[i]["chain"] if i in PRISON else CITY_LEVELS[i]["chain"]
    rescues = RESCUE_DESTINATIONS.get(i, ())
    kids = [checkpoint(name, [sx, 0.05, sz + ahead], name in rescues) for _, name, ahead in chain if ahead is not None]
    kids += [destination(f"{name}Rescue", [sx, 0.05, sz + ahead], f"Levels/L{i}/{name}Rescue")
             for _, name, ahead in chain if name in rescues]
    for k in kids:
        if k["name"] == "OfficeKey":
            k["children"] = [spinning_key()]
        if i in CITY and k["name"] == "Crossroads":
            # Reaching the crossroads primes the car bomb there (before the checkpoint puts itself out).
            k["components"][1:1] = [
                {"type": "TriggerBinding", "onEnter": [{"target": f"Levels/L{i}/Crossroads", "operation": "Show"}]},
                {"type": "ObjectSwitch", "targets": [f"Levels/L{i}/CarBomb"]}]
    if i == 0:
        kids.append(fall_site(sx, sz))
        kids += tutorial(i)
    if i in DUEL_LEVELS:
        kids.append(duel_ring(i))
        kids.append(exercise_yard(i))
    if i == 4:
        # The fuel spilt by the building: walking into it sets the building ablaze and ends the escape.
        kids.append(obj("FuelSpill", [
            {"type": "MeshRenderer", "shape": "Box", "materials": [[0.16, 0.12, 0.09, 1.0]], "castShadows": False,
             "texture": "metal", "textureSize": 3},
            {"type": "BoxCollider", "isTrigger": True, "size": [1, 10, 1]},
            {"type": "TriggerBinding", "onEnter": [{"target": "GameController", "operation": "onfailcondition"}]}],
            position=[14, 0.03, -8], scale=[4, 0.06, 6]))
        # The drums it leaked from, one knocked over, and a sheen on the puddle.
        kids += [deco("FuelDrum0", "Cylinder", [0.85, 0.3, 0.12, 1.0], [16.6, 0.5, -10.2], [0.6, 0.5, 0.6],
                      texture="metal", tile=1),
                 deco("FuelDrum1", "Cylinder", [0.85, 0.55, 0.12, 1.0], [16.5, 0.5, -9.3], [0.6, 0.5, 0.6],
                      texture="metal", tile=1),
                 deco("FuelDrum2", "Cylinder", [0.85, 0.3, 0.12, 1.0], [15.4, 0.3, -9.8], [0.6, 0.5, 0.6],
                      rotation=[0, 30, 90], texture="metal", tile=1),
                 deco("FuelSheen", "Cylinder", [0.35, 0.30, 0.50, 0.35], [13.6, 0.07, -7.6], [2.6, 0.005, 3.2],
                      shadows=False),
                 mood("Mood", "burning")]
    if i == 5:
        kids += hammer_gate(i)
    if i == 7:
        kids += laser_mine(i)
    if i in GUARDS:
        patrol = PATROL_LEVELS.get(i)
        for k, (dx, dz) in enumerate(GUARDS[i]):
            kids.append(guard(f"Guard{k}", [sx + dx, 0.0, sz + dz], i, patrol))
        if patrol is not None:
            kids.append(patrol_routes(i, GUARDS[i]))
    if i in SHOOTERS:
        kids.append(shooter("Shooter", list(SHOOTERS[i]), i))
    if i in SENTRIES:
        dx, _, dz = SENTRIES[i]
        kids.append(sentry("Sentry", [sx + dx, 0.0, sz + 9 + dz], i))
    if i in ZOMBIES:
        for k, (dx, dz) in enumerate(ZOMBIES[i]):
            kids.append(zombie(f"Zombie{k}", [sx + dx, 0.0, sz + dz], i))
        for k, (dx, dz) in enumerate(ALIENS[i]):
            kids.append(zombie(f"Alien{k}", [sx + dx, 0.0, sz + dz], i, alien=True))
    if i in CITY:
        for k, z in enumerate(range(-6, 26, 8)):
            kids.append(tree(f"Tree{k}", [sx - 5, 0, z]))
            plug = [0.3, 0.4, 0.3]
            kids.append(knockable(f"Hydrant{k}", "Cylinder", DANGER, [sx - 3.5, 0.4, z + 4], plug, 20,
                                  hydrant_parts(plug)))
            kids.append(traffic_car(f"TrafficCar{k}", [sx + 5, 0, z + 3], CAR_COLOURS[k % len(CAR_COLOURS)]))
        kids.append(mood("Mood", "dusk"))
        kids.append(car_bomb(i))
        kids += genome_pods(i)
        kids.append(turntable(i))
        kids.append(obj("AvenueView", [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
                                       {"type": "camracontrol", "outer": True, "Camra": "Main Camera"}],
                        position=[sx, 1.5, sz], scale=[6, 3, 6]))
    return obj(f"L{i}", children=kids, active=False)


# The duel yard by the west end of the cell row: stepping onto it wakes the first gangster, the
# hero's duel bar and the facing probe. Until then the gangsters sleep, so an opening scene or a
# rescue scene elsewhere plays its slow motion undisturbed (an awake gangster sets the time scale
# on every step). Level 1's hero is handed back on the yard's edge once its opening is over.
DUEL_YARD = ([-10, 1, -5], [8, 2, 10])


def duel_ring(level):
    path = f"Levels/L{level}/DuelYard"
    return obj("DuelYard", [
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
        {"type": "ObjectSwitch", "targets": ["Gangster0", "Canvas/Controls/DuelLife", "Player/DuelProbe"]},
        {"type": "TriggerBinding", "onEnter": [
            {"target": path, "operation": "Show"},
            {"target": "GameController", "operation": "settextontext",
             "argument": "Beat the gangster with the six combo buttons"}]}],
        position=DUEL_YARD[0], scale=DUEL_YARD[1])


def objectives(i):
    chain = PRISON_LEVELS[i]["chain"] if i in PRISON else CITY_LEVELS[i]["chain"]
    waves = {
        None: [f"Levels/L{i}/Guard{k}" for k in range(len(GUARDS.get(i, [])))] +
        ([f"Levels/L{i}/Sentry"] if i in SENTRIES else []) +
        [f"Levels/L{i}/Zombie{k}" for k in range(len(ZOMBIES.get(i, [])))],
        "Aliens": [f"Levels/L{i}/Alien{k}" for k in range(len(ALIENS.get(i, [])))],
    }
    out = []
    for kind, name, ahead in chain:
        if kind == "Kill":
            # The fighters come out when the fight begins; the fallen leave by themselves.
            linked = [{"DisableOnNext": False, "AObject": f} for f in waves[name]]
        elif name == "Duel":
            linked = []
        else:
            linked = [{"DisableOnNext": ahead is not None, "AObject": f"Levels/L{i}/{name}"}]
            if name in RESCUE_DESTINATIONS.get(i, ()):
                linked.append({"DisableOnNext": True, "AObject": f"Levels/L{i}/{name}Rescue"})
        out.append({"type": kind, "AsociatedObjects": linked})
    if i == 1:
        out[0]["AsociatedObjects"].append({"DisableOnNext": False, "AObject": "Canvas/Controls/Mobile/Spray"})
    return {"All": out}


# ---------------------------------------------------------------------------------------------------
# The player, the camera rig and the HUD.

HIT_PARTS = ["LeftHand", "LeftUpperHand", "RightHand", "RightUpperHand", "LeftLeg", "LeftUpperLeg", "RightLeg",
             "RightUpperLeg"]
# The whole two-button melee set: kick volumes at the even places, punch volumes at the odd ones,
# the order the punch and kick buttons arm them in.
KICK_PARTS = ["LeftLeg", "LeftUpperLeg", "RightLeg", "RightUpperLeg", "LeftKnee", "RightKnee", "Heel"]
PUNCH_PARTS = ["LeftHand", "LeftUpperHand", "RightHand", "RightUpperHand", "LeftElbow", "RightElbow", "Forehead"]
MELEE_PARTS = [part for pair in zip(KICK_PARTS, PUNCH_PARTS) for part in pair]


def hit_volume(part):
    hand = part in PUNCH_PARTS
    comps = [{"type": "CapsuleCollider", "radius": 0.12, "height": 0.4, "isTrigger": True, "enabled": False},
             {"type": "damageGiver", "DamageToGive": 10 if hand else 15,
              "HitFx": "Templates/HitSpark" if hand else "Templates/HeavySpark"}]
    if part == "RightLeg":
        # The straight kick sends a traffic car flying through this foot.
        comps.append({"type": "Kickcollidercontrols"})
    side = -0.3 if "Left" in part else 0.3 if "Right" in part else 0.0
    kind = part.replace("Left", "").replace("Right", "")
    bone, offset = LIMB_BONES[kind]
    comps.append(follow(side_bone(part, bone), offset))
    return obj(part, comps, tag="Hit", position=[side] + LIMB_PLACES[kind])


# The bone each striking part follows and where on it the volume sits (m in the bone's axes; a
# limb's bones point down it along -y): the fist below the hand's root, the forearm's middle, the
# foot's ball. Scaled with the body, so the large forms strike with their own, longer reach.
LIMB_BONES = {"Hand": ("Hand", (0, -0.07, 0.01)), "UpperHand": ("LowerArm", (0, -0.14, 0)),
              "Elbow": ("LowerArm", (0, 0, 0)), "Forehead": ("Head", (0, 0.16, 0.08)),
              "Leg": ("Foot", (0, -0.03, 0.1)), "UpperLeg": ("LowerLeg", (0, -0.22, 0)),
              "Knee": ("LowerLeg", (0, 0, 0.04)), "Heel": ("Foot", (0, -0.04, -0.04))}


def side_bone(part, bone):
    """The bone of the part's side: a part with no side (heel, forehead) takes the right foot or the head."""
    if bone in ("Head",):
        return bone
    side = "Left" if "Left" in part else "Right"
    return side + bone


# Where each hit volume sits along its limb (height, reach ahead), m: the hand and the foot reach
# furthest, so a body a metre away takes the blow of those, not of the whole arm.
LIMB_PLACES = {"Hand": [1.5, 0.6], "UpperHand": [1.45, 0.42], "Elbow": [1.35, 0.28], "Forehead": [1.85, 0.3],
               "Leg": [0.7, 0.6], "UpperLeg": [0.9, 0.42], "Knee": [0.55, 0.3], "Heel": [0.3, 0.45]}


# The four large bodies: (manager field, object name, rig field, robot model). The rigs' names say
# "Big" (what a figure drawn without a model goes by to stand large).
LARGE_FORMS = [("bighulk", "BigHulk", "bigavatar", "robot_hulk"),
               ("bigpanther", "BigPanther", "bigavatarpanther", "robot_panther"),
               ("bigantman", "BigAntman", "bigavatarantman", "robot_antman"),
               ("bighulk123", "BigHulk123", "bigavatarhulk", "robot_titan")]


def player():
    return obj("Player", [
        {"type": "Rigidbody", "mass": 70, "freezeRotation": True},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2, "center": [0, 1, 0]},
        {"type": "Animator", "controller": "char_hero", "applyRootMotion": True},
        {"type": "BasicBehaviour", "playerCamera": "Main Camera", "touch": True,
         "p_hitcol": [f"Player/HitBoxes/{part}" for part in MELEE_PARTS]},
        {"type": "AudioSource", "clip": "punch"},
        {"type": "MoveBehaviour", "audio": "Player"},
        # Flight at about the hero's running speed (twice that sprinting), under a sky as high as the
        # city's towers; the level's fences keep him from flying out sideways.
        {"type": "FlyBehaviour", "audio": "Player", "flyTopSpeed": 5, "flyCeiling": SKY},
        # Aiming over the shoulder while the aim button is held; the crosshair shows meanwhile.
        {"type": "AimBehaviour", "crosshair": "Canvas/Controls/Crosshair", "aimPivotOffset": [0.4, 1.5, 0],
         "aimCamOffset": [0.2, 0.2, -1.4]},
        {"type": "Fighter", **{f"hitBox{part}": f"Player/HitBoxes/{part}" for part in HIT_PARTS}},
        # A full bar carries three seconds of holding the fly button (a frame is a sixtieth of one).
        {"type": "Stamina_Controls", "drainPerFrame": 0.005, "player_stamina": "Canvas/Controls/Stamina/Fill",
         "staminatext": "Canvas/Controls/StaminaLow"},
        {"type": "Health_Bar", "HP": 130, "HealthBar": "Canvas/Controls/Health/Fill", "EnemyTag": "Hit",
         "clips": ["hit", "punch"], "gunhitclips": ["gunshot"]},
        # The large robot form: the body shown follows the character bought in the shop.
        {"type": "RobotTransformManager", "player_transformbar": "Canvas/Controls/TransformBar/Fill",
         "simplehulk": "Player/Small", **{field: f"Player/{name}" for field, name, _, _ in LARGE_FORMS},
         "transformbtn": "Canvas/Controls/Mobile/Transform", "transformbtnpan": "Canvas/Controls/Mobile/TransformPan",
         "transformbtnant": "Canvas/Controls/Mobile/TransformAnt", "transformbtnhulk": "Canvas/Controls/Mobile/TransformHulk",
         "smipleavatar": "SmallRig", **{rig: f"{name}Rig" for _, name, rig, _ in LARGE_FORMS}},
    ], [obj("Small", children=[hero_bodies("Player/Small")])] + [
        obj(name, [{"type": "SkinnedMeshRenderer", "model": model, "rig": "rig_robot"}], active=False)
        for _, name, _, model in LARGE_FORMS] + [
        # The hero's blows: hit volumes, switched on only while a strike lands.
        obj("HitBoxes", children=[hit_volume(part) for part in MELEE_PARTS]),
        # Where blows land on him: a relay the guards' fists strike (one blow per 1.5 s), and the
        # head and body the gangsters' strikes look for.
        obj("Relay", [{"type": "BoxCollider", "isTrigger": True, "size": [0.7, 1.2, 0.5]},
                      {"type": "HitBoxEnemy", "parentobj": "Player"}], position=[0, 1.1, 0]),
        obj("HeadBox", [{"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.5, 0.5]}], layer="Head",
            position=[0, 1.85, 0]),
        obj("BodyBox", [{"type": "BoxCollider", "isTrigger": True, "size": [0.7, 1.2, 0.6]}], layer="Body",
            position=[0, 1.0, 0]),
        # The person he carries out of the fire, shown by the rescue: the marker rides on his chest,
        # so the person lies across his shoulders as he walks. His arms hold the person by the
        # controller's carry overlay; the arms slot is the hold's mark and draws nothing.
        obj("Carry", [follow("Chest", rotate=True)], children=[
            obj("Person", [{"type": "SkinnedMeshRenderer", "model": "civilian_a", "rig": "rig_human",
                            "clip": "Carried"}],
                active=False, position=[0, -0.62, 0.02], rotation=[0, 90, 0]),
            obj("Arms", active=False)], position=[0, 1.25, 0]),
        # The guide arrow over the hero's head points at the next enemy or destination.
        obj("Arrow", [{"type": "MeshRenderer", "shape": "Cylinder", "materials": [GOLD], "castShadows": False},
                      {"type": "TargetPod", "arrowTarget": "Prison/MainGatePost"}], position=[0, 2.6, 0], scale=[0.15, 0.4, 0.15])],
        tag="Player", position=spawn_of(0))


def child(tree, path):
    """The object at a slash path below `tree` in a generated object tree."""
    for name in path.split("/"):
        tree = next(c for c in tree.get("children", []) if c["name"] == name)
    return tree


# The people the rescue scenes hand the hero, at his carry marker (Player/Carry) so they travel with
# him: the man of the staged fall and the boy of the stretcher (both the `Level1` set's slot 6), the
# man off the wall (`Hangwithwall` 6). The fire rescue's person and arms are there already.
CARRIED = {"Rescued": "civilian_b", "Hanger": "civilian_a"}


def level_wiring_of_player(hero):
    """What the levels add to the hero: the people he carries, the guide arrow's shape, the glow of
    the transformation and the duel's facing probe."""
    carry = child(hero, "Carry")
    person = child(hero, "Carry/Person")
    for name, model in CARRIED.items():
        carry["children"].append(obj(name, [
            {"type": "SkinnedMeshRenderer", "model": model, "rig": "rig_human", "clip": "Carried"}],
            active=False, position=list(person["position"]), rotation=list(person["rotation"])))
    # An arrow (shaft and head, along its forward axis) over the hero's head, which the pod turns
    # toward the current goal.
    arrow = child(hero, "Arrow")
    arrow["components"][0] = {"type": "MeshRenderer", "shape": "Mesh", "mesh": "arrow", "materials": [GOLD],
                              "castShadows": False}
    arrow["scale"] = [1, 1, 1]
    # The transformation animation lights the glow and plays its sound as its state begins; the
    # change of body puts it out.
    hero["components"].append({"type": "EffectEvents", "effect": "Player/TransformGlow", "sound": "transform"})
    hero["components"].append({"type": "StateBinding", "states": ["Transform"],
                                "onEnter": [{"target": "Player", "operation": "PlayEffect"}]})
    hero["children"].append(obj("TransformGlow", [
        {"type": "MeshRenderer", "shape": "Sphere", "materials": [[1.0, 0.85, 0.25, 0.45]], "castShadows": False}],
        active=False, position=[0, 1.1, 0], scale=[2.6, 2.8, 2.6]))
    # The small body wears the character last bought in the shop (characters 1 to 4; the free first
    # one is the default body).
    small = child(hero, "Small")
    defaults = [f"Player/Small/{part['name']}" for part in small["children"]]
    small["children"] += [body(SHOP_MODELS[k], name=f"Look{k}", active=False) for k in range(1, len(SHOP))]
    small["components"] = small.get("components", []) + [
        {"type": "BoughtCharacter", "looks": [None] + [f"Player/Small/Look{k}" for k in range(1, len(SHOP))],
         "defaultParts": defaults}]
    # Logs whether the hero and the first gangster face each other while a duel is on.
    hero["children"].append(obj("DuelProbe", [{"type": "PositionChecker", "target": "Gangster0"}], active=False))
    # The hammer of level 6's barred gate, held out in front ("opengate": the gate swings open at its
    # blow); its head knocks props over ("HammerJump"). The gate shows it, the gate puts it away.
    hero["children"].append(obj("Hammer", [{"type": "BoxCollider", "center": [0, 0, 0.35], "size": [0.2, 0.2, 0.9]}], [
        shape("Handle", "Box", [0.45, 0.30, 0.16, 1.0], [0, 0, 0.3], [0.08, 0.08, 0.8], collider=False),
        obj("Head", [{"type": "MeshRenderer", "shape": "Box", "materials": [BARS]},
                     {"type": "BoxCollider", "isTrigger": True}], tag="HammerJump", position=[0, 0, 0.75],
            scale=[0.45, 0.25, 0.25])], tag="opengate", active=False, position=[0.4, 1.1, 0.45]))
    # The relay the guards' fists and the bullets strike is solid, so a bullet meets it by contact
    # (the path on which it counts only the bullets by name); the fists still enter it.
    relay = child(hero, "Relay")
    relay["components"][0]["isTrigger"] = False
    return hero


def camera_rig():
    # Over the hero's right shoulder and a little above his head: he stands left of the middle and
    # low, so whoever he faces shows beside him. The rig pulls in front of any wall behind him.
    return obj("Main Camera", [
        {"type": "Camera", "fieldOfView": 60, "farClipPlane": 400},
        {"type": "AudioSource", "clip": "music_loop", "loop": True, "volume": 0.6},
        {"type": "ThirdPersonOrbitCam", "player": "Player", "pivotOffset": [0, 1.5, 0], "camOffset": [0.8, 0.5, -3.6]},
    ], tag="MainCamera", position=[0, 2.7, SPAWN_Z - 3])


# Coins a win pays, by level index (docs/levels.md): more for the later, longer levels.
WIN_COINS = [100 + 50 * i for i in range(LEVELS)]


def native_slot(path, bottom_left=False, bottom_right=False, top_left=False, top_right=False):
    """An ad slot: its native ad panel (filled when native ads are on) at the bottom of its screen,
    or, when they are off, the corner rectangles its flags name while it is shown."""
    return obj("NativeAd", [{"type": "Admob", "idBanner": "ca-app-pub-0000000000000000/0000000001",
                             "adNativePanel": f"{path}/Panel", "adIcon": f"{path}/Panel/Icon",
                             "adChoices": f"{path}/Panel/Choices", "adHeadline": f"{path}/Panel/Headline",
                             "adCallToAction": f"{path}/Panel/Action", "adAdvertiser": f"{path}/Panel/Advertiser",
                             "BottomLeft": bottom_left, "BottomRight": bottom_right, "TopLeft": top_left,
                             "TopRight": top_right}], [
        panel("Panel", "Bottom", 0, -20, 360, 100, PANEL, [
            obj("Icon", [ui("RawImage", "Left", 10, 0, 80, 80, WHITE)]),
            obj("Choices", [ui("RawImage", "TopRight", -6, 6, 20, 20, WHITE)]),
            label("", SMALL, WHITE, "Headline", align="left", anchor="TopLeft", x=100, y=10, w=240, h=30),
            label("", 18, MUTED, "Advertiser", align="left", anchor="TopLeft", x=100, y=42, w=240, h=24),
            label("", SMALL, ACCENT, "Action", align="right", anchor="BottomRight", x=-10, y=-8, w=160, h=30),
        ], active=False)])


# The interface keeps clear of the top 104 px: the ad layer keeps a banner in each top corner
# (50 units high, 100 canvas px), and on a 16:9 screen the two meet in the middle.
BANNER_ROOM = 104
# Behind every HUD text, so it reads over a bright sky, a fire or a dark wall alike (dark enough that
# even a white ground behind it leaves the warnings' red at 4.5:1 or better).
PLATE = [0.0, 0.0, 0.0, 0.8]
# The warnings of the HUD: a red light enough to read on the plate.
WARN = [1.0, 0.5, 0.45, 1.0]
# The on-screen controls are see-through, so the fight shows through them.
SEE_THROUGH = 0.55


def faint(color, alpha=SEE_THROUGH):
    return color[:3] + [alpha]


def bar(name, y, h, fill_color, icon, active=True):
    """A HUD bar: a rounded trough, its fill, and the icon of what it measures at its left end."""
    size = max(h * 1.6, 26)
    return obj(name, [ui("Image", "TopLeft", 44, y, 280, h, [0.08, 0.1, 0.16, 0.7], sprite="ui_bar", slice=12)], [
        panel("Fill", "Stretch", 0, 0, 100, 100, fill_color),
        obj("Gloss", [ui("Image", "Top", 0, 0, 280, h * 0.45, [1, 1, 1, 0.18])]),
        obj("Icon", [ui("Image", "Left", -size / 2, 0, size, size, WHITE, sprite=icon)]),
    ], active=active)


# Keys of keyboard play, shown on the pause panel and listed in README.md.
KEYS = [
    ("W A S D / arrows", "move"), ("mouse drag", "look around"), ("Space", "jump"), ("Shift", "sprint"),
    ("R", "run"), ("F", "fly"), ("J", "punch"), ("K", "kick"), ("1 2 3", "punch combo"), ("4 5 6", "kick combo"),
    ("T", "robot form"), ("E / right mouse", "aim"), ("Q / Left Alt", "other shoulder"), ("G", "spray"),
    ("Esc", "pause"),
]


def hud():
    top = BANNER_ROOM
    movement = [
        # Left thumb: the stick, and the ways of moving beside it.
        # The stick draws its own disc and knob; its box only takes the finger.
        obj("Stick", [ui("Image", "BottomLeft", 40, -40, 180, 180, [1, 1, 1, 0.0]), {"type": "Joystick"}]),
        button("Jump", [("Player", "onjumpbt")], "Jump", "BottomLeft", 244, -40, 96, 96, faint(TEAL),
               icon="icon_jump"),
        button("Sprint", [], "Sprint", "BottomLeft", 244, -158, 80, 80, faint(MUTED),
               down=[("Player", "onsprintbtdown")], up=[("Player", "onsprintbtup")], icon="icon_sprint"),
        button("Run", [], "Run", "BottomLeft", 40, -248, 80, 80, faint(MUTED),
               down=[("Player", "onrunbtdown")], up=[("Player", "onrunbtup")], icon="icon_run"),
        button("Fly", [], "Fly", "BottomLeft", 140, -248, 80, 80, faint(TEAL),
               down=[("Player", "flybtndown")], up=[("Player", "flybtnup")], icon="icon_wings"),
    ]
    attacks = [
        # Right thumb: the blows, the robot form and aiming.
        button("Punch", [("Player", "onpunchbtn")], "Punch", "BottomRight", -40, -40, 110, 110, faint(DANGER),
               key="j", icon="icon_fist"),
        button("Kick", [("Player", "onkickbtn")], "Kick", "BottomRight", -170, -48, 96, 96, faint(ACCENT), key="k",
               icon="icon_boot"),
        # The transform button; the manager shows only the first of the four.
        *[button(name, [("Player", "Robot_transform")], "Robot", "BottomRight", -48, -176, 80, 80, faint(GOLD),
                 active=name == "Transform", key="t", icon="icon_robot")
          for name in ("Transform", "TransformPan", "TransformAnt", "TransformHulk")],
        button("Aim", [], "Aim", "BottomRight", -286, -56, 80, 80, faint(MUTED),
               down=[("Player", "aimbtdown")], up=[("Player", "aimbtup")]),
        button("Shoulder", [("Player", "shoulderbt")], "<>", "BottomRight", -298, -150, 56, 56, faint(MUTED),
               key="q"),
        # The hose of the fire rescue: works inside the fire zone only; shown on that level.
        button("Spray", [("GameController", "startsprayanim")], "Spray", "BottomRight", -170, -176, 80, 80,
               faint(TEAL), active=False, key="g", icon="icon_spray"),
        # The six-button combo of the duels: three punches and three kicks.
        obj("Combo", children=[
            button(f"{kind}{k}", [("Player", f"{kind}Button{k}")], f"{kind[0]}{k}", "BottomRight",
                   -40 - 74 * (k - 1), -272 - (0 if kind == "Punch" else 74), 64, 64,
                   faint(DANGER if kind == "Punch" else ACCENT), key=str(k if kind == "Punch" else k + 3),
                   icon="icon_fist" if kind == "Punch" else "icon_boot")
            for kind in ("Punch", "Kick") for k in (1, 2, 3)]),
    ]
    # The free part of the screen is a touch pad: a drag there turns the camera.
    mobile = obj("Mobile", [ui("Image", "Stretch", 0, 0, 100, 100, [0, 0, 0, 0]), {"type": "TouchPad"}],
                 movement + attacks, active=False)
    crosshair = obj("Crosshair", [ui("Image", "Center", 0, 0, 6, 6, [1, 1, 1, 0.9])], [
        panel(f"Tick{k}", "Center", dx, dy, w, h, [1, 1, 1, 0.9])
        for k, (dx, dy, w, h) in enumerate([(-18, 0, 16, 3), (18, 0, 16, 3), (0, -18, 3, 16), (0, 18, 3, 16)])],
        active=False)
    controls = obj("Controls", children=[
        # Each bar is known by its icon: a heart, a bolt, the robot, a fist.
        bar("Health", top + 8, 22, DANGER, "icon_heart"),
        bar("Stamina", top + 42, 16, TEAL, "icon_bolt"),
        bar("TransformBar", top + 70, 12, GOLD, "icon_robot"),
        # The hero's bar in the duels: ten gangster strikes empty it.
        bar("DuelLife", top + 96, 14, ACCENT, "icon_fist", active=False),
        label("Out of stamina", SMALL, WARN, "StaminaLow", "left", "TopLeft", 24, top + 122, 300, 30,
              active=False, backing=PLATE),
        label("", BODY, WHITE, "Timer", anchor="Top", y=top + 4, w=160, h=40, backing=PLATE),
        label("", SMALL, GOLD, "Mission", anchor="Top", y=top + 52, w=560, h=84, backing=PLATE),
        label("", SMALL, GOLD, "RescueTime", anchor="TopRight", x=-112, y=top + 48, w=200, h=36, backing=PLATE),
        label("Help! Get me out of here!", SMALL, WHITE, "PersonMsg", anchor="Bottom", y=-200, w=520, h=50,
              active=False, backing=PLATE),
        label("HURRY!", SMALL, WARN, "ExtraTime", anchor="TopRight", x=-112, y=top + 8, w=200, h=36, active=False,
              backing=PLATE),
        label("Spray the fire three times, then lift the man out!", SMALL, GOLD, "FireMsg", anchor="Top",
              y=top + 190, w=560, h=50, active=False, backing=PLATE),
        crosshair,
        mobile,
    ])
    keys = "\n".join(f"{k}: {what}" for k, what in KEYS)
    # Each panel's content sits on a card of its own, clear of the banners and over the HUD's texts.
    paused = panel("Paused", "Stretch", 0, 0, 100, 100, DIM, [
        card("Card", 800, 480, 10),
        label("Paused", BODY, WHITE, "Title", anchor="Center", y=-190, w=400, h=60),
        # Resume goes through the level flow, which leaves the level music where it was.
        button("Resume", [("Flow", "OnTapResume")], "Resume", "Center", -200, -40, 260, 70, OK_GREEN),
        button("Restart", [("Flow", "OnTapRestart")], "Restart", "Center", -200, 50, 260, 70, TEAL),
        button("Main", [("Flow", "OnTapMain")], "Menu", "Center", -200, 140, 260, 70, DANGER),
        # What a desktop player has instead of the touch controls.
        label("Keyboard", SMALL, GOLD, "KeysTitle", "left", "Center", 190, -130, 360, 30),
        label(keys, 18, WHITE, "Keys", "left", "Center", 190, 60, 360, 340),
        # While paused the top corners hold the ad rectangles (when native ads are off).
        native_slot("Canvas/Paused/NativeAd", top_left=True, top_right=True),
    ], active=False)
    success = panel("Success", "Stretch", 0, 0, 100, 100, DIM, [
        card("Card", 520, 470, -25),
        label("Level complete", BODY, GOLD, "Title", anchor="Top", y=120, w=600, h=60),
        # Three stars over the buttons, the middle one raised; what the win paid, and beside the coin
        # the balance the shop spends.
        obj("Stars", children=[obj(f"Star{k}", [ui("Image", "Center", dx, -150 - (14 if dx == 0 else 0), 84, 84,
                                                   WHITE, sprite="star")])
                               for k, dx in enumerate((-96, 0, 96))]),
        label("", SMALL, GOLD, "Earned", align="right", anchor="Center", x=-150, y=-92, w=180, h=36),
        obj("CoinIcon", [ui("Image", "Center", -30, -92, 36, 36, WHITE, sprite="coin")]),
        label("", SMALL, GOLD, "Coins", align="left", anchor="Center", x=60, y=-92, w=120, h=36),
        button("Next", [("Flow", "OnTapNext")], "Next", "Center", 0, -40, 260, 70, OK_GREEN),
        button("Restart", [("Flow", "OnTapRestartOnSuccess")], "Replay", "Center", 0, 50, 260, 70, TEAL),
        button("Main", [("Flow", "OnTapMain")], "Menu", "Center", 0, 140, 260, 70, DANGER),
        # The rating panel opens from here; the level flow itself never shows it.
        obj("RateBtn", [ui("Button", "Center", 0, 230, 260, 60, GOLD,
                           onClick=[{"target": "Canvas/Success/RateBtn", "operation": "Show"}]),
                        {"type": "ObjectSwitch", "targets": ["Canvas/RateUs"]}], [label("Rate us", SMALL)]),
    ], active=False)
    success["components"].append({"type": "WinCoins", "coins": WIN_COINS, "earnedText": "Canvas/Success/Earned",
                                  "totalText": "Canvas/Success/Coins"})
    failed = panel("Failed", "Stretch", 0, 0, 100, 100, DIM, [
        card("Card", 520, 420, -50),
        label("Mission failed", BODY, DANGER, "Title", anchor="Top", y=120, w=600, h=60),
        # The countdown writes "Time's Up" here: the failed panel is what shows when time runs out.
        label("", BODY, DANGER, "TimeUp", anchor="Center", y=-150, w=600, h=60),
        # How the level was lost, filled in as the panel opens.
        label("", SMALL, WHITE, "Reason", anchor="Center", y=-80, w=480, h=40),
        button("Restart", [("Flow", "OnTapRestart")], "Retry", "Center", 0, 0, 260, 70, TEAL),
        button("Main", [("Flow", "OnTapMain")], "Menu", "Center", 0, 90, 260, 70, DANGER),
    ], active=False)
    # Each star's picture is what the widget colours: green up to the rating, white after it.
    stars = [obj(f"Star{k}", [ui("Button", "Center", -240 + 120 * k, 0, 90, 90, GOLD,
                                 onClick=[{"target": "Canvas/RateUs", "operation": f"onRate{k}"}]),
                              ui("Image", "Center", -240 + 120 * k, 0, 90, 90, WHITE)],
                 [label("\u2605", 56, PANEL)]) for k in range(1, 6)]
    rate = obj("RateUs", [ui("Image", "Stretch", 0, 0, 100, 100, DIM),
                          {"type": "Ratingss", "Rating": "Canvas/RateUs/Stars", "Thankyou": "Canvas/RateUs/Thanks",
                           "submit": "Canvas/RateUs/Submit",
                           **{f"btn{k}": f"Canvas/RateUs/Stars/Star{k}" for k in range(1, 6)}}], [
        obj("Stars", children=stars),
        label("Thank you!", BODY, GOLD, "Thanks", active=False),
        button("Submit", [("Canvas/RateUs", "onSubmit")], "Submit", "Center", 0, 140, 220, 70, OK_GREEN,
               active=False),
        button("Rate", [("Flow", "OnRated")], "Rate now", "Center", -140, 240, 220, 70, OK_GREEN),
        button("Later", [("Flow", "OnLater")], "Later", "Center", 140, 240, 220, 70, MUTED),
    ], active=False)
    return obj("Canvas", children=[
        # The in-level controls: the bars and texts, and the touch controls inside them, so a cut-scene
        # that hides the controls hides (and stills) the stick, the buttons and the touch pad too.
        controls,
        obj("GameControls", active=False),
        # The hint box stands apart from the controls, so a hint given as a cut-scene starts is seen.
        panel("HintBox", "Top", 0, top + 142, 560, 44, PANEL, [label("", SMALL, WHITE, "Hint")], active=False),
        button("PlayButton", [("Flow", "StartGame")], "Play", "Center", 0, 120, 300, 90, ACCENT, active=False),
        button("PauseBtn", [("Flow", "OnTapPause")], "", "TopRight", -24, top + 8, 72, 72, faint(MUTED, 0.7),
               active=False, icon="icon_pause"),
        panel("Fade", "Stretch", 0, 0, 100, 100, [0, 0, 0, 0], active=False),
        paused, success, failed, rate,
        obj("CAdd", active=False),
    ])


def controllers():
    return obj("GameController", [
        {"type": "Levels_Handler", "AllObjectives": [objectives(i) for i in range(LEVELS)],
         "toFade": "Canvas/Fade", "lastcheckpointtext": "Canvas/HintBox/Hint",
         "malestretcher": "Levels/L2/Stretcher"},
        {"type": "Game_Controller", "player": "Player", "timetext": "Canvas/Controls/ExtraTime",
         "missionstatement": "Canvas/Controls/Mission",
         "Enemyplayer": [f"Levels/L{i}" for i in range(LEVELS)],
         "playerpos": [f"Spawns/S{i}" for i in range(LEVELS)],
         "smoothcamera": "BuildingCam", "building": "Prison/Building", "fire": "Prison/Building/Fire",
         "firesound": "fire", "mat": [0.12, 0.08, 0.06, 1.0]},
        {"type": "Ironman_Controler", "missionstatement": "Canvas/Controls/Mission", "Arrow": "Player/Arrow",
         "Enemyplayer": [f"Gangster{k}" for k in range(len(GANGSTERS))]},
        {"type": "RescueController", "UIcanvas": "Canvas/Controls", "MainCamera": "Main Camera",
         "SmoothCamera": "SmoothCamera", "Player": "Player", "personmsg": "Canvas/Controls/PersonMsg",
         "timecountdown": "Canvas/Controls/RescueTime", "sj": "Canvas/Controls/Mobile/Stick",
         "Arrow": "Player/Arrow", "B_FreeFall": [f"Levels/L0/Fall/{fall_slot_name(k)}" for k in range(24)],
         **{name: rescue_slots(name, count) for name, count, _ in RESCUE_SETS if name != "Firerescue"},
         "Firerescue": FIRE_SLOTS},
        {"type": "Explosion_G_Controllers", "explosionparticles": ["Effects/Blast0", "Effects/Blast1"],
         "explosion": "explosion", "explosioncar": "explosion"},
    ], tag="GameController")


def scene():
    spawns = obj("Spawns", children=[obj(f"S{i}", position=spawn_of(i)) for i in range(LEVELS)])
    return {"name": "Game_Play", "objects": [
        # The prison by day; the burning level and the city levels bring moods of their own.
        mood("Environment", "day"),
        prison(), city(), spawns,
        fences("PrisonFence", -30, 30, -30, 30), fences("CityFence", CITY_X - 20, CITY_X + 20, -40, 40),
        # Templates copied at run time. The bullets are hit volumes worth 10 points, named as the
        # hero's relay accepts them by contact ("bullet_normal(Clone)", "bullet_normal 1(Clone)"): the
        # armed guard's pistol and the sentries' rifles.
        obj("Templates", children=[
            obj(name, [{"type": "Rigidbody", "useGravity": False}, {"type": "SphereCollider", "radius": 0.1},
                       {"type": "damageGiver", "DamageToGive": 10, "HitFx": "Templates/HitSpark"},
                       {"type": "MeshRenderer", "shape": "Sphere", "materials": [color], "castShadows": False}],
                tag="Hit", active=False, position=[0, -20, 0], scale=[0.1, 0.1, 0.1])
            for name, color in (("bullet_normal", GOLD), ("bullet_normal 1", [1.0, 0.5, 0.2, 1.0]))] + [
            # The sparks of a blow; the renderer knows them by name, and a heavy one shakes the camera.
            obj("HitSpark", active=False, position=[0, -20, 0], scale=[0.3, 0.3, 0.3]),
            obj("HeavySpark", active=False, position=[0, -20, 0], scale=[0.3, 0.3, 0.3])]),
        # Where the cut-scene camera may stand or look during the rescue scenes.
        obj("CameraPoints", children=[obj(n, position=list(pos)) for n, pos in CAMERA_POINTS]),
        obj("Rescue", children=[rescue_set(name, count, level) for name, count, level in RESCUE_SETS]),
        # Fireballs the explosion controller places where a car or a creature blows up.
        obj("Effects", children=[
            obj(f"Blast{k}", [{"type": "TimedEffect", "lifetime": 1.5}],
                active=False, scale=[3, 3, 3]) for k in range(2)]),
        obj("Levels", children=[level_group(i) for i in range(LEVELS)]),
        *[gangster(k) for k in range(len(GANGSTERS))],
        # The level setup runs its first frame before the player's health copies its HP, so the
        # per-level HP is the starting health: the controllers come first in the tree.
        controllers(),
        level_wiring_of_player(player()), camera_rig(),
        # The camera the fuel spill of level 5 cuts to: it circles the building as it catches fire.
        obj("BuildingCam", [{"type": "Camera", "depth": 1, "fieldOfView": 55},
                            {"type": "MovementCamera", "target": "Prison/Building", "speedMove": 1.5}],
            active=False, position=[18, 9, -24], rotation=[20, 0, 0]),
        obj("SmoothCamera", [{"type": "Camera"}, {"type": "SmoothFollow", "target": "Player",
                                                          **{n: f"CameraPoints/{n}" for n, _ in CAMERA_POINTS}}],
            active=False, position=[10, 8, -20], rotation=[20, 20, 0]),
        hud(),
        # Pausing and the end of a level take the touch controls away; the bars stay under the panel,
        # and the cut-scenes' own hiding of the whole set stays theirs. The success panel's coin count
        # is written as it opens and again by the panel's WinCoins once the win is paid.
        obj("Flow", [{"type": "Game_PlayScript", "PlayButton": "Canvas/PlayButton",
                      "Controls": "Canvas/Controls/Mobile", "CAdd": "Canvas/CAdd", "obj1": "Canvas/Controls",
                      "FailReason": "Canvas/Failed/Reason", "CoinsText": "Canvas/Success/Coins"}]),
        obj("Dialogs", [{"type": "AudioSource"},
                        {"type": "Dialogs_Panels", "successPanel": "Canvas/Success", "failedPanel": "Canvas/Failed",
                         "pausedPanel": "Canvas/Paused", "RateUsPanel": "Canvas/RateUs",
                         "PauseBtn": "Canvas/PauseBtn", "lvlComplete": "level_complete", "lvlFail": "level_fail",
                         "buttonSound": "click", "GameControls": "Canvas/GameControls",
                         "mobileControls": "Canvas/Controls/Mobile"}]),
        obj("Countdown", [{"type": "AudioSource", "clip": "whoosh"},
                          {"type": "Time_Controller", "timeTM": "Canvas/Controls/Timer",
                           "TimeUptext": "Canvas/Failed/TimeUp"}]),
        obj("Intro", [{"type": "LevelIntro"}]),
    ]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "assets", "scenes", "Game_Play.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
