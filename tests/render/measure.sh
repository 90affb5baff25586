#!/usr/bin/env bash
# Prints the window's measures under Xvfb with Mesa's software renderer (a tool, not a test):
# start-up from launch to the first frame shown, and frame times at 1280 x 720 without vsync.
#   tests/render/measure.sh [ZORVEL] [SECONDS]
# Targets: the first frame within 0.5 s of launch; Game_Play in play (sun shadows on) a median frame
# within 16.7 ms and a 95th percentile within 25 ms at 1280 x 720, a median within 33 ms at 2400 x 1080.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
zorvel=${1:-$root/build/zorvel}
seconds=${2:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 ZORVEL_NO_OPENER=1 ZORVEL_FRAME_STATS=1

screen=1280x720
run() {
    # The launch time is taken inside the X session, right before the game starts.
    xvfb-run -a -s "-screen 0 ${screen}x24" bash -c \
        'ZORVEL_LAUNCH_NS=$(date +%s%N) exec "$0" "$@"' "$zorvel" --data-dir "$out/data" --no-vsync "$@" 2>/dev/null |
        grep -E '^(window|frame):' || true
}

echo "== start-up: launch to the first frame of the start-up scene (5 runs)"
for i in 1 2 3 4 5; do
    run --screenshot "$out/start.png" --after 0 | grep 'first frame'
done
echo "== start-up: launch to the first frame of Main_Menu (5 runs)"
for i in 1 2 3 4 5; do
    run --scene Main_Menu --screenshot "$out/menu.png" --after 0 | grep 'first frame'
done
for scene in Main_Menu Player_Selection Level_Selection Game_Play; do
    echo "== $scene for $seconds s"
    run --scene "$scene" --screenshot "$out/$scene.png" --after "$seconds" | grep -v 'first frame'
done
echo "== Game_Play in play (started as its play button would) for $seconds s of frames"
printf 'load Game_Play\nframes 2\ncall @Game_PlayScript StartGame\nseconds %s\nscreenshot %s\n' "$seconds" "$out/play.png" >"$out/play.zs"
run --script "$out/play.zs" | grep -v 'first frame'
echo "== Game_Play in play at 2400 x 1080 (a wide phone's screen: the whole X screen) for $seconds s of frames"
screen=2400x1080
run --fullscreen --script "$out/play.zs" | grep -v 'first frame'
screen=1280x720
echo "== the 3D test scene (shapes, a mesh, a figure, a fire, the canvas) for $seconds s"
run --assets "$root/tests/render/fixtures/assets" --scene World --screenshot "$out/world.png" --after "$seconds" |
    grep -v 'first frame'
