#!/usr/bin/env bash
# Takes the README's screenshot gallery (docs/gallery/*.png) in a window under Xvfb, going through
# the menus as a player does: the main menu, the hero selection, the level selection, the first
# level once the player starts it and a later level, all as a player sees them by
# default (no ads); then the main menu in the test-ads mode.
# usage: tools/make_gallery.sh [ZORVEL]    (default build/zorvel, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
zorvel=${1:-build/zorvel}
out=$PWD/docs/gallery
mkdir -p "$out"
script=$(mktemp --suffix=.zs)
trap 'rm -f "$script"' EXIT
cat >"$script" <<ZS
load 0
game-seconds 3.2
frames 2
screenshot $out/main_menu.png
press /Canvas/Play
frames 3
screenshot $out/heroes.png
press /Canvas/Next
frames 3
screenshot $out/levels.png
press /Canvas/Grid/Level1
game-seconds 3
seconds 0.5
expect Scene::name == "Game_Play"
press @Game_PlayScript.PlayButton
seconds 2
screenshot $out/level1.png
set GlobalScripts::CurrLevelIndex 1
load Game_Play
seconds 0.5
press @Game_PlayScript.PlayButton
seconds 3
screenshot $out/level2.png
ZS
shoot() {
    LIBGL_ALWAYS_SOFTWARE=1 ZORVEL_NO_OPENER=1 xvfb-run -a -s "-screen 0 1280x720x24" "$zorvel" "$@" --script "$script"
}
shoot
cat >"$script" <<ZS
load 0
game-seconds 3.2
frames 2
screenshot $out/main_menu_test_ads.png
ZS
shoot --test-ads
ls -la "$out"
