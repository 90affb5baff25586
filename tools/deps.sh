#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Sourced by ./run and ./test.
zorvel_packages=(
    cmake ninja-build g++ pkg-config
    libbullet-dev librecast-dev
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libstb-dev
    libsqlite3-dev nlohmann-json3-dev libassimp-dev libglm-dev libcpp-httplib-dev libcurl4-openssl-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libgl1-mesa-dri fonts-dejavu-core
    dpkg-dev file python3-pil
)

zorvel_install_deps() {
    local missing=()
    local p
    for p in "${zorvel_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "error: these packages are missing and this user cannot install them (not root, no sudo):" >&2
            echo "  apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq || { echo "error: apt-get update failed" >&2; return 1; }
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || {
        echo "error: could not install: ${missing[*]}" >&2
        return 1
    }
}
