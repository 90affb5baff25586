#!/usr/bin/env python3
"""Writes the mesh assets under assets/meshes: shapes the primitives cannot make.

arrow.json: the guide arrow over the hero's head, pointing along +z (the forward axis its pod turns
toward the goal): a square shaft and a four-sided head. Run it from the repository root:
python3 tools/make_meshes.py
"""

import json
import os
import sys


def box(lo, hi):
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    v = [[x0, y0, z0], [x1, y0, z0], [x1, y1, z0], [x0, y1, z0],
         [x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1]]
    faces = [(0, 2, 1), (0, 3, 2), (4, 5, 6), (4, 6, 7), (0, 1, 5), (0, 5, 4),
             (3, 6, 2), (3, 7, 6), (0, 4, 7), (0, 7, 3), (1, 2, 6), (1, 6, 5)]
    return v, faces


def pyramid(base_z, tip_z, half):
    v = [[-half, -half, base_z], [half, -half, base_z], [half, half, base_z], [-half, half, base_z],
         [0.0, 0.0, tip_z]]
    faces = [(0, 2, 1), (0, 3, 2), (0, 1, 4), (1, 2, 4), (2, 3, 4), (3, 0, 4)]
    return v, faces


def join(*parts):
    vertices, triangles = [], []
    for v, faces in parts:
        base = len(vertices)
        vertices += v
        for f in faces:
            triangles += [base + i for i in f]
    return {"vertices": vertices, "triangles": triangles}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "meshes")
    os.makedirs(root, exist_ok=True)
    arrow = join(box((-0.05, -0.05, -0.4), (0.05, 0.05, 0.1)), pyramid(0.1, 0.5, 0.16))
    path = os.path.join(root, "arrow.json")
    with open(path, "w") as f:
        json.dump(arrow, f)
        f.write("\n")
    print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
