#!/usr/bin/env bash
# The test-ads mode as a tester starts it: `zorvel --test-ads` from the start-up scene, in its window.
# The game fetches the settings reply it serves itself, turns the simulated networks on and shows the
# main menu's two top banners; without the flag the same launch shows no ad. The settings reply's
# address is said once on stderr.
set -euo pipefail
zorvel=$1
check=$2
out=$3/test_ads
rm -rf "$out"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
export ZORVEL_NO_OPENER=1

launch() { # PICTURE ARGS...
    local picture=$1
    shift
    xvfb-run -a -s "-screen 0 1280x720x24" "$zorvel" --data-dir "$out/data-$picture" "$@" \
        --screenshot "$out/$picture.png" --after 6 >"$out/$picture.txt" 2>&1 || {
        cat "$out/$picture.txt"
        echo "FAIL: the launch for $picture exited with an error"
        exit 1
    }
    cat "$out/$picture.txt"
}

launch with --test-ads
grep -q "test ads: the simulated networks, turned on by the settings at http://127.0.0.1:" "$out/with.txt" ||
    { echo "FAIL: the test-ads launch did not say where its settings come from"; exit 1; }
launch without
"$check" "$out/with.png" size,1280,720 color,250,85,247,247,242,10 color,1100,85,247,247,242,10
"$check" "$out/without.png" size,1280,720 not-color,250,85,247,247,242,10 not-color,1100,85,247,247,242,10
echo "test ads passed"
