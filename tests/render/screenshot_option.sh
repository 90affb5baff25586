#!/usr/bin/env bash
# `zorvel --scene NAME --screenshot PATH --after S`: the game plays in its window for S seconds of
# real time, writes the picture and exits 0.
set -euo pipefail
zorvel=$1
check=$2
out=$3/screenshot_option
rm -rf "$out"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
export ZORVEL_NO_OPENER=1
xvfb-run -a -s "-screen 0 1280x720x24" "$zorvel" --data-dir "$out/data" --no-vsync --scene Main_Menu \
    --screenshot "$out/menu.png" --after 0.5
"$check" "$out/menu.png" size,1280,720 not-blank
xvfb-run -a -s "-screen 0 1280x720x24" "$zorvel" --data-dir "$out/data" --scene Nowhere \
    --screenshot "$out/nowhere.png" --after 0.5 && { echo "FAIL: an unknown scene started"; exit 1; }
[ ! -e "$out/nowhere.png" ] || { echo "FAIL: an unknown scene left a picture"; exit 1; }
echo "screenshot option passed"
