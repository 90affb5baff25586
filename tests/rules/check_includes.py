#!/usr/bin/env python3
"""The layering rules of the source tree, checked on every include line.

- engine/ never includes the game (game/) or the program (main/);
- engine/core includes no other engine folder;
- no engine folder but engine/app includes engine/app (the engine's top: the window, the driver,
  the one entry point), and the game includes neither engine/app nor engine/render;
- Bullet, Recast/Detour, SDL and SQLite are included by sources, or by a folder's private header that
  only that folder's files include, so their types never leave their folder's sources;
- the folders' include graph has no cycle.
Prints every breach as FILE:LINE: what, and exits 1 when there is one.
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
root = os.path.abspath(root)
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
third_party = re.compile(r"^(bt|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Recast|Detour|DetourCrowd|SDL|sqlite3)")


def folder_of(path):
    """engine/physics/X.h -> engine/physics; game/combat/X.h -> game; main/X -> main."""
    parts = path.split("/")
    if parts[0] == "engine" and len(parts) > 2:
        return "engine/" + parts[1]
    return parts[0]


problems = []
edges = {}
private_headers = {}  # a header that includes a library's header: where, and what
includers = {}  # included file -> the files that include it
for top in ("engine", "game", "main"):
    for dirpath, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            mine = folder_of(rel)
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = include.match(line)
                    if not m:
                        continue
                    quote, target = m.groups()
                    where = f"{rel}:{number}"
                    if quote == '"':
                        includers.setdefault(target, []).append(where)
                    if quote == '"' and target.split("/")[0] in ("engine", "game", "main"):
                        theirs = folder_of(target)
                        if theirs != mine:
                            edges.setdefault(mine, set()).add(theirs)
                        if mine.startswith("engine") and theirs in ("game", "main"):
                            problems.append(f"{where}: the engine includes {target}")
                        if mine == "engine/core" and theirs.startswith("engine/") and theirs != "engine/core":
                            problems.append(f"{where}: engine/core includes another engine folder ({target})")
                        if theirs == "engine/app" and mine.startswith("engine/") and mine != "engine/app":
                            problems.append(f"{where}: only engine/app and the program include engine/app ({target})")
                        if mine == "game" and theirs in ("engine/app", "engine/render", "main"):
                            problems.append(f"{where}: the game includes {target}")
                    elif quote == "<" and third_party.match(target):
                        if name.endswith(".h"):
                            private_headers.setdefault(rel, f"{where}: <{target}>")
                        if mine in ("game", "main"):
                            problems.append(f"{where}: {mine} includes <{target}>")


def find_cycle():
    state = {}
    stack = []

    def visit(n):
        state[n] = "open"
        stack.append(n)
        for m in sorted(edges.get(n, ())):
            if state.get(m) == "open":
                return stack[stack.index(m):] + [m]
            if m not in state:
                found = visit(m)
                if found:
                    return found
        stack.pop()
        state[n] = "done"
        return None

    for n in sorted(edges):
        if n not in state:
            found = visit(n)
            if found:
                return found
    return None


for header, what in sorted(private_headers.items()):
    mine = folder_of(header)
    for where in includers.get(header, []):
        if folder_of(where.split(":")[0]) != mine:
            problems.append(f"{where}: includes {header}, whose {what} belongs to {mine}'s sources")

cycle = find_cycle()
if cycle:
    problems.append("the folders include each other: " + " -> ".join(cycle))
for p in problems:
    print(p)
print(f"{len(problems)} problem(s) in the include rules")
sys.exit(1 if problems else 0)
