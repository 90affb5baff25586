#!/usr/bin/env python3
"""Hostile input against the script driver and the scene loader, one table per area.

usage: limits.py ZORVEL AREA WORKDIR     (AREA: loader, reads, time or values)

Every case is a script run by `zorvel --headless` over inputs written into WORKDIR, and says what it
must end in: an exit code (2: a clear script error, 0: the values were kept and the expectations in the
script held) with lines the output must hold, and for the loader a bound on memory. Memory is the run's
own peak resident figure (what the process reads as Process::peakResidentMB, the kernel's high-water
mark, also given back by wait4 when it ends, so it is known for runs that stop at a script error too);
the bound is the peak of an empty script plus a multiple of the input's size. Time is bounded by the
case having to finish: a run still going after LIMIT seconds has hung, and fails.
"""
import json
import os
import signal
import subprocess
import sys
import threading

LIMIT = 120  # s a case may take before it counts as hung
MB = 1 << 20


def nested(depth, leaf, name_bytes):
    """An object `depth` levels above `leaf`, each level named by `name_bytes` bytes."""
    o = leaf
    for d in range(depth):
        o = {"name": "N" * name_bytes + str(d), "children": [o]}
    return o


def write_json(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, separators=(",", ":"))
    return os.path.getsize(path)


def scene_dir(work, name, write):
    """A stand-in scene folder for `use-scenes`: a build list naming the one scene `write` makes."""
    d = os.path.join(work, name)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "build.json"), "w") as f:
        json.dump({"scenes": ["Big"]}, f)
    return write(os.path.join(d, "Big.json"))


def sparse(path, size):
    with open(path, "wb") as f:
        f.truncate(size)
    return 0


def big_scene(root):
    return lambda path: write_json(path, {"name": "Big", "objects": [root]})


# ---------------------------------------------------------------------------------------------- tables
# A case: (what, setup(work) -> (script, input bytes), exit code, output lines, memory multiple or None).
# A memory multiple k bounds the peak to the empty run's peak + k x the input's size + 32 MB.

DEEP_LEAF = {"name": "N" * 1000, "components": [{"type": "AudioSource"} for _ in range(40000)]}
REFS = {"name": "Top", "children": [{"name": "T", "components": [{"type": "AudioSource"}]}, nested(
    62, {"name": "N" * 1000, "components": [{"type": "Button", "onClick": [{"target": "T", "operation": "Play"}]}
                                            for _ in range(10000)]}, 1000)]}


def loader_cases():
    def long_name(work):
        size = write_json(os.path.join(work, "long_name.json"),
                          {"name": "N" * MB, "components": [{"type": "AudioSource"} for _ in range(10000)]})
        return "spawn-file long_name.json\n", size

    def deep_long_names(work):
        # 0.9 MB names 64 deep: 58 MB, under the 64 MB a scene file may have.
        size = scene_dir(work, "deep_long", big_scene(nested(63, {"name": "N" * (9 * MB // 10)}, 9 * MB // 10)))
        return "use-scenes deep_long\nload Big\n", size

    def deep_components(work):
        size = scene_dir(work, "deep", big_scene(nested(63, DEEP_LEAF, 1000)))
        return ("use-scenes deep\nload Big\nexpect @AudioSource[39999].enabled == true\nclear-scene\n"
                "load Big\nexpect @AudioSource[39999].enabled == true\n"), size

    def deep_spawn(work):
        tree = nested(63, DEEP_LEAF, 1000)
        line = "spawn " + json.dumps(tree, separators=(",", ":")) + "\n"
        with open(os.path.join(work, "spawned.json"), "w") as f:
            f.write(line)
        return line + "expect @AudioSource[39999].enabled == true\n", len(line)

    def deep_references(work):
        size = write_json(os.path.join(work, "refs.json"), REFS)
        return "spawn-file refs.json\nexpect @Button[9999].enabled == true\n", size

    def long_tag(work):
        size = write_json(os.path.join(work, "tag.json"), {"name": "A", "tag": "T" * 2000})
        return "spawn-file tag.json\n", size

    return [
        ("a 1 MB object name over 10,000 components", long_name, 2,
         ["long_name.json: spawn: object: the name \"" + "N" * 64 + "...\" is longer than 1024 bytes (1048576)"], 16),
        ("0.9 MB names nested 64 deep (58 MB)", deep_long_names, 2,
         ["Big.json: objects[0]", "is longer than 1024 bytes"], 5),
        ("1000-byte names nested 64 deep over 40,000 components, loaded and cleared", deep_components, 0,
         ["2 passed, 0 failed"], 64),
        ("the same tree through spawn on one line", deep_spawn, 0, ["1 passed, 0 failed"], 64),
        ("10,000 buttons bound by path, 63 levels down", deep_references, 0, ["1 passed, 0 failed"], 64),
        ("a tag of 2,000 bytes", long_tag, 2, ["the tag \"" + "T" * 64 + "...\" is longer than 1024 bytes"], None),
    ]


def reads_cases():
    def dev_zero_scene(work):
        def link(path):
            if not os.path.lexists(path):
                os.symlink("/dev/zero", path)
            return 0
        scene_dir(work, "zero", link)
        return "use-scenes zero\nload Big\n", 0

    def dev_zero_spawn(work):
        return "spawn-file /dev/zero\n", 0

    def fifo_spawn(work):
        path = os.path.join(work, "pipe.json")
        if not os.path.exists(path):
            os.mkfifo(path)
        return "spawn-file pipe.json\n", 0

    def huge_scene(work):
        scene_dir(work, "huge", lambda p: sparse(p, 65 * MB))
        return "use-scenes huge\nload Big\n", 0

    def huge_spawn(work):
        sparse(os.path.join(work, "huge.json"), 65 * MB)
        return "spawn-file huge.json\n", 0

    return [
        ("a scene file that is /dev/zero", dev_zero_scene, 2,
         ["zero/Big.json: cannot be read (not a regular file)"], 1),
        ("spawn-file of /dev/zero", dev_zero_spawn, 2, ["spawn-file: /dev/zero: cannot be read (not a regular file)"], 1),
        ("spawn-file of a pipe nobody writes", fifo_spawn, 2, ["pipe.json: cannot be read (not a regular file)"], 1),
        ("a scene file of 65 MB", huge_scene, 2, ["huge/Big.json: larger than 64 MB (68157440 bytes)"], 1),
        ("spawn-file of 65 MB", huge_spawn, 2, ["huge.json: larger than 64 MB (68157440 bytes)"], 1),
    ]


# Scripts given as the script itself (not a line of one): (what, path maker, output).
def script_file_cases(work):
    def folder():
        return work

    def pipe():
        path = os.path.join(work, "pipe.zs")
        if not os.path.exists(path):
            os.mkfifo(path)
        return path

    def huge():
        path = os.path.join(work, "huge.zs")
        sparse(path, 17 * MB)
        return path

    return [
        ("a script that is /dev/zero", lambda: "/dev/zero", "/dev/zero: cannot be read (not a regular file)"),
        ("a script that is a folder", folder, "cannot be read (a folder)"),
        ("a script that is a pipe", pipe, "pipe.zs: cannot be read (not a regular file)"),
        ("a script of 17 MB", huge, "huge.zs: larger than 16 MB (17825792 bytes)"),
    ]


def time_cases():
    walker = ('spawn {"name": "Stick", "components": [{"type": "Joystick"}]}\n'
              'spawn {"name": "Statue"}\n')
    return [
        ("game-seconds 1e300", "game-seconds 1e300\n", 2,
         ["t.zs:1: game-seconds must be at least 0 and at most 86400 seconds, got 1e300"]),
        ("seconds 1e300", "seconds 1e300\n", 2, ["t.zs:1: seconds must be at least 0 and at most 86400 seconds"]),
        ("seconds -1", "seconds -1\n", 2, ["t.zs:1: seconds must be at least 0"]),
        ("frames 10^11", "frames 100000000000\n", 2, ["t.zs:1: frames must be at most 10000000, got 100000000000"]),
        ("steps 10^11", "steps 100000000000\n", 2, ["t.zs:1: steps must be at most 4320000, got 100000000000"]),
        ("steps past every whole number", "steps 1e300\n", 2, ["t.zs:1: steps must be a whole number of at least 0"]),
        ("a tiny frame-dt then seconds", "frame-dt 1e-9\nseconds 60\n", 2,
         ["t.zs:2: seconds 60 at 1e-09 s a frame would run more than 10000000 frames"]),
        ("a tiny frame-dt then game-seconds", "frame-dt 1e-9\ngame-seconds 60\n", 2,
         ["t.zs:2: game-seconds 60 at 1e-09 s a frame would run more than 10000000 frames"]),
        ("a frame-dt of 1e300", "frame-dt 1e300\n", 2, ["t.zs:1: frame-dt must be more than 0 and at most 86400"]),
        ("a frame-dt no float tells from 0", "frame-dt 1e-50\n", 2, ["t.zs:1: frame-dt must be more than 0 seconds"]),
        ("a walk's timeout of 1e300", walker + 'walk /Statue to "(0, 0, 5)" timeout 1e300\n', 2,
         ["t.zs:3: walk's timeout must be more than 0 and at most 86400 seconds, got 1e300"]),
        ("a walk's timeout at a tiny frame-dt", walker + 'frame-dt 1e-9\nwalk /Statue to "(0, 0, 5)" timeout 30\n', 2,
         ["t.zs:4: walk's timeout 30 at 1e-09 s a frame would run more than 10000000 frames"]),
        ("game time that stands still does not hang", "set Time::timeScale 0\ngame-seconds 1\n", 2,
         ["t.zs:2: game-seconds 1: game time stood still for 10000 frames"]),
        ("sane times are kept", "frame-dt 0.05\nseconds 1\nexpect Time::frameCount == 20\ngame-seconds 1\n"
         "expect Time::time ~= 2 0.001\nsteps 10\nexpect Time::physicsSteps >= 110\n", 0, ["3 passed, 0 failed"]),
    ]


def values_cases():
    a = 'spawn {"name": "A", "components": [{"type": "SphereCollider", "isTrigger": true}]}\n'
    return [
        ("a layer number past 32 bits", 'spawn {"name": "A", "layer": 4294967297}\n', 2,
         ["\"layer\" must be a layer name or a number from 0 to 31, got 4294967297"]),
        ("a negative layer", 'spawn {"name": "A", "layer": -1}\n', 2,
         ["\"layer\" must be a layer name or a number from 0 to 31, got -1"]),
        ("a layer written with a point", 'spawn {"name": "A", "layer": 3.5}\n', 2,
         ["\"layer\" must be a layer name or a number from 0 to 31, got 3.5"]),
        ("a script's layer past 32 bits", a + "set /A.layer 4294967297\n", 2,
         ["t.zs:2: cannot set /A.layer to 4294967297: a layer is a layer name or a number from 0 to 31"]),
        ("a position past a float", 'spawn {"name": "A", "position": [1e39, 0, 0]}\n', 2,
         ["\"position\" must be a list of 3 numbers a float can hold"]),
        ("a scale past a float", 'spawn {"name": "A", "scale": [1, -1e39, 1]}\n', 2,
         ["\"scale\" must be a list of 3 numbers a float can hold"]),
        ("a script's position past a float", a + 'set /A.position "(1e39, 0, 0)"\n', 2,
         ["t.zs:2: cannot set /A.position to \"(1e39, 0, 0)\": expected numbers a float can hold"]),
        ("a script's vector field past a float", a + 'set /A:SphereCollider.center "(0, 1e39, 0)"\n', 2,
         ["t.zs:2: cannot set /A:SphereCollider.center to \"(0, 1e39, 0)\": expected numbers a float can hold"]),
        ("a vector field past a float in a scene file",
         'spawn {"name": "A", "components": [{"type": "BoxCollider", "size": [1, 1, 1e39]}]}\n', 2,
         ["BoxCollider.size: item 2: expected a number a float can hold"]),
        ("a float field past a float", a + "set /A:SphereCollider.radius 1e39\n", 2,
         ["t.zs:2: cannot set /A:SphereCollider.radius to 1e39: expected a number a float can hold"]),
        ("a time scale past a float", "set Time::timeScale 1e39\n", 2,
         ["t.zs:1: cannot set Time::timeScale to 1e39: Time::timeScale takes a number of at least 0 that a float can "
          "hold, got 1e+39"]),
        ("values in range are kept",
         'spawn {"name": "A", "layer": 31, "position": [3e38, 0, -3e38]}\n'
         'expect /A.layer == 31\nexpect /A.position.x > 2.9e38\nset /A.position "(1, 2, 3)"\n'
         'expect /A.position == "(1, 2, 3)"\nset Time::timeScale 3e38\nexpect Time::timeScale > 2.9e38\n', 0,
         ["4 passed, 0 failed"]),
    ]


# ---------------------------------------------------------------------------------------------- running

def run(zorvel, args, cwd):
    """Runs zorvel; returns (exit code, output, peak resident bytes), or exit None when it hung."""
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    p = subprocess.Popen([zorvel, "--headless"] + args, cwd=cwd, env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, start_new_session=True)
    out = []
    reader = threading.Thread(target=lambda: out.append(p.stdout.read()))
    reader.start()
    hung = []

    def kill():
        hung.append(True)
        os.killpg(p.pid, signal.SIGKILL)

    timer = threading.Timer(LIMIT, kill)
    timer.start()
    _, status, usage = os.wait4(p.pid, 0)
    timer.cancel()
    reader.join()
    p.returncode = os.waitstatus_to_exitcode(status)
    text = out[0].decode("utf-8", "replace") if out else ""
    return (None if hung else p.returncode), text, usage.ru_maxrss * 1024


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in ("loader", "reads", "time", "values"):
        print(__doc__)
        return 2
    zorvel, area, work = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(work, exist_ok=True)
    problems = []

    def check(what, code, want_code, output, want, peak=None, bound=None):
        if code is None:
            problems.append(f"{what}: still running after {LIMIT} s")
        elif code != want_code:
            problems.append(f"{what}: exit {code}, expected {want_code}")
        for line in want:
            if line not in output:
                problems.append(f"{what}: the output has no \"{line[:200]}\"")
        if bound is not None and peak > bound:
            problems.append(f"{what}: peak resident {peak / MB:.0f} MB, above the bound of {bound / MB:.0f} MB")
        shown = output.strip().splitlines()
        last = [line[:160] + ("..." if len(line) > 160 else "") for line in shown[-3:]]
        figure = f", peak {peak / MB:.0f} MB (bound {bound / MB:.0f} MB)" if bound is not None else ""
        print(f"{what}: exit {code}{figure}\n    " + "\n    ".join(last))

    empty = os.path.join(work, "empty.zs")
    with open(empty, "w") as f:
        f.write("frames 1\n")
    _, _, base = run(zorvel, ["--script", empty], work)
    print(f"an empty script: peak {base / MB:.0f} MB")

    if area in ("loader", "reads"):
        for what, setup, want_code, want, multiple in (loader_cases() if area == "loader" else reads_cases()):
            script, size = setup(work)
            path = os.path.join(work, "t.zs")
            with open(path, "w") as f:
                f.write(script)
            code, output, peak = run(zorvel, ["--script", path], work)
            bound = base + multiple * size + 32 * MB if multiple is not None else None
            check(what, code, want_code, output, want, peak, bound)
    if area == "reads":
        for what, make, line in script_file_cases(work):
            code, output, peak = run(zorvel, ["--script", make()], work)
            check(what, code, 2, output, [line, "0 passed, 0 failed"], peak, base + 32 * MB)
    if area in ("time", "values"):
        for what, script, want_code, want in (time_cases() if area == "time" else values_cases()):
            path = os.path.join(work, "t.zs")
            with open(path, "w") as f:
                f.write(script)
            code, output, _ = run(zorvel, ["--script", path], work)
            check(what, code, want_code, output, want)

    for p in problems:
        print("FAIL " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
