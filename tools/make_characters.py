#!/usr/bin/env python3
"""Writes the characters: glTF 2.0 models and rigs in assets/models/.

Two rigs (skeleton and clips, no mesh): rig_human.gltf for every person, rig_robot.gltf for the large
robot forms, taller and broader. Both have the same bones and the same clips: a clip turns bones, so it
plays on either; only the hips' moves are scaled to the rig's size. One model per character
(NAME.gltf + NAME.bin): a single skinned mesh bound to its rig's skeleton, low-poly shapes in the
colours of its clothes (vertex colours; an alpha below 1 marks a part that glows).

Clips are keyframed here from small pose functions of the normalised time 0..1 (a clip lasts 1 s of
file time; the game plays it over its state's length). Run from the repository root:
    python3 tools/make_characters.py          # writes assets/models/
    python3 tools/make_characters.py --check  # fails when the files differ from what it would write
"""

import json
import math
import os
import struct
import sys

# ---------------------------------------------------------------------------------------------------
# Skeletons. Every bone's rest rotation is the identity: a bone is a point, its children offsets from
# it, so clips are plain rotations from the rest pose (arms hanging, legs straight, facing +z).
# Axes: +x is the character's right, +y up, +z forward. A rotation of a hanging arm by -90 degrees
# about x brings it forward; +x on the spine leans forward; +y turns toward the right.

BONES = [
    # name, parent, offset from parent in m (human proportions)
    ("Hips", None, (0.0, 0.95, 0.0)),
    ("Spine", "Hips", (0.0, 0.12, 0.0)),
    ("Chest", "Spine", (0.0, 0.18, 0.0)),
    ("Neck", "Chest", (0.0, 0.22, 0.0)),
    ("Head", "Neck", (0.0, 0.09, 0.0)),
    ("LeftUpperArm", "Chest", (-0.2, 0.17, 0.0)),
    ("LeftLowerArm", "LeftUpperArm", (0.0, -0.28, 0.0)),
    ("LeftHand", "LeftLowerArm", (0.0, -0.26, 0.0)),
    ("RightUpperArm", "Chest", (0.2, 0.17, 0.0)),
    ("RightLowerArm", "RightUpperArm", (0.0, -0.28, 0.0)),
    ("RightHand", "RightLowerArm", (0.0, -0.26, 0.0)),
    ("LeftUpperLeg", "Hips", (-0.1, -0.05, 0.0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0.0, -0.42, 0.0)),
    ("LeftFoot", "LeftLowerLeg", (0.0, -0.42, 0.0)),
    ("RightUpperLeg", "Hips", (0.1, -0.05, 0.0)),
    ("RightLowerLeg", "RightUpperLeg", (0.0, -0.42, 0.0)),
    ("RightFoot", "RightLowerLeg", (0.0, -0.42, 0.0)),
]
BONE_INDEX = {b[0]: i for i, b in enumerate(BONES)}

# The robot rig: 1.5 times as tall, shoulders and hips set wider still, so the large forms stand heavy.
RIGS = {
    "rig_human": {"scale": 1.0, "width": 1.0},
    "rig_robot": {"scale": 1.5, "width": 1.3},
}


def rig_offsets(rig):
    s, w = RIGS[rig]["scale"], RIGS[rig]["width"]
    out = []
    for name, parent, (x, y, z) in BONES:
        out.append((x * s * w, y * s, z * s))
    return out


def bind_positions(rig):
    offs = rig_offsets(rig)
    pos = []
    for i, (name, parent, _) in enumerate(BONES):
        base = pos[BONE_INDEX[parent]] if parent else (0.0, 0.0, 0.0)
        pos.append(tuple(base[k] + offs[i][k] for k in range(3)))
    return pos


# ---------------------------------------------------------------------------------------------------
# Small vector helpers.

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2])
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-9 else (0.0, 1.0, 0.0)


def quat_euler(x, y, z):
    """Degrees about x, then y, then z (the rotation applied to a vector is Rz * Ry * Rx)."""
    hx, hy, hz = math.radians(x) / 2, math.radians(y) / 2, math.radians(z) / 2
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return qmul(qz, qmul(qy, qx))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


# ---------------------------------------------------------------------------------------------------
# Meshes: low-poly pieces, each bound to one bone (or blended between a bone and its parent at a
# joint), put together into one mesh per character.

class Mesh:
    def __init__(self):
        self.pos, self.col, self.joints, self.weights, self.idx = [], [], [], [], []

    def vert(self, p, color, bones):
        """bones: [(bone name, weight)], at most 4."""
        self.pos.append(p)
        self.col.append(color)
        js = [BONE_INDEX[b] for b, _ in bones] + [0] * (4 - len(bones))
        ws = [w for _, w in bones] + [0.0] * (4 - len(bones))
        self.joints.append(js)
        self.weights.append(ws)
        return len(self.pos) - 1

    def tri(self, a, b, c):
        self.idx += [a, b, c]

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)


def frame_of(axis):
    """Two unit vectors across `axis`: u roughly the character's x, v roughly its z."""
    ref = (0.0, 0.0, 1.0) if abs(axis[2]) < 0.9 else (1.0, 0.0, 0.0)
    u = norm(cross(axis, ref))
    v = norm(cross(u, axis))
    if u[0] < 0 and abs(u[0]) > 0.3:
        u = mul(u, -1)
        v = mul(v, -1)
    return u, v


def prism(m, a, b, ra, rb, color, bone, sides=6, top_bones=None, twist=0.0, cap=True):
    """A faceted limb from a to b: an ellipse of radii ra = (across x, across z) at a, rb at b.
    top_bones blends the ring at a (a joint bending smoothly)."""
    axis = norm(sub(b, a))
    u, v = frame_of(axis)
    bottom_bones = [(bone, 1.0)]
    top = top_bones or bottom_bones
    ring_a, ring_b = [], []
    for k in range(sides):
        t = 2 * math.pi * (k + 0.5) / sides + twist
        ca, sa = math.cos(t), math.sin(t)
        ring_a.append(m.vert(add(a, add(mul(u, ca * ra[0]), mul(v, sa * ra[1]))), color, top))
        ring_b.append(m.vert(add(b, add(mul(u, ca * rb[0]), mul(v, sa * rb[1]))), color, bottom_bones))
    for k in range(sides):
        n = (k + 1) % sides
        m.quad(ring_a[k], ring_a[n], ring_b[n], ring_b[k])
    if cap:
        ca_ = m.vert(a, color, top)
        cb_ = m.vert(b, color, bottom_bones)
        for k in range(sides):
            n = (k + 1) % sides
            m.tri(ca_, ring_a[n], ring_a[k])
            m.tri(cb_, ring_b[k], ring_b[n])


def box(m, center, size, color, bone, top_scale=(1.0, 1.0), bones=None):
    """An axis box (size x, y, z); top_scale narrows the top face (x, z)."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    bl = bones or [(bone, 1.0)]
    corners = []
    for y, s in ((-hy, (1.0, 1.0)), (hy, top_scale)):
        for x, z in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            corners.append(m.vert((cx + x * hx * s[0], cy + y, cz + z * hz * s[1]), color, bl))
    b0, b1, b2, b3, t0, t1, t2, t3 = corners
    m.quad(b0, b3, b2, b1)
    m.quad(t0, t1, t2, t3)
    m.quad(b0, b1, t1, t0)
    m.quad(b1, b2, t2, t1)
    m.quad(b2, b3, t3, t2)
    m.quad(b3, b0, t0, t3)


def ellipsoid(m, center, radii, color, bone, rings=5, sides=8, lo=-1.0, hi=1.0, bones=None):
    """A faceted ellipsoid, or the band of it between heights lo and hi (-1 bottom, 1 top)."""
    bl = bones or [(bone, 1.0)]
    cx, cy, cz = center
    a0, a1 = math.asin(max(-1.0, min(1.0, lo))), math.asin(max(-1.0, min(1.0, hi)))
    grid = []
    for r in range(rings + 1):
        phi = a0 + (a1 - a0) * r / rings
        row = []
        for k in range(sides):
            t = 2 * math.pi * (k + 0.5) / sides
            row.append(m.vert((cx + radii[0] * math.cos(phi) * math.cos(t), cy + radii[1] * math.sin(phi),
                               cz + radii[2] * math.cos(phi) * math.sin(t)), color, bl))
        grid.append(row)
    for r in range(rings):
        for k in range(sides):
            n = (k + 1) % sides
            m.quad(grid[r][k], grid[r][n], grid[r + 1][n], grid[r + 1][k])
    if lo > -0.999:
        c = m.vert((cx, cy + radii[1] * lo, cz), color, bl)
        for k in range(sides):
            m.tri(c, grid[0][(k + 1) % sides], grid[0][k])
    if hi < 0.999:
        c = m.vert((cx, cy + radii[1] * hi, cz), color, bl)
        for k in range(sides):
            m.tri(c, grid[rings][k], grid[rings][(k + 1) % sides])


def cone(m, base, tip, r, color, bone, sides=4):
    prism(m, base, tip, (r, r), (0.002, 0.002), color, bone, sides=sides)


# ---------------------------------------------------------------------------------------------------
# People. A look is a dict of colours and shape choices; `person` builds the body around the human
# skeleton's bind pose.

SKIN = (0.93, 0.76, 0.62, 1.0)
DARK = (0.08, 0.08, 0.1, 1.0)
WHITE = (0.95, 0.95, 0.95, 1.0)


def glow(c):
    return (c[0], c[1], c[2], 0.5)


def person(look):
    P = bind_positions("rig_human")
    J = {b[0]: P[i] for i, b in enumerate(BONES)}
    m = Mesh()
    bulk = look.get("bulk", 1.0)
    skin = look.get("skin", SKIN)
    shirt = look["shirt"]
    pants = look["pants"]
    sleeve = look.get("sleeve", shirt)      # upper arm
    forearm = look.get("forearm", skin)
    hands = look.get("hands", skin)
    shoes = look.get("shoes", DARK)
    shin = look.get("shin", pants)

    # Pelvis and belly, chest wider at the shoulders.
    hips = J["Hips"]
    box(m, add(hips, (0, -0.02, 0)), (0.34 * bulk, 0.2, 0.22 * bulk), pants, "Hips", top_scale=(0.95, 0.95))
    prism(m, add(hips, (0, 0.06, 0)), J["Chest"], (0.16 * bulk, 0.11 * bulk), (0.17 * bulk, 0.12 * bulk),
          look.get("belly", shirt), "Spine", sides=8)
    chest_top = add(J["Chest"], (0, 0.2, 0))
    box(m, add(J["Chest"], (0, 0.09, 0)), (0.38 * bulk, 0.25, 0.24 * bulk), shirt, "Chest", top_scale=(1.2, 0.95))
    # Shoulders: a rounded cap over each arm's root.
    for side in ("Left", "Right"):
        ellipsoid(m, J[side + "UpperArm"], (0.075 * bulk, 0.07, 0.075 * bulk), sleeve, side + "UpperArm", rings=3,
                  sides=6)
    if look.get("belt"):
        prism(m, add(hips, (0, 0.03, 0)), add(hips, (0, 0.09, 0)), (0.175 * bulk, 0.12 * bulk),
              (0.175 * bulk, 0.12 * bulk), look["belt"], "Hips", sides=8)
    # Neck and head.
    prism(m, add(J["Neck"], (0, -0.04, 0)), add(J["Head"], (0, 0.02, 0)), (0.05, 0.05), (0.05, 0.05), skin,
          "Neck", sides=6)
    head_c = add(J["Head"], (0, 0.11, 0.0))
    ellipsoid(m, head_c, (0.112, 0.132, 0.12), look.get("face", skin), "Head", rings=5, sides=8)
    nose = add(head_c, (0, -0.01, 0.117))
    box(m, nose, (0.03, 0.04, 0.03), look.get("face", skin), "Head")
    eye = look.get("eyes", DARK)
    for dx in (-0.04, 0.04):
        box(m, add(head_c, (dx * 1.1, 0.02, 0.111)), (0.034, 0.024, 0.02), eye, "Head")
    # Arms: upper arm, forearm blended at the elbow, hand.
    for side in ("Left", "Right"):
        sh, el, wr = J[side + "UpperArm"], J[side + "LowerArm"], J[side + "Hand"]
        prism(m, sh, el, (0.07 * bulk, 0.07 * bulk), (0.058 * bulk, 0.058 * bulk), sleeve, side + "UpperArm")
        prism(m, el, wr, (0.058 * bulk, 0.058 * bulk), (0.047 * bulk, 0.047 * bulk), forearm, side + "LowerArm",
              top_bones=[(side + "LowerArm", 0.5), (side + "UpperArm", 0.5)])
        box(m, add(wr, (0, -0.05, 0.01)), (0.09 * bulk, 0.12, 0.1 * bulk), hands, side + "Hand",
            top_scale=(1.0, 0.9))
        if look.get("cuffs"):
            prism(m, add(el, (0, -0.18, 0)), add(wr, (0, 0.01, 0)), (0.052 * bulk, 0.052 * bulk),
                  (0.052 * bulk, 0.052 * bulk), look["cuffs"], side + "LowerArm")
    # Legs: thigh, shin blended at the knee, foot reaching forward.
    for side in ("Left", "Right"):
        hp, kn, an = J[side + "UpperLeg"], J[side + "LowerLeg"], J[side + "Foot"]
        prism(m, add(hp, (0, 0.04, 0)), kn, (0.095 * bulk, 0.095 * bulk), (0.07 * bulk, 0.072 * bulk), pants,
              side + "UpperLeg")
        prism(m, kn, add(an, (0, -0.01, 0)), (0.07 * bulk, 0.072 * bulk), (0.054 * bulk, 0.056 * bulk), shin,
              side + "LowerLeg", top_bones=[(side + "LowerLeg", 0.5), (side + "UpperLeg", 0.5)])
        box(m, add(an, (0, -0.01, 0.055)), (0.11 * bulk, 0.09, 0.26), shoes, side + "Foot", top_scale=(0.9, 0.8))
        if look.get("boots"):
            prism(m, add(an, (0, 0.0, 0)), add(an, (0, 0.16, 0)), (0.058 * bulk, 0.06 * bulk),
                  (0.056 * bulk, 0.058 * bulk), look["boots"], side + "LowerLeg")
    for extra in look.get("extras", []):
        extra(m, J, look)
    return m


# Extras: hair, headgear, clothes. Each takes the mesh, the joints and the look.

def hair_short(color):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.15, -0.012))
        ellipsoid(m, c, (0.12, 0.115, 0.131), color, "Head", rings=3, sides=8, lo=0.05)
    return f


def hair_spiky(color):
    def f(m, J, look):
        hair_short(color)(m, J, look)
        base = add(J["Head"], (0, 0.215, -0.02))
        for dx, dz, lean in ((0, 0.05, 0.06), (-0.06, 0.0, 0.05), (0.06, 0.0, 0.05), (0, -0.06, 0.05),
                             (-0.05, -0.07, 0.07), (0.05, -0.07, 0.07), (0, 0.0, 0.0)):
            b = add(base, (dx, 0.0, dz))
            tip = add(b, (dx * 1.4, 0.13, dz * 1.2 - lean))
            cone(m, b, tip, 0.045, color, "Head")
    return f


def mohawk(color):
    def f(m, J, look):
        for k in range(5):
            z = 0.07 - k * 0.045
            b = add(J["Head"], (0, 0.215 + 0.02 * math.cos(k), z))
            cone(m, b, add(b, (0, 0.1, -0.03)), 0.03, color, "Head")
    return f


def ponytail(color):
    def f(m, J, look):
        hair_short(color)(m, J, look)
        top = add(J["Head"], (0, 0.16, -0.125))
        prism(m, top, add(top, (0, -0.2, -0.06)), (0.04, 0.04), (0.02, 0.02), color, "Head", sides=5)
    return f


def helmet(color, visor):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.12, 0))
        ellipsoid(m, c, (0.132, 0.15, 0.142), color, "Head", rings=4, sides=8, lo=-0.35)
        box(m, add(c, (0, 0.01, 0.118)), (0.2, 0.06, 0.05), glow(visor), "Head")
        prism(m, add(c, (0, 0.1, 0.06)), add(c, (0, 0.15, -0.12)), (0.015, 0.05), (0.012, 0.02), visor, "Head",
              sides=4)
    return f


def hood(color, eyes):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.12, -0.02))
        ellipsoid(m, c, (0.137, 0.155, 0.142), color, "Head", rings=4, sides=8, lo=-0.6)
        box(m, add(J["Head"], (0, 0.07, 0.105)), (0.18, 0.07, 0.05), DARK, "Head")  # the mask
        for dx in (-0.045, 0.045):
            box(m, add(J["Head"], (dx, 0.135, 0.12)), (0.038, 0.02, 0.02), glow(eyes), "Head")
    return f


def bald_beard(color):
    def f(m, J, look):
        box(m, add(J["Head"], (0, 0.035, 0.075)), (0.17, 0.08, 0.09), color, "Head", top_scale=(1.1, 1.0))
        box(m, add(J["Head"], (0, 0.16, 0.116)), (0.17, 0.025, 0.02), color, "Head")  # brows
    return f


def horns(color):
    def f(m, J, look):
        for dx in (-1, 1):
            b = add(J["Head"], (0.07 * dx, 0.2, 0.02))
            cone(m, b, add(b, (0.08 * dx, 0.12, -0.04)), 0.03, color, "Head", sides=5)
    return f


def cap(color, brim):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.18, 0))
        ellipsoid(m, c, (0.125, 0.08, 0.135), color, "Head", rings=2, sides=8, lo=0.0)
        box(m, add(c, (0, 0.0, 0.145)), (0.19, 0.018, 0.1), brim, "Head")
        box(m, add(c, (0, 0.045, 0.122)), (0.04, 0.03, 0.02), (0.85, 0.7, 0.2, 1.0), "Head")  # badge
    return f


def fedora(color, band):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.21, 0))
        prism(m, c, add(c, (0, 0.012, 0)), (0.21, 0.21), (0.21, 0.21), color, "Head", sides=10)  # the brim
        prism(m, add(c, (0, 0.012, 0)), add(c, (0, 0.05, 0)), (0.13, 0.13), (0.13, 0.13), band, "Head", sides=8)
        prism(m, add(c, (0, 0.05, 0)), add(c, (0, 0.12, 0)), (0.13, 0.13), (0.1, 0.11), color, "Head", sides=8)
    return f


def shades():
    def f(m, J, look):
        box(m, add(J["Head"], (0, 0.13, 0.117)), (0.19, 0.04, 0.02), (0.02, 0.02, 0.03, 1.0), "Head")
    return f


def headband(color):
    def f(m, J, look):
        c = add(J["Head"], (0, 0.16, 0))
        prism(m, c, add(c, (0, 0.035, 0)), (0.12, 0.13), (0.12, 0.13), color, "Head", sides=8)
        prism(m, add(c, (0, 0.02, -0.12)), add(c, (0.02, -0.12, -0.21)), (0.02, 0.01), (0.02, 0.01), color, "Head",
              sides=4)
    return f


def cape(color):
    def f(m, J, look):
        # A stiff cape from the shoulders to the knees, flaring a little behind.
        top = add(J["Chest"], (0, 0.2, -0.13))
        pts = [(-0.2, 0.0, 0.0), (0.2, 0.0, 0.0), (0.23, -0.75, -0.1), (-0.23, -0.75, -0.1)]
        vs = [m.vert(add(top, p), color, [("Chest", 1.0)]) for p in pts]
        m.quad(vs[0], vs[1], vs[2], vs[3])
        box(m, add(J["Chest"], (0, 0.2, -0.1)), (0.42, 0.05, 0.06), color, "Chest")
    return f


def scarf(color):
    def f(m, J, look):
        n = J["Neck"]
        prism(m, add(n, (0, 0.0, 0)), add(n, (0, 0.06, 0)), (0.085, 0.08), (0.085, 0.08), color, "Neck", sides=8)
        prism(m, add(n, (0.03, 0.02, -0.08)), add(n, (0.1, -0.45, -0.18)), (0.045, 0.012), (0.05, 0.012), color,
              "Chest", sides=4)
    return f


def pads(color, size=1.0):
    def f(m, J, look):
        for side in ("Left", "Right"):
            c = add(J[side + "UpperArm"], (0, 0.03, 0))
            ellipsoid(m, c, (0.11 * size, 0.07 * size, 0.11 * size), color, side + "UpperArm", rings=3, sides=6,
                      lo=-0.2)
    return f


def crystals(color):
    def f(m, J, look):
        for side, s in (("Left", -1), ("Right", 1)):
            b = add(J[side + "UpperArm"], (0, 0.05, 0))
            for k, (dx, dz) in enumerate(((0.0, 0.0), (0.03 * s, 0.05), (0.03 * s, -0.05))):
                cone(m, add(b, (dx, 0, dz)), add(b, (dx + 0.06 * s, 0.14 - 0.03 * k, dz)), 0.03, glow(color),
                     side + "UpperArm", sides=4)
    return f


def emblem(color, shape="diamond"):
    def f(m, J, look):
        c = add(J["Chest"], (0, 0.12, 0.12 * look.get("bulk", 1.0)))
        if shape == "bolt":
            prism(m, add(c, (0.03, 0.06, 0)), add(c, (-0.03, -0.06, 0)), (0.02, 0.01), (0.02, 0.01), glow(color),
                  "Chest", sides=4)
        else:
            box(m, c, (0.09, 0.09, 0.02), color, "Chest", top_scale=(0.3, 1.0))
    return f


def badge_and_tie():
    def f(m, J, look):
        c = J["Chest"]
        box(m, add(c, (-0.09, 0.14, 0.118)), (0.04, 0.045, 0.01), (0.9, 0.75, 0.2, 1.0), "Chest")
        box(m, add(c, (0, 0.09, 0.117)), (0.035, 0.17, 0.01), (0.06, 0.08, 0.16, 1.0), "Chest", top_scale=(0.6, 1.0))
    return f


def lapels(shirt):
    def f(m, J, look):
        c = J["Chest"]
        box(m, add(c, (0, 0.11, 0.118)), (0.12, 0.2, 0.01), shirt, "Chest", top_scale=(1.3, 1.0))
        box(m, add(c, (0, 0.2, 0.12)), (0.05, 0.03, 0.012), (0.85, 0.7, 0.2, 1.0), "Chest")  # a gold chain clasp
    return f


def rags(color, skin):
    def f(m, J, look):
        # Torn shirt hanging off one side, a bare patch of belly, one trouser leg ripped to the knee.
        c = J["Spine"]
        box(m, add(c, (0.05, 0.02, 0.12)), (0.12, 0.1, 0.01), skin, "Spine")
        box(m, add(J["Chest"], (-0.16, -0.1, 0.0)), (0.06, 0.18, 0.2), color, "Chest", top_scale=(1.0, 1.0))
        kn = J["RightLowerLeg"]
        prism(m, add(kn, (0, -0.02, 0)), add(J["RightFoot"], (0, 0.05, 0)), (0.052, 0.055), (0.044, 0.046), skin,
              "RightLowerLeg")
    return f


def skirt(color):
    def f(m, J, look):
        h = J["Hips"]
        prism(m, add(h, (0, 0.05, 0)), add(h, (0, -0.3, 0)), (0.18, 0.13), (0.25, 0.2), color, "Hips", sides=8)
    return f


# The heroes: the four free ones first (the selection screen's order), then the shop's five.
HEROES = {
    "hero_blaze": {"shirt": (0.78, 0.16, 0.14, 1.0), "pants": (0.5, 0.08, 0.08, 1.0),
                   "hands": (0.98, 0.74, 0.18, 1.0), "shoes": (0.98, 0.74, 0.18, 1.0),
                   "boots": (0.98, 0.74, 0.18, 1.0), "belt": (0.98, 0.74, 0.18, 1.0), "bulk": 1.08,
                   "extras": [hair_spiky((1.0, 0.45, 0.08, 1.0)), emblem((1.0, 0.8, 0.2, 1.0))]},
    "hero_volt": {"shirt": (0.14, 0.34, 0.80, 1.0), "pants": (0.1, 0.2, 0.5, 1.0), "sleeve": (0.14, 0.34, 0.8, 1.0),
                  "forearm": (0.70, 0.88, 1.0, 1.0), "hands": (0.70, 0.88, 1.0, 1.0), "shoes": (0.7, 0.88, 1.0, 1.0),
                  "bulk": 0.92, "extras": [helmet((0.14, 0.34, 0.8, 1.0), (0.7, 0.92, 1.0, 1.0)),
                                           cape((0.1, 0.18, 0.45, 1.0)), emblem((0.8, 0.95, 1.0, 1.0), "bolt")]},
    "hero_titan": {"shirt": (0.18, 0.52, 0.26, 1.0), "pants": (0.12, 0.14, 0.12, 1.0), "sleeve": SKIN,
                   "hands": (0.12, 0.14, 0.12, 1.0), "boots": (0.12, 0.14, 0.12, 1.0), "bulk": 1.28,
                   "belt": (0.5, 0.4, 0.2, 1.0),
                   "extras": [bald_beard((0.3, 0.2, 0.12, 1.0)), pads((0.12, 0.14, 0.12, 1.0), 1.15)]},
    "hero_shade": {"shirt": (0.26, 0.20, 0.38, 1.0), "pants": (0.16, 0.12, 0.24, 1.0), "forearm": (0.26, 0.2, 0.38, 1.0),
                   "hands": (0.1, 0.08, 0.14, 1.0), "bulk": 0.95, "belt": (0.66, 0.40, 0.92, 1.0),
                   "extras": [hood((0.26, 0.2, 0.38, 1.0), (0.75, 0.5, 1.0, 1.0)), scarf((0.66, 0.40, 0.92, 1.0))]},
    "hero_rookie": {"shirt": (0.55, 0.58, 0.64, 1.0), "pants": (0.25, 0.28, 0.34, 1.0), "shoes": WHITE,
                    "extras": [hair_short((0.3, 0.2, 0.1, 1.0))]},
    "hero_striker": {"shirt": (0.90, 0.42, 0.10, 1.0), "pants": (0.2, 0.2, 0.22, 1.0), "sleeve": SKIN,
                     "hands": (0.9, 0.1, 0.1, 1.0), "bulk": 1.05,
                     "extras": [mohawk((0.15, 0.1, 0.05, 1.0)), headband((0.9, 0.1, 0.1, 1.0))]},
    "hero_frost": {"shirt": (0.62, 0.86, 0.96, 1.0), "pants": (0.16, 0.30, 0.60, 1.0), "forearm": (0.62, 0.86, 0.96, 1.0),
                   "hands": WHITE, "shoes": (0.16, 0.3, 0.6, 1.0),
                   "extras": [hair_spiky((0.92, 0.96, 1.0, 1.0)), crystals((0.7, 0.95, 1.0, 1.0))]},
    "hero_inferno": {"shirt": (0.60, 0.06, 0.08, 1.0), "pants": (0.15, 0.04, 0.04, 1.0), "hands": (1.0, 0.52, 0.08, 1.0),
                     "boots": (1.0, 0.52, 0.08, 1.0), "bulk": 1.1,
                     "extras": [hair_short((0.1, 0.05, 0.05, 1.0)), horns((1.0, 0.55, 0.1, 1.0)),
                                pads((1.0, 0.52, 0.08, 1.0), 0.9)]},
    "hero_goliath": {"shirt": (0.84, 0.70, 0.20, 1.0), "pants": (0.30, 0.16, 0.06, 1.0), "sleeve": (0.84, 0.7, 0.2, 1.0),
                     "hands": (0.3, 0.16, 0.06, 1.0), "boots": (0.3, 0.16, 0.06, 1.0), "bulk": 1.35,
                     "extras": [helmet((0.84, 0.7, 0.2, 1.0), (1.0, 0.6, 0.2, 1.0)), horns((0.95, 0.9, 0.8, 1.0)),
                                pads((0.3, 0.16, 0.06, 1.0), 1.2)]},
}

PEOPLE = {
    "guard": {"shirt": (0.12, 0.20, 0.48, 1.0), "pants": (0.08, 0.1, 0.16, 1.0), "belt": (0.05, 0.05, 0.05, 1.0),
              "shoes": DARK, "bulk": 1.05,
              "extras": [hair_short((0.2, 0.15, 0.1, 1.0)), cap((0.08, 0.12, 0.3, 1.0), DARK), badge_and_tie()]},
    "zombie": {"shirt": (0.38, 0.34, 0.28, 1.0), "pants": (0.25, 0.22, 0.3, 1.0), "skin": (0.52, 0.66, 0.44, 1.0),
               "hands": (0.52, 0.66, 0.44, 1.0), "forearm": (0.52, 0.66, 0.44, 1.0), "eyes": glow((0.95, 0.2, 0.1, 1.0)),
               "shoes": (0.2, 0.16, 0.12, 1.0),
               "extras": [hair_short((0.2, 0.22, 0.15, 1.0)), rags((0.38, 0.34, 0.28, 1.0), (0.52, 0.66, 0.44, 1.0))]},
    "gangster": {"shirt": (0.12, 0.12, 0.13, 1.0), "pants": (0.12, 0.12, 0.13, 1.0), "sleeve": (0.12, 0.12, 0.13, 1.0),
                 "forearm": (0.12, 0.12, 0.13, 1.0), "shoes": (0.3, 0.15, 0.08, 1.0),
                 "extras": [fedora((0.16, 0.14, 0.14, 1.0), (0.55, 0.10, 0.45, 1.0)), shades(),
                            lapels((0.55, 0.10, 0.45, 1.0))]},
    "civilian_a": {"shirt": (0.85, 0.75, 0.55, 1.0), "pants": (0.25, 0.35, 0.6, 1.0), "shoes": (0.45, 0.3, 0.2, 1.0),
                   "extras": [hair_short((0.35, 0.22, 0.12, 1.0))]},
    "civilian_b": {"shirt": (0.3, 0.62, 0.45, 1.0), "pants": (0.85, 0.8, 0.7, 1.0), "shin": SKIN,
                   "shoes": (0.6, 0.2, 0.25, 1.0), "sleeve": (0.3, 0.62, 0.45, 1.0),
                   "extras": [ponytail((0.55, 0.3, 0.12, 1.0)), skirt((0.85, 0.8, 0.7, 1.0))]},
}


# ---------------------------------------------------------------------------------------------------
# Robots: plated boxes over the robot skeleton, joints as dark balls, a visor or glowing eyes.

ROBOTS = {
    "robot_hulk": {"plate": (0.25, 0.55, 0.22, 1.0), "trim": (0.35, 0.20, 0.45, 1.0), "eye": (0.8, 1.0, 0.3, 1.0),
                   "head": "eyes", "bulk": 1.25, "fists": 1.4},
    "robot_panther": {"plate": (0.12, 0.12, 0.14, 1.0), "trim": (0.6, 0.6, 0.65, 1.0), "eye": (0.3, 0.9, 1.0, 1.0),
                      "head": "ears", "bulk": 0.95, "fists": 1.0},
    "robot_antman": {"plate": (0.75, 0.12, 0.12, 1.0), "trim": (0.15, 0.15, 0.15, 1.0), "eye": (0.7, 0.85, 1.0, 1.0),
                     "head": "antennae", "bulk": 1.05, "fists": 1.1},
    "robot_titan": {"plate": (0.55, 0.55, 0.60, 1.0), "trim": (0.9, 0.7, 0.1, 1.0), "eye": (1.0, 0.55, 0.1, 1.0),
                    "head": "visor", "bulk": 1.2, "fists": 1.25, "stacks": True},
}
JOINT = (0.18, 0.18, 0.2, 1.0)


def robot(look):
    P = bind_positions("rig_robot")
    J = {b[0]: P[i] for i, b in enumerate(BONES)}
    m = Mesh()
    b = look["bulk"]
    plate, trim, eye = look["plate"], look["trim"], look["eye"]
    s = RIGS["rig_robot"]["scale"]
    hips = J["Hips"]
    box(m, hips, (0.55 * b, 0.28, 0.36 * b), trim, "Hips", top_scale=(0.9, 0.9))
    prism(m, add(hips, (0, 0.1, 0)), J["Chest"], (0.2 * b, 0.15 * b), (0.22 * b, 0.16 * b), JOINT, "Spine", sides=6)
    # The chest: a heavy plate block, broad at the shoulders, a glowing core.
    box(m, add(J["Chest"], (0, 0.16, 0.0)), (0.62 * b, 0.42, 0.4 * b), plate, "Chest", top_scale=(1.25, 1.0))
    box(m, add(J["Chest"], (0, 0.2, 0.2 * b + 0.01)), (0.14, 0.12, 0.03), glow(eye), "Chest", top_scale=(0.6, 1.0))
    box(m, add(J["Chest"], (0, -0.02, 0.0)), (0.5 * b, 0.08, 0.36 * b), trim, "Chest")
    if look.get("stacks"):
        for dx in (-0.15, 0.15):
            prism(m, add(J["Chest"], (dx, 0.3, -0.2)), add(J["Chest"], (dx, 0.62, -0.26)), (0.06, 0.06),
                  (0.05, 0.05), trim, "Chest", sides=6)
    # Head.
    prism(m, J["Neck"], add(J["Head"], (0, 0.03, 0)), (0.07, 0.07), (0.07, 0.07), JOINT, "Neck", sides=6)
    hc = add(J["Head"], (0, 0.14, 0.02))
    kind = look["head"]
    if kind == "ears":
        box(m, hc, (0.26, 0.22, 0.28), plate, "Head", top_scale=(0.85, 0.8))
        for dx in (-0.09, 0.09):
            cone(m, add(hc, (dx, 0.1, -0.02)), add(hc, (dx * 1.3, 0.24, -0.04)), 0.05, plate, "Head", sides=3)
        box(m, add(hc, (0, 0.02, 0.14)), (0.22, 0.05, 0.03), glow(eye), "Head", top_scale=(1.0, 1.0))
    elif kind == "antennae":
        ellipsoid(m, hc, (0.15, 0.15, 0.16), plate, "Head", rings=4, sides=8)
        for dx in (-0.065, 0.065):
            ellipsoid(m, add(hc, (dx, 0.02, 0.13)), (0.05, 0.05, 0.03), glow(eye), "Head", rings=2, sides=6)
            prism(m, add(hc, (dx, 0.13, 0.0)), add(hc, (dx * 2.2, 0.36, 0.06)), (0.02, 0.02), (0.015, 0.015), trim,
                  "Head", sides=4)
    else:
        box(m, hc, (0.28, 0.26, 0.28), plate, "Head", top_scale=(0.9, 0.9))
        box(m, add(hc, (0, 0.13, 0)), (0.3, 0.04, 0.3), trim, "Head")
        if kind == "visor":
            box(m, add(hc, (0, 0.03, 0.145)), (0.24, 0.07, 0.02), glow(eye), "Head")
        else:
            for dx in (-0.06, 0.06):
                box(m, add(hc, (dx, 0.03, 0.145)), (0.06, 0.04, 0.02), glow(eye), "Head")
            box(m, add(hc, (0, -0.08, 0.14)), (0.16, 0.04, 0.02), trim, "Head")
    # Arms: shoulder plates, plated upper arm and forearm, joint balls, big fists.
    for side, sg in (("Left", -1), ("Right", 1)):
        sh, el, wr = J[side + "UpperArm"], J[side + "LowerArm"], J[side + "Hand"]
        ellipsoid(m, add(sh, (0.02 * sg, 0.05, 0)), (0.17 * b, 0.12, 0.17 * b), plate, side + "UpperArm", rings=3,
                  sides=6, lo=-0.3)
        box(m, add(sh, (0.0, -0.06, 0)), (0.2 * b, 0.06, 0.2 * b), trim, side + "UpperArm")
        box(m, mul(add(sh, el), 0.5), (0.15 * b, 0.34, 0.15 * b), plate, side + "UpperArm", top_scale=(1.1, 1.1))
        ellipsoid(m, el, (0.08 * b, 0.08, 0.08 * b), JOINT, side + "LowerArm", rings=3, sides=6)
        box(m, add(mul(add(el, wr), 0.5), (0, -0.01, 0)), (0.16 * b, 0.34, 0.17 * b), trim, side + "LowerArm",
            top_scale=(0.85, 0.85))
        f = look["fists"]
        box(m, add(wr, (0, -0.1 * f, 0.01)), (0.17 * f, 0.2 * f, 0.17 * f), plate, side + "Hand")
    # Legs.
    for side in ("Left", "Right"):
        hp, kn, an = J[side + "UpperLeg"], J[side + "LowerLeg"], J[side + "Foot"]
        box(m, add(mul(add(hp, kn), 0.5), (0, 0.02, 0)), (0.2 * b, 0.5, 0.22 * b), plate, side + "UpperLeg",
            top_scale=(1.15, 1.1))
        ellipsoid(m, kn, (0.1 * b, 0.1, 0.1 * b), JOINT, side + "LowerLeg", rings=3, sides=6)
        box(m, add(kn, (0, 0.0, 0.08 * b)), (0.14 * b, 0.14, 0.06), trim, side + "LowerLeg")  # knee guard
        box(m, add(mul(add(kn, an), 0.5), (0, 0.02, 0)), (0.19 * b, 0.62, 0.21 * b), trim, side + "LowerLeg",
            top_scale=(1.05, 1.05))
        box(m, add(an, (0, -0.03, 0.08)), (0.2 * b, 0.15, 0.38), plate, side + "Foot", top_scale=(0.85, 0.75))
    return m


# ---------------------------------------------------------------------------------------------------
# Clips. A pose is {bone: (x, y, z) degrees} plus an optional "root" offset of the hips (m, human
# size); a clip is a function of the normalised time 0..1 returning a pose, sampled at KEYS frames.

KEYS = 17


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def bell(t, start, peak, end):
    """0 before start, rising to 1 at peak, back to 0 at end."""
    if t <= start or t >= end:
        return 0.0
    if t < peak:
        return smooth((t - start) / (peak - start))
    return 1.0 - smooth((t - peak) / (end - peak))


def blend_pose(a, b, w):
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k, (0, 0, 0)), b.get(k, (0, 0, 0))
        out[k] = tuple(lerp(va[i], vb[i], w) for i in range(3))
    return out


def add_pose(*poses):
    out = {}
    for p in poses:
        for k, v in p.items():
            o = out.get(k, (0, 0, 0))
            out[k] = (o[0] + v[0], o[1] + v[1], o[2] + v[2])
    return out


def scale_pose(p, w):
    return {k: (v[0] * w, v[1] * w, v[2] * w) for k, v in p.items()}


RELAXED = {"LeftUpperArm": (0, 0, -8), "RightUpperArm": (0, 0, 8), "LeftLowerArm": (-10, 0, 0),
           "RightLowerArm": (-10, 0, 0)}
STANCE = {"LeftUpperArm": (-45, 10, -18), "RightUpperArm": (-40, -10, 18), "LeftLowerArm": (-110, 0, 0),
          "RightLowerArm": (-115, 0, 0), "Spine": (8, -10, 0), "Chest": (4, -8, 0), "Head": (-6, 16, 0),
          "LeftUpperLeg": (-18, 0, -4), "RightUpperLeg": (10, 0, 4), "LeftLowerLeg": (22, 0, 0),
          "RightLowerLeg": (14, 0, 0), "LeftFoot": (-6, 0, 0), "RightFoot": (-4, 0, 0), "root": (0, -0.04, 0)}


def idle(t):
    b = math.sin(2 * math.pi * t)
    p = dict(RELAXED)
    p.update({"Chest": (1.5 * b, 0, 0), "Head": (-1.5 * b, 3 * math.sin(2 * math.pi * t + 1), 0),
              "LeftUpperArm": (2 * b, 0, -8 - 1.5 * b), "RightUpperArm": (2 * b, 0, 8 + 1.5 * b),
              "root": (0, -0.008 * (1 - b) / 2, 0)})
    return p


def fight_idle(t):
    b = math.sin(2 * math.pi * t)
    p = dict(STANCE)
    p["root"] = (0, -0.04 - 0.015 * (1 + b) / 2, 0)
    p["Chest"] = (4 + 2 * b, -8, 0)
    return p


def gait(t, stride, knee, arm, bounce, lean, cycles=1, elbow=-20):
    """A walk or run cycle: legs swing opposite, the arms against the legs."""
    ph = 2 * math.pi * cycles * t
    s = math.sin(ph)
    c = math.cos(ph)
    p = {
        "LeftUpperLeg": (-stride * s, 0, 0), "RightUpperLeg": (stride * s, 0, 0),
        "LeftLowerLeg": (knee * max(0.0, math.sin(ph - 1.2)) + 6, 0, 0),
        "RightLowerLeg": (knee * max(0.0, -math.sin(ph - 1.2)) + 6, 0, 0),
        "LeftFoot": (-8 * c, 0, 0), "RightFoot": (8 * c, 0, 0),
        "LeftUpperArm": (arm * s, 0, -8), "RightUpperArm": (-arm * s, 0, 8),
        "LeftLowerArm": (elbow - 10 * max(0.0, s), 0, 0), "RightLowerArm": (elbow - 10 * max(0.0, -s), 0, 0),
        "Spine": (lean, 4 * s, 0), "Chest": (0, -8 * s, 0), "Head": (-lean * 0.6, 4 * s, 0),
        "root": (0, -bounce * abs(c), 0),
    }
    return p


def walk(t):
    return gait(t, 26, 40, 22, 0.03, 3)


def run(t):
    return gait(t, 42, 85, 45, 0.06, 12, cycles=2, elbow=-80)


def sprint(t):
    return gait(t, 55, 105, 62, 0.08, 20, cycles=2, elbow=-95)


def zombie_base():
    return {"Spine": (18, 0, 6), "Chest": (10, 8, 0), "Head": (14, -12, 16),
            "LeftUpperArm": (-80, 0, -10), "RightUpperArm": (-70, 0, 14), "LeftLowerArm": (-10, 0, 0),
            "RightLowerArm": (-25, 0, 0), "LeftHand": (20, 0, 0), "RightHand": (30, 0, 0)}


def zombie_idle(t):
    b = math.sin(2 * math.pi * t)
    return add_pose(zombie_base(), {"Chest": (3 * b, 4 * b, 0), "Head": (0, 6 * b, 4 * b),
                                    "LeftUpperArm": (4 * b, 0, 0), "RightUpperArm": (-4 * b, 0, 0),
                                    "LeftLowerLeg": (8, 0, 0), "RightLowerLeg": (8, 0, 0)})


def zombie_walk(t):
    # A shamble: the left leg drags, the body lurches to the side of the step.
    ph = 2 * math.pi * t
    s = math.sin(ph)
    p = zombie_base()
    p.update({"LeftUpperLeg": (-14 * s, 0, -4), "RightUpperLeg": (26 * s, 0, 4),
              "LeftLowerLeg": (14 + 10 * max(0.0, s), 0, 0), "RightLowerLeg": (10 + 45 * max(0.0, -s), 0, 0),
              "Spine": (18, 6 * s, 6 + 8 * s), "Head": (14, -12, 16 - 10 * s),
              "LeftUpperArm": (-80 + 10 * s, 0, -10), "RightUpperArm": (-70 - 10 * s, 0, 14),
              "root": (0.03 * s, -0.04 - 0.03 * abs(math.cos(ph)), 0)})
    return p


def strike(base, hit, t, start=0.15, peak=0.4, end=0.85):
    return blend_pose(base, hit, bell(t, start, peak, end))


def jab(side):
    # The striking shoulder turns forward (a right jab turns the chest to the left, -y).
    s = -1 if side == "Left" else 1
    o = "Right" if side == "Left" else "Left"
    return {side + "UpperArm": (-97, 0, 2 * s), side + "LowerArm": (-4, 0, 0), side + "Hand": (0, 0, 0),
            o + "UpperArm": (-50, 0, -18 * s), o + "LowerArm": (-115, 0, 0),
            "Spine": (6, -10 * s, 0), "Chest": (4, -7 * s, 0), "Head": (-4, 14 * s, 0),
            "LeftUpperLeg": (-20, 0, -4), "RightUpperLeg": (12, 0, 4), "LeftLowerLeg": (24, 0, 0),
            "RightLowerLeg": (12, 0, 0), "root": (0, -0.03, 0.06)}


def hook(side):
    s = -1 if side == "Left" else 1
    o = "Right" if side == "Left" else "Left"
    return {side + "UpperArm": (-10, 0, 98 * s), side + "LowerArm": (-95, 0, 0),
            o + "UpperArm": (-50, 0, -18 * s), o + "LowerArm": (-115, 0, 0),
            "Spine": (2, -30 * s, 0), "Chest": (0, -22 * s, 0), "Head": (-4, 24 * s, 0),
            "LeftUpperLeg": (-18, 0, -4), "RightUpperLeg": (10, 0, 4), "LeftLowerLeg": (22, 0, 0),
            "RightLowerLeg": (14, 0, 0), "root": (0, -0.05, 0.04)}


def uppercut(side):
    s = -1 if side == "Left" else 1
    o = "Right" if side == "Left" else "Left"
    return {side + "UpperArm": (-80, 0, 6 * s), side + "LowerArm": (-75, 0, 0),
            o + "UpperArm": (-45, 0, -18 * s), o + "LowerArm": (-115, 0, 0),
            "Spine": (12, -18 * s, 0), "Chest": (0, -12 * s, 0), "Head": (-20, 10 * s, 0),
            "LeftUpperLeg": (-24, 0, -4), "RightUpperLeg": (10, 0, 4), "LeftLowerLeg": (20, 0, 0),
            "RightLowerLeg": (8, 0, 0), "root": (0, -0.02, 0.14)}


def kick_front(side, height=1.0):
    s = -1 if side == "Left" else 1
    o = "Right" if side == "Left" else "Left"
    return {side + "UpperLeg": (-85 * height, 0, 0), side + "LowerLeg": (6, 0, 0), side + "Foot": (-20, 0, 0),
            o + "UpperLeg": (6, 0, 0), o + "LowerLeg": (10, 0, 0),
            "Spine": (-16, -6 * s, 0), "Chest": (-6, 0, 0), "Head": (16, 0, 0),
            "LeftUpperArm": (-40, 0, -30), "RightUpperArm": (-40, 0, 30), "LeftLowerArm": (-100, 0, 0),
            "RightLowerArm": (-100, 0, 0), "root": (0, 0.0, -0.04)}


def kick_chamber(side):
    return {side + "UpperLeg": (-75, 0, 0), side + "LowerLeg": (100, 0, 0),
            "Spine": (-6, 0, 0), "LeftUpperArm": (-40, 0, -25), "RightUpperArm": (-40, 0, 25),
            "LeftLowerArm": (-100, 0, 0), "RightLowerArm": (-100, 0, 0)}


def kick_round(side):
    s = -1 if side == "Left" else 1
    return {side + "UpperLeg": (-70, -30 * s, 70 * s), side + "LowerLeg": (10, 0, 0), side + "Foot": (-20, 0, 0),
            "Spine": (-10, -40 * s, -20 * s), "Chest": (0, -20 * s, 0), "Head": (10, 40 * s, 10 * s),
            "LeftUpperArm": (-30, 0, -50), "RightUpperArm": (-30, 0, 50), "LeftLowerArm": (-90, 0, 0),
            "RightLowerArm": (-90, 0, 0), "root": (0, 0.02, 0)}


def kick_clip(side, hit, base=STANCE):
    # Chamber the knee, snap the leg out, hold, bring it back.
    def f(t):
        if t < 0.14:
            return blend_pose(base, kick_chamber(side), smooth(t / 0.14))
        if t < 0.28:
            return blend_pose(kick_chamber(side), hit, smooth((t - 0.14) / 0.14))
        if t < 0.5:
            return hit
        return blend_pose(hit, base, smooth((t - 0.5) / 0.5))
    return f


def punch_clip(hit, base=STANCE, start=0.04, peak=0.26, end=0.8):
    return lambda t: strike(base, hit, t, start, peak, end)


def combo(parts, base=STANCE):
    """Blows one after the other over the clip: [(pose, start, peak, end)]."""
    def f(t):
        p = base
        for hit, a, b, c in parts:
            w = bell(t, a, b, c)
            if w > 0:
                p = blend_pose(p, hit, w)
        return p
    return f


def reaction(kind):
    """Hit reactions 1..6, matching the blows: head snapped back, doubled over, spun, knocked back..."""
    hits = {
        1: {"Head": (-30, 15, 0), "Chest": (-12, 0, 0), "Spine": (-6, 0, 0), "root": (0, 0, -0.12)},
        2: {"Spine": (30, 0, 0), "Chest": (20, 0, 0), "Head": (10, 0, 0), "LeftUpperArm": (-40, 0, -10),
            "RightUpperArm": (-40, 0, 10), "LeftLowerArm": (-80, 0, 0), "RightLowerArm": (-80, 0, 0),
            "LeftLowerLeg": (30, 0, 0), "RightLowerLeg": (30, 0, 0), "root": (0, -0.1, -0.1)},
        3: {"Spine": (5, -35, 0), "Chest": (0, -20, 10), "Head": (0, -30, 15), "LeftUpperArm": (0, 0, -40),
            "root": (0, 0, -0.06)},
        4: {"Spine": (25, 10, 0), "Chest": (15, 0, 0), "LeftUpperLeg": (-20, 0, 0), "LeftLowerLeg": (40, 0, 0),
            "root": (0, -0.08, -0.15)},
        5: {"Head": (-40, -20, 0), "Chest": (-20, -10, 0), "Spine": (-10, 0, 0), "LeftUpperArm": (-30, 0, -50),
            "RightUpperArm": (-30, 0, 50), "root": (0, 0.02, -0.2)},
        6: {"Spine": (-20, 0, 0), "Chest": (-15, 0, 0), "Head": (-20, 0, 0), "LeftUpperArm": (-60, 0, -40),
            "RightUpperArm": (-60, 0, 40), "LeftUpperLeg": (-30, 0, 0), "RightUpperLeg": (-20, 0, 0),
            "LeftLowerLeg": (30, 0, 0), "RightLowerLeg": (30, 0, 0), "root": (0, -0.05, -0.35)},
    }[kind]
    return lambda t: blend_pose(STANCE, add_pose(STANCE, hits), bell(t, 0.0, 0.2, 1.0))


def death(t):
    # Knees give, the body falls back and lies on the ground.
    k = smooth(t / 0.5)
    f = smooth((t - 0.3) / 0.45)
    p = {"LeftLowerLeg": (60 * k - 50 * f, 0, 0), "RightLowerLeg": (70 * k - 60 * f, 0, 0),
         "LeftUpperLeg": (-30 * k + 20 * f, 0, -5), "RightUpperLeg": (-20 * k + 15 * f, 0, 5),
         "Spine": (10 * k - 10 * f, 0, 0), "Head": (10 * k - 30 * f, 20 * f, 0),
         "LeftUpperArm": (-30 * k, 0, -10 - 60 * f), "RightUpperArm": (-20 * k, 0, 10 + 70 * f),
         "Hips": (-88 * f, 0, 0), "root": (0, -0.3 * k - 0.5 * f, -0.4 * f)}
    return p


def knockout(t):
    # Thrown down flat at once and left there: the large form's blows.
    f = smooth(t / 0.35)
    return {"Hips": (-90 * f, 0, 0), "Head": (-20 * f, 30 * f, 0), "LeftUpperArm": (0, 0, -80 * f),
            "RightUpperArm": (0, 0, 80 * f), "LeftUpperLeg": (0, 0, -15 * f), "RightUpperLeg": (0, 0, 15 * f),
            "root": (0, -0.82 * f, -0.8 * f)}


def lying(t):
    return knockout(1.0)


def jump(t):
    crouch = bell(t, 0.0, 0.12, 0.3)
    tuck = bell(t, 0.2, 0.5, 0.9)
    p = {"LeftUpperLeg": (-30 * crouch - 50 * tuck, 0, 0), "RightUpperLeg": (-30 * crouch - 30 * tuck, 0, 0),
         "LeftLowerLeg": (60 * crouch + 80 * tuck, 0, 0), "RightLowerLeg": (60 * crouch + 40 * tuck, 0, 0),
         "LeftUpperArm": (20 * crouch - 120 * tuck, 0, -20), "RightUpperArm": (20 * crouch - 100 * tuck, 0, 20),
         "Spine": (20 * crouch, 0, 0), "root": (0, -0.2 * crouch, 0)}
    return p


def fall(t):
    b = math.sin(2 * math.pi * t)
    return {"LeftUpperArm": (-150 + 20 * b, 0, -40), "RightUpperArm": (-150 - 20 * b, 0, 40),
            "LeftUpperLeg": (-20 + 20 * b, 0, -10), "RightUpperLeg": (-20 - 20 * b, 0, 10),
            "LeftLowerLeg": (40, 0, 0), "RightLowerLeg": (40, 0, 0), "Spine": (-15, 0, 0), "Head": (-20, 0, 0)}


def civilian_fall(t):
    return blend_pose(fall(t * 3 % 1.0), lying(0), smooth((t - 0.6) / 0.3))


def fly(t):
    b = math.sin(2 * math.pi * t)
    return {"Hips": (70, 0, 0), "Head": (-60, 0, 0), "Spine": (4, 0, 0),
            "RightUpperArm": (-170, 0, 4), "RightLowerArm": (0, 0, 0), "LeftUpperArm": (10, 0, -20),
            "LeftLowerArm": (-20, 0, 0), "LeftUpperLeg": (4 + 4 * b, 0, -4), "RightUpperLeg": (10 - 4 * b, 0, 4),
            "LeftLowerLeg": (10, 0, 0), "RightLowerLeg": (20, 0, 0), "LeftFoot": (40, 0, 0), "RightFoot": (40, 0, 0),
            "root": (0, 0.2 + 0.03 * b, 0)}


def hover(t):
    b = math.sin(2 * math.pi * t)
    return {"LeftUpperArm": (-10, 0, -35 - 5 * b), "RightUpperArm": (-10, 0, 35 + 5 * b),
            "LeftLowerArm": (-30, 0, 0), "RightLowerArm": (-30, 0, 0),
            "LeftUpperLeg": (-15 + 5 * b, 0, -4), "RightUpperLeg": (-5 - 5 * b, 0, 4),
            "LeftLowerLeg": (30, 0, 0), "RightLowerLeg": (20, 0, 0), "LeftFoot": (35, 0, 0), "RightFoot": (35, 0, 0),
            "Head": (8, 0, 0), "root": (0, 0.1 + 0.05 * b, 0)}


def carry(t):
    # Both hands up at the shoulders, holding the person lying across them.
    return {"LeftUpperArm": (-125, 0, -30), "RightUpperArm": (-125, 0, 30), "LeftLowerArm": (-95, 0, 0),
            "RightLowerArm": (-95, 0, 0), "Spine": (6, 0, 0), "Head": (8, 0, 0)}


def carried(t):
    # Lying across the carrier's shoulders, limbs hanging to the ground (with the body turned flat,
    # down is behind the chest: the arms and legs swing back to hang).
    b = math.sin(2 * math.pi * t)
    return {"Hips": (-90, 0, 0), "LeftUpperArm": (85 + 6 * b, 0, -8), "RightUpperArm": (85 - 6 * b, 0, 8),
            "LeftLowerArm": (-10, 0, 0), "RightLowerArm": (-10, 0, 0),
            "LeftUpperLeg": (80, 0, -6), "RightUpperLeg": (74, 0, 6), "LeftLowerLeg": (25, 0, 0),
            "RightLowerLeg": (30, 0, 0), "Head": (30, 0, 0)}


def spray(t):
    b = math.sin(6 * math.pi * t)
    return {"LeftUpperArm": (-70, 20, -10), "RightUpperArm": (-60, -10, 10), "LeftLowerArm": (-20, 0, 0),
            "RightLowerArm": (-40, 0, 0), "Spine": (8, 12 * b, 0), "Chest": (0, 8 * b, 0),
            "LeftUpperLeg": (-20, 0, -4), "RightUpperLeg": (12, 0, 4), "LeftLowerLeg": (18, 0, 0),
            "RightLowerLeg": (10, 0, 0), "root": (0, -0.03, 0)}


def transform(t):
    # Crouch, gather, then burst up with the arms flung wide.
    g = bell(t, 0.0, 0.4, 0.75)
    r = bell(t, 0.5, 0.75, 1.0)
    return {"Spine": (35 * g - 20 * r, 0, 0), "Chest": (15 * g - 15 * r, 0, 0), "Head": (20 * g - 30 * r, 0, 0),
            "LeftUpperArm": (-60 * g - 40 * r, 0, -10 - 80 * r), "RightUpperArm": (-60 * g - 40 * r, 0, 10 + 80 * r),
            "LeftLowerArm": (-100 * g, 0, 0), "RightLowerArm": (-100 * g, 0, 0),
            "LeftUpperLeg": (-50 * g, 0, -15 * r), "RightUpperLeg": (-50 * g, 0, 15 * r),
            "LeftLowerLeg": (90 * g, 0, 0), "RightLowerLeg": (90 * g, 0, 0), "root": (0, -0.3 * g + 0.05 * r, 0)}


def lift(t):
    # Bend down, take the person up onto the shoulders.
    d = bell(t, 0.0, 0.35, 0.8)
    u = smooth((t - 0.5) / 0.5)
    base = blend_pose({}, carry(0), u)
    return add_pose(base, {"Spine": (50 * d, 0, 0), "LeftUpperLeg": (-60 * d, 0, 0), "RightUpperLeg": (-60 * d, 0, 0),
                           "LeftLowerLeg": (90 * d, 0, 0), "RightLowerLeg": (90 * d, 0, 0),
                           "LeftUpperArm": (-60 * d * (1 - u), 0, 0), "RightUpperArm": (-60 * d * (1 - u), 0, 0),
                           "root": (0, -0.35 * d, 0)})


def aim(t):
    b = math.sin(2 * math.pi * t)
    return {"RightUpperArm": (-88, -12, 4), "RightLowerArm": (0, 0, 0), "LeftUpperArm": (-80, 28, -4),
            "LeftLowerArm": (-30, 0, 0), "Spine": (0, 10, 0), "Chest": (0, 10 + b, 0), "Head": (0, -18, 0),
            "LeftUpperLeg": (-14, 0, -6), "RightUpperLeg": (8, 0, 6), "LeftLowerLeg": (12, 0, 0),
            "RightLowerLeg": (6, 0, 0)}


def fire(t):
    k = bell(t, 0.0, 0.08, 0.5)
    return add_pose(aim(t), {"RightUpperArm": (-14 * k, 0, 0), "RightLowerArm": (-20 * k, 0, 0),
                             "Chest": (-4 * k, 0, 0), "Head": (-4 * k, 0, 0)})


def picked_up(t):
    # The boy of the pick-up: reaching up, then lifted.
    return blend_pose({"LeftUpperArm": (-150, 0, -20), "RightUpperArm": (-150, 0, 20)}, carried(0), smooth((t - 0.6) / 0.4))


def hanging(t):
    b = math.sin(4 * math.pi * t)
    hang = {"LeftUpperArm": (-175, 0, -10), "RightUpperArm": (-175, 0, 10), "LeftUpperLeg": (-10 * b, 0, 0),
            "RightUpperLeg": (10 * b, 0, 0), "LeftLowerLeg": (20, 0, 0), "RightLowerLeg": (20, 0, 0)}
    return blend_pose(hang, carried(0), smooth((t - 0.75) / 0.25))


def wave_help(t):
    b = math.sin(4 * math.pi * t)
    return {"LeftUpperArm": (-160, 0, -30 - 15 * b), "RightUpperArm": (-160, 0, 30 + 15 * b),
            "LeftLowerArm": (-20, 0, 0), "RightLowerArm": (-20, 0, 0), "Head": (-15, 0, 0), "Spine": (-4, 0, 0)}


def cower(t):
    b = math.sin(2 * math.pi * t)
    return {"Spine": (25, 0, 0), "Head": (20, 0, 0), "LeftUpperArm": (-70, 0, -10), "RightUpperArm": (-70, 0, 10),
            "LeftLowerArm": (-120, 0, 0), "RightLowerArm": (-120, 0, 0), "LeftUpperLeg": (-40, 0, 0),
            "RightUpperLeg": (-40, 0, 0), "LeftLowerLeg": (70, 0, 0), "RightLowerLeg": (70, 0, 0),
            "root": (0, -0.18 + 0.01 * b, 0)}


def guard_swing(kind):
    if kind == 1:
        return punch_clip(jab("Right"), base=fight_idle(0), start=0.15, peak=0.42, end=0.8)
    if kind == 2:
        return punch_clip(hook("Left"), base=fight_idle(0), start=0.15, peak=0.45, end=0.85)
    return punch_clip(uppercut("Right"), base=fight_idle(0), start=0.2, peak=0.5, end=0.9)


def zombie_claw(side):
    s = -1 if side == "Left" else 1
    hit = add_pose(zombie_base(), {side + "UpperArm": (-30, 20 * s, 30 * s), "Spine": (10, 20 * s, 0),
                                   "Chest": (5, 15 * s, 0)})
    hit[side + "UpperArm"] = (-100, 10 * s, 10 * s)
    hit[side + "LowerArm"] = (-10, 0, 0)
    return lambda t: strike(zombie_base(), hit, t, 0.2, 0.5, 0.9)


CLIPS = {
    "Idle": idle, "FightIdle": fight_idle, "Walk": walk, "Run": run, "Sprint": sprint, "Jump": jump, "Fall": fall,
    # The hero's two-button blows: a punch (1, 2) and a kick (1, 2) each.
    "Punch1": punch_clip(jab("Right")), "Punch2": punch_clip(hook("Left")),
    "Kick1": kick_clip("Right", kick_front("Right")), "Kick2": kick_clip("Right", kick_round("Right")),
    # The six combos: three punches and three kicks, as the combo buttons number them.
    "Combo1": combo([(jab("Left"), 0.05, 0.18, 0.35), (jab("Right"), 0.3, 0.45, 0.7)]),
    "Combo2": combo([(hook("Right"), 0.05, 0.22, 0.42), (hook("Left"), 0.38, 0.55, 0.8)]),
    "Combo3": combo([(uppercut("Left"), 0.1, 0.4, 0.8)]),
    "Combo4": kick_clip("Right", kick_front("Right", 0.8)),
    "Combo5": kick_clip("Right", kick_front("Right", 1.3)),
    "Combo6": kick_clip("Right", kick_round("Right")),
    **{f"Reaction{k}": reaction(k) for k in range(1, 7)},
    "Death": death, "Knockout": knockout, "Lying": lying,
    "Fly": fly, "Hover": hover, "Carry": carry, "Carried": carried, "Spray": spray, "Transform": transform,
    "Lift": lift, "Aim": aim, "Fire": fire,
    "GuardPunch1": guard_swing(1), "GuardPunch2": guard_swing(2), "GuardPunch3": guard_swing(3),
    "ZombieIdle": zombie_idle, "ZombieWalk": zombie_walk,
    "ZombieAttack1": zombie_claw("Right"), "ZombieAttack2": zombie_claw("Left"), "ZombieAttack3": zombie_claw("Right"),
    "CivilianFall": civilian_fall, "PickedUp": picked_up, "Hanging": hanging, "WaveHelp": wave_help, "Cower": cower,
}
LOOPING = {"Idle", "FightIdle", "Walk", "Run", "Sprint", "Fall", "Fly", "Hover", "Carry", "Carried", "Spray", "Aim",
           "ZombieIdle", "ZombieWalk", "WaveHelp", "Cower", "Lying"}


# ---------------------------------------------------------------------------------------------------
# glTF writing.

def r5(x):
    v = round(x, 5)
    return 0.0 if v == 0 else v


class Gltf:
    def __init__(self, bin_name):
        self.bin_name = bin_name
        self.data = bytearray()
        self.views, self.accessors = [], []

    def _view(self, blob, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        v = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)}
        if target:
            v["target"] = target
        self.data += blob
        self.views.append(v)
        return len(self.views) - 1

    def floats(self, rows, kind, target=None, minmax=False):
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = [r5(x) for r in rows for x in (r if isinstance(r, (list, tuple)) else [r])]
        view = self._view(struct.pack("<%df" % len(flat), *flat), target)
        acc = {"bufferView": view, "componentType": 5126, "count": len(rows), "type": kind}
        if minmax:
            acc["min"] = [min(flat[i::width]) for i in range(width)]
            acc["max"] = [max(flat[i::width]) for i in range(width)]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def bytes4(self, rows, target=None):
        flat = [x for r in rows for x in r]
        view = self._view(struct.pack("<%dB" % len(flat), *flat), target)
        self.accessors.append({"bufferView": view, "componentType": 5121, "count": len(rows), "type": "VEC4"})
        return len(self.accessors) - 1

    def indices(self, idx):
        view = self._view(struct.pack("<%dH" % len(idx), *idx), 34963)
        self.accessors.append({"bufferView": view, "componentType": 5123, "count": len(idx), "type": "SCALAR"})
        return len(self.accessors) - 1

    def document(self, extra):
        doc = {"asset": {"version": "2.0", "generator": "tools/make_characters.py"}}
        doc.update(extra)
        doc["accessors"] = self.accessors
        doc["bufferViews"] = self.views
        doc["buffers"] = [{"uri": self.bin_name, "byteLength": len(self.data)}]
        return doc


def bone_nodes(rig):
    offs = rig_offsets(rig)
    nodes = []
    for i, (name, parent, _) in enumerate(BONES):
        n = {"name": name, "translation": [r5(c) for c in offs[i]]}
        kids = [j for j, b in enumerate(BONES) if b[1] == name]
        if kids:
            n["children"] = kids
        nodes.append(n)
    return nodes


def model_files(name, mesh, rig):
    g = Gltf(name + ".bin")
    pos = g.floats(mesh.pos, "VEC3", 34962, minmax=True)
    col = g.floats(mesh.col, "VEC4", 34962)
    joints = g.bytes4(mesh.joints, 34962)
    weights = g.floats(mesh.weights, "VEC4", 34962)
    idx = g.indices(mesh.idx)
    binds = bind_positions(rig)
    ibm = g.floats([[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p[0], -p[1], -p[2], 1] for p in binds], "MAT4")
    nodes = bone_nodes(rig)
    mesh_node = len(nodes)
    nodes.append({"name": name, "mesh": 0, "skin": 0})
    root = len(nodes)
    nodes.append({"name": name + "_root", "children": [0, mesh_node]})
    doc = g.document({
        "scene": 0, "scenes": [{"nodes": [root]}], "nodes": nodes,
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": pos, "COLOR_0": col, "JOINTS_0": joints, "WEIGHTS_0": weights},
            "indices": idx, "mode": 4}]}],
        "skins": [{"name": rig, "joints": list(range(len(BONES))), "inverseBindMatrices": ibm, "skeleton": 0}],
        "extras": {"rig": rig},
    })
    return doc, bytes(g.data)


def rig_files(rig):
    g = Gltf(rig + ".bin")
    s = RIGS[rig]["scale"]
    offs = rig_offsets(rig)
    times = [i / (KEYS - 1) for i in range(KEYS)]
    t_acc = g.floats(times, "SCALAR", minmax=True)
    animations = []
    for clip_name in sorted(CLIPS):
        f = CLIPS[clip_name]
        poses = [f(t) for t in times]
        if clip_name in LOOPING:
            poses[-1] = poses[0]
        samplers, channels = [], []
        for bi, (bone, _, _) in enumerate(BONES):
            rots = [quat_euler(*p.get(bone, (0, 0, 0))) for p in poses]
            # Keep neighbouring keys on the same side of the sphere, so each step turns the short way.
            for k in range(1, len(rots)):
                if sum(a * b for a, b in zip(rots[k], rots[k - 1])) < 0:
                    rots[k] = tuple(-c for c in rots[k])
            samplers.append({"input": t_acc, "output": g.floats(rots, "VEC4"), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": bi, "path": "rotation"}})
        hips = BONE_INDEX["Hips"]
        moves = [add(offs[hips], mul(p.get("root", (0, 0, 0)), s)) for p in poses]
        samplers.append({"input": t_acc, "output": g.floats(moves, "VEC3"), "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": hips, "path": "translation"}})
        animations.append({"name": clip_name, "samplers": samplers, "channels": channels,
                           "extras": {"loop": clip_name in LOOPING}})
    nodes = bone_nodes(rig)
    root = len(nodes)
    nodes.append({"name": rig, "children": [0]})
    doc = g.document({"scene": 0, "scenes": [{"nodes": [root]}], "nodes": nodes, "animations": animations})
    return doc, bytes(g.data)


def all_files():
    out = {}
    for rig in RIGS:
        doc, data = rig_files(rig)
        out[rig] = (doc, data)
    for name, look in sorted({**HEROES, **PEOPLE}.items()):
        out[name] = model_files(name, person(look), "rig_human")
    for name, look in sorted(ROBOTS.items()):
        out[name] = model_files(name, robot(look), "rig_robot")
    files = {}
    for name, (doc, data) in out.items():
        files[name + ".gltf"] = (json.dumps(doc, sort_keys=True, separators=(",", ":")) + "\n").encode()
        files[name + ".bin"] = data
    return files


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "assets", "models")
    files = all_files()
    if "--check" in argv:
        stale = []
        for name, data in sorted(files.items()):
            path = os.path.join(folder, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
        extra = sorted(set(f for f in os.listdir(folder) if f.endswith((".gltf", ".bin"))) - set(files)) \
            if os.path.isdir(folder) else []
        if stale or extra:
            print("assets/models is not what tools/make_characters.py writes:", ", ".join(stale + extra))
            print("run: python3 tools/make_characters.py")
            return 1
        print("assets/models: %d files as generated" % len(files))
        return 0
    os.makedirs(folder, exist_ok=True)
    for name, data in sorted(files.items()):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    total = sum(len(d) for d in files.values())
    print("wrote %d files in assets/models (%d KB)" % (len(files), total // 1024))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
