#!/usr/bin/env python3
"""Large structural inputs for the fuzz targets: the shapes whose cost grows with the product of two
sizes (long names times depth, names times components, paths times references), kept under 1 MB so
that libFuzzer's -max_len can reach them and mutate them. They are made, not checked in.

usage: large_seeds.py TARGET OUT_DIR    (TARGET: scene or script)
"""
import json
import os
import sys

LIMIT = 1 << 20


def nested(depth, leaf, name_bytes):
    o = leaf
    for d in range(depth):
        o = {"name": "N" * name_bytes + str(d), "components": [{"type": "FuzzFields", "count": d}], "children": [o]}
    return o


def scene(root):
    return json.dumps({"name": "Big", "objects": [root]}, separators=(",", ":"))


def scene_seeds():
    button = {"type": "Button", "onClick": [{"target": "Top/T", "operation": "Play"}]}
    return {
        "long_name_many_components": scene({"name": "N" * 200000,
                                            "components": [{"type": "FuzzFields"} for _ in range(20000)]}),
        "long_names_deep": scene(nested(63, {"name": "leaf"}, 12000)),
        "deep_many_components": scene(nested(60, {"name": "N" * 1000, "components": [
            {"type": "FuzzFields", "count": i} for i in range(15000)]}, 1000)),
        "references_deep": scene({"name": "Top", "children": [{"name": "T"}, nested(
            60, {"name": "N" * 1000, "components": [button for _ in range(8000)]}, 1000)]}),
        "long_tag_and_lists": scene({"name": "A", "tag": "T" * 100000, "components": [
            {"type": "FuzzFields", "counts": list(range(50000)), "text": "x" * 100000}]}),
    }


def script_seeds():
    tree = nested(60, {"name": "N" * 1000, "components": [{"type": "FuzzFields"} for _ in range(5000)]}, 1000)
    word = json.dumps(json.dumps(tree, separators=(",", ":")))
    return {
        "spawn_quoted_word": "spawn " + word + "\n",
        "spawn_raw": "spawn " + json.dumps(tree, separators=(",", ":")) + "\n",
        "long_path": "expect /" + "/".join("N" * 1000 for _ in range(200)) + ".active == true\n",
        "many_words": "call @FuzzFields Set " + " ".join(f'"{i}"' for i in range(60000)) + "\n",
    }


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("scene", "script"):
        print(__doc__)
        return 2
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    seeds = scene_seeds() if sys.argv[1] == "scene" else script_seeds()
    for name, text in seeds.items():
        if len(text) > LIMIT:
            print(f"{name}: {len(text)} bytes, above the 1 MB a fuzz input may have")
            return 1
        with open(os.path.join(out, name), "w") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
