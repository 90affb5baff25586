#!/usr/bin/env bash
# Runs one window test: a driver script in a real window under Xvfb with Mesa's software renderer,
# then the picture checks its header asks for.
#
#   run_window_test.sh ZORVEL PNG_CHECK OUT_DIR SCRIPT [SCENE]
#
# The script's leading comment lines say what to run and check:
#   # args ARGS...            more arguments for zorvel (@DIR@ is this folder)
#   # screen WxH              the X screen's size (1280x720 unless given), for larger windows
#   # check PICTURE CHECK...  zorvel_png_check on OUT_DIR/PICTURE after the run
# Inside the script @OUT@ is OUT_DIR, @DIR@ this folder and @SCENE@ the SCENE argument, so one
# script serves every scene of the build list.
set -euo pipefail

zorvel=$1
check=$2
out=$3
script=$4
scene=${5:-}
dir=$(cd "$(dirname "$0")" && pwd)

command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (tools/deps.sh installs xvfb)"; exit 1; }

name=$(basename "$script" .zs)${scene:+_$scene}
mkdir -p "$out"
work="$out/$name"
rm -rf "$work"
mkdir -p "$work"

subst() { sed -e "s|@OUT@|$work|g" -e "s|@DIR@|$dir|g" -e "s|@SCENE@|$scene|g"; }
subst <"$script" >"$work/$name.zs"

args=()
screen=1280x720
while IFS= read -r line; do
    case "$line" in
    "# args "*) read -r -a more <<<"$(subst <<<"${line#\# args }")"; args+=("${more[@]}") ;;
    "# screen "*) screen=${line#\# screen } ;;
    esac
done < <(sed -n '/^#/!q;p' "$script")

# Mesa's software renderer draws the same on every machine; the X server and the GL driver keep
# some memory for the life of the process, which is theirs, not the game's.
export LIBGL_ALWAYS_SOFTWARE=1
export LSAN_OPTIONS="suppressions=$dir/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export ZORVEL_NO_OPENER=1

set +e
xvfb-run -a -s "-screen 0 ${screen}x24" "$zorvel" --data-dir "$work/data" "${args[@]}" --script "$work/$name.zs" \
    >"$work/output.txt" 2>&1
rc=$?
set -e
cat "$work/output.txt"
if [ $rc -ne 0 ]; then
    echo "FAIL: zorvel exited with $rc"
    exit 1
fi

failed=0
while IFS= read -r line; do
    case "$line" in
    "# check "*)
        read -r -a words <<<"$(subst <<<"${line#\# check }")"
        picture=${words[0]}
        if ! "$check" "$work/$picture" "${words[@]:1}"; then
            failed=1
        fi
        ;;
    esac
done < <(sed -n '/^#/!q;p' "$script")
if [ $failed -ne 0 ]; then
    echo "FAIL: a picture check failed (pictures in $work)"
    exit 1
fi
echo "window test $name passed"
