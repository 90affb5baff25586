#!/usr/bin/env python3
"""The Release build compiles without a warning: each source named is compiled again as the Release
build compiles it (its own include folders and definitions from this build's compile_commands.json,
the sanitizers and debug flags left out, -O3 -DNDEBUG added) with -Werror, into /dev/null.

usage: check_release_warnings.py BUILD_DIR SOURCE...   (sources relative to the source tree)

The sources are the ones whose optimised code the compiler looks at hardest: where inlining once
raised false alarms (-Wrestrict, -Wstringop-overflow) and the hot paths that inline the most.
"""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys


def release_command(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a.startswith("-fsanitize") or a.startswith("-fno-sanitize") or a in ("-g", "-g1", "-O0", "-Werror", "-DZORVEL_ASSERTS"):
            continue
        if a.startswith("-O") or a.startswith("-g"):
            continue
        out.append(a)
    return out[:1] + ["-O3", "-DNDEBUG", "-Werror"] + out[1:] + ["-o", os.devnull]


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    build, sources = sys.argv[1], sys.argv[2:]
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    def compile_one(source):
        entry = next((e for e in entries if e["file"].endswith("/" + source)), None)
        if entry is None:
            return source, False, f"not in {build}/compile_commands.json"
        r = subprocess.run(release_command(entry), cwd=entry["directory"], capture_output=True, text=True)
        return source, r.returncode == 0 and "warning:" not in r.stderr, r.stderr[-6000:]

    problems = 0
    # Two at a time: the machine's other builds keep the rest of it.
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for source, ok, text in pool.map(compile_one, sources):
            print(f"{source}: {'no warning' if ok else 'FAILED'}" + ("" if ok else "\n" + text))
            problems += 0 if ok else 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
