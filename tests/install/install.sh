#!/usr/bin/env bash
# The game run from folders that are not the source tree: the build folder's program from /, the
# tree `cmake --install` gives, and the Debian package `cpack -G DEB` makes, each unpacked into a
# fresh folder (the package installed there by dpkg) and run from another one, with no ZORVEL_ASSETS
# to help it.
# usage: install.sh BUILD_DIR ZORVEL
set -euo pipefail
build=$(cd "$1" && pwd)
zorvel=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset ZORVEL_ASSETS
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A script that needs the assets: the shipped menu loads and shows its play button.
cat >"$work/menu.zs" <<'ZS'
load Main_Menu
frames 2
expect Scene::name == "Main_Menu"
ZS

runs_from_root() { # PROGRAM WHAT
    local out rc=0
    out=$(cd / && "$1" --headless --script "$work/menu.zs" 2>&1) || rc=$?
    echo "$2: exit $rc: $(echo "$out" | tail -1)"
    [ "$rc" -eq 0 ] && [[ "$out" == *"1 passed, 0 failed"* ]] || fail "$2 did not run the script from /: $out"
}

runs_from_root "$zorvel" "the build folder's program"

# An installed tree: bin/zorvel finds share/zorvel/assets beside it.
cmake --install "$build" --prefix "$work/tree" >/dev/null
for f in bin/zorvel share/zorvel/assets/build.json share/applications/zorvel.desktop \
    share/icons/hicolor/256x256/apps/zorvel.png; do
    [ -f "$work/tree/$f" ] || fail "the installed tree has no $f"
done
grep -q '^Exec=zorvel$' "$work/tree/share/applications/zorvel.desktop" || fail "the desktop entry does not start zorvel"
grep -q '^Icon=zorvel$' "$work/tree/share/applications/zorvel.desktop" || fail "the desktop entry names no icon"
runs_from_root "$work/tree/bin/zorvel" "the installed tree"
# Asked for outright, a folder that holds no assets is refused, not guessed around.
rc=0
out=$(cd / && "$work/tree/bin/zorvel" --headless --assets "$work" --script "$work/menu.zs" 2>&1) || rc=$?
[ "$rc" -eq 2 ] && [[ "$out" == *"$work: not an assets folder (it has no build.json)"* ]] ||
    fail "--assets of a folder without assets: exit $rc: $out"

# The Debian package: its files, its dependencies (each one a package this machine has), and the
# program it holds running from a fresh folder.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
    fail "cpack -G DEB failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pkg/*.deb)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/zorvel ./usr/share/zorvel/assets/build.json ./usr/share/applications/zorvel.desktop \
    ./usr/share/icons/hicolor/256x256/apps/zorvel.png; do
    grep -q " $f\$" <<<"$contents" || fail "the package holds no $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ "$depends" == *libsdl2* && "$depends" == *libsqlite3* ]] || fail "the package does not depend on the libraries it links"
IFS=',' read -ra deps <<<"$depends"
for d in "${deps[@]}"; do
    name=$(echo "$d" | sed -E 's/^ *([^ (|]+).*/\1/')
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
        fail "the package depends on $name, which is no installed package"
done
# Installed by dpkg itself into a fresh root of its own (its dependencies are this machine's, checked
# above; the fresh root has none of them, hence --force-depends). Without the rights dpkg needs, the
# package is unpacked instead.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
if dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$work/dpkg.log" 2>&1; then
    dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' zorvel | grep -q "install ok installed" ||
        fail "dpkg says the package is not installed: $(cat "$work/dpkg.log")"
    how="the package installed by dpkg"
else
    echo "dpkg could not install into a folder here ($(tail -1 "$work/dpkg.log")); unpacking instead"
    dpkg-deb -x "$deb" "$root"
    how="the unpacked package"
fi
runs_from_root "$root/usr/bin/zorvel" "$how"
echo "install: ok"
