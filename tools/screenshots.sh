#!/usr/bin/env bash
# Takes the screenshot gallery: every screen and every level of the game, its panels and its effects,
# in a real window under Xvfb with Mesa's software renderer, into docs/screenshots/.
#   tools/screenshots.sh [ZORVEL] [OUT_DIR] [ASSETS]
# ZORVEL defaults to build/zorvel (built by ./run), OUT_DIR to docs/screenshots, ASSETS to the
# game's own; each picture is named for what it shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
zorvel=${1:-$root/build/zorvel}
out=${2:-$root/docs/screenshots}
assets=${3:-$root/assets}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 ZORVEL_NO_OPENER=1

shoot() { # NAME SCRIPT-LINES...: runs one script in a fresh window
    local name=$1
    shift
    printf '%s\n' "$@" >"$work/$name.zs"
    xvfb-run -a -s "-screen 0 1280x720x24" "$zorvel" --assets "$assets" --data-dir "$work/data-$name" \
        --script "$work/$name.zs" >"$work/$name.log" 2>&1 || {
        echo "screenshots: $name failed:" >&2
        tail -5 "$work/$name.log" >&2
        return 1
    }
    echo "wrote $name"
}

# The screens before play.
shoot screens \
    "load 0" "frames 1" "screenshot $out/startup.png" \
    "load Main_Menu" "frames 3" "screenshot $out/main_menu.png" \
    "load Player_Selection" "frames 3" "screenshot $out/player_selection.png" \
    "load Level_Selection" "frames 3" "screenshot $out/level_selection.png" \
    "press /Canvas/Grid/Level1" "frames 2" "screenshot $out/loading.png"

# Each level a few seconds into play, the hero a few steps out of his start; the first level's
# opening is its staged fall, and the duels of the next two start where he stands.
for i in $(seq 0 11); do
    n=$(printf '%02d' $((i + 1)))
    case $i in
    0) play=("seconds 9") ;;
    1 | 2) play=("seconds 6") ;;
    *) play=("seconds 4" "input joystick 0 1" "seconds 2.5" "input joystick 0 0" "seconds 2.6") ;;
    esac
    shoot "level_$n" \
        "set GlobalScripts::CurrLevelIndex $i" "load Game_Play" "frames 2" \
        "screenshot $out/level_${n}_waiting.png" "press /Canvas/PlayButton" "${play[@]}" \
        "screenshot $out/level_${n}.png"
done
# Only the first waiting picture is kept: the others show the same play button.
find "$out" -name 'level_*_waiting.png' ! -name 'level_01_waiting.png' -delete

# The panels: paused, won, and lost each way.
shoot panels \
    "set GlobalScripts::CurrLevelIndex 3" "load Game_Play" "frames 2" "press /Canvas/PlayButton" "seconds 1" \
    "press /Canvas/PauseBtn" "frames 2" "screenshot $out/panel_paused.png" \
    "press /Canvas/Paused/Resume" "frames 2" \
    "call @Game_PlayScript OnSuccess" "frames 2" "screenshot $out/panel_success.png"
shoot failed_time \
    "set GlobalScripts::CurrLevelIndex 3" "load Game_Play" "frames 2" "press /Canvas/PlayButton" "seconds 1" \
    "set Time_Controller::isTimeOver true" "set /Canvas/Failed/TimeUp.text \"Time's Up\"" \
    "call @Game_PlayScript OnFail" "frames 2" "screenshot $out/panel_failed_time_up.png"
shoot failed_fell \
    "set GlobalScripts::CurrLevelIndex 9" "load Game_Play" "frames 2" "press /Canvas/PlayButton" "seconds 1" \
    "call #Player:Health_Bar OnHit" "seconds 3" "screenshot $out/panel_failed_hero_fell.png"
shoot burning \
    "set GlobalScripts::CurrLevelIndex 4" "load Game_Play" "frames 2" "press /Canvas/PlayButton" \
    "game-seconds 29" "walk #Player to \"(9, 0, -13)\" within 0.5" "walk #Player to \"(9, 0, -8)\" within 0.5" \
    "walk #Player to /Levels/L4/FuelSpill within 2.4" "game-seconds 3.2" \
    "spawn {\"name\":\"Overview\",\"position\":[4,6,-26],\"rotation\":[12,35,0],\"components\":[{\"type\":\"Camera\",\"depth\":10}]}" \
    "frames 2" "screenshot $out/effect_building_fire.png" "destroy /Overview" \
    "seconds 3.5" "screenshot $out/panel_failed_building_burned.png"

# The effects, set off in front of the hero on the avenue (the hero starts at x 196, z -14).
shoot effects \
    "set GlobalScripts::CurrLevelIndex 10" "load Game_Play" "frames 2" "press /Canvas/PlayButton" \
    "game-seconds 4" \
    "spawn {\"name\":\"HeavySpark\",\"position\":[197.6,1.5,-10.5]}" "frames 3" \
    "screenshot $out/effect_hit_spark.png" "game-seconds 0.6" \
    "spawn {\"name\":\"Blast\",\"position\":[199,1,-4],\"scale\":[2,2,2]}" "game-seconds 0.35" \
    "screenshot $out/effect_fireball.png" "game-seconds 1.2" "screenshot $out/effect_smoke_debris.png" \
    "game-seconds 2" \
    "spawn {\"name\":\"WaterSpray\",\"position\":[194.5,1.4,-12],\"rotation\":[0,-25,0]}" \
    "spawn {\"name\":\"LaserBeam\",\"position\":[192,0.6,-5],\"rotation\":[0,90,0]}" \
    "spawn {\"name\":\"Fire\",\"position\":[199.5,0,-6],\"scale\":[2,2,2]}" "game-seconds 0.5" \
    "screenshot $out/effect_spray_beam_fire.png"
shoot transform \
    "set GlobalScripts::CurrLevelIndex 10" "load Game_Play" "frames 2" "press /Canvas/PlayButton" \
    "game-seconds 4" "press /Canvas/Controls/Mobile/Transform" "game-seconds 1.4" "screenshot $out/effect_transform.png" \
    "game-seconds 1.2" "screenshot $out/effect_transform_end.png"
echo "screenshots in $out"
