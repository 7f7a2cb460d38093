#!/usr/bin/env bash
# Checks that the Debian packages named on the command line (the Makefile's DEPS)
# are installed, and does nothing more when they are. On Debian (and its
# derivatives) it installs what is missing with apt-get, waiting for the package
# lock when another install holds it; elsewhere it finds each package's files by
# the table below and lists the missing ones under their Debian, Fedora (dnf) and
# Arch (pacman) names, then exits non-zero.
#
#   scripts/deps.sh PKG...          check, and install on Debian
#   scripts/deps.sh --check PKG...  only check (exit 1 when something is missing)
#   scripts/deps.sh --list          print the table of packages
set -uo pipefail

# Debian package | dnf package(s) | pacman package(s) | how to tell it is there
# (cmd:NAME a command, pc:NAME a pkg-config module, h:PATH a header, f:GLOB,GLOB a
# file matching one of the globs).
# A package the Makefile names that is not here is checked on Debian only.
TABLE='
build-essential    |gcc-c++ make              |base-devel        |cmd:g++ cmd:make
cmake              |cmake                     |cmake             |cmd:cmake
ninja-build        |ninja-build               |ninja             |cmd:ninja
pkg-config         |pkgconf-pkg-config        |pkgconf           |cmd:pkg-config
clang-format       |clang-tools-extra         |clang             |cmd:clang-format
libsdl2-dev        |SDL2-devel                |sdl2              |pc:sdl2
libgl-dev          |mesa-libGL-devel          |mesa              |h:GL/gl.h
libepoxy-dev       |libepoxy-devel            |libepoxy          |pc:epoxy
libbullet-dev      |bullet-devel              |bullet            |pc:bullet
libsqlite3-dev     |sqlite-devel              |sqlite            |pc:sqlite3
libglm-dev         |glm-devel                 |glm               |h:glm/glm.hpp
nlohmann-json3-dev |json-devel                |nlohmann-json     |h:nlohmann/json.hpp
libstb-dev         |stb-devel                 |stb               |h:stb/stb_image.h
libcli11-dev       |cli11-devel               |cli11             |h:CLI/CLI.hpp
fonts-dejavu-core  |dejavu-sans-fonts         |ttf-dejavu        |f:/usr/share/fonts/*/dejavu*/DejaVuSans.ttf
libgtest-dev       |gtest-devel               |gtest             |h:gtest/gtest.h
libgmock-dev       |gmock-devel               |gtest             |h:gmock/gmock.h
libbenchmark-dev   |google-benchmark-devel    |benchmark         |h:benchmark/benchmark.h
xvfb               |xorg-x11-server-Xvfb      |xorg-server-xvfb  |cmd:Xvfb
xauth              |xorg-x11-xauth            |xorg-xauth        |cmd:xauth
libxtst-dev        |libXtst-devel             |libxtst           |pc:xtst
mesa-utils         |glx-utils                 |mesa-utils        |cmd:glxinfo
libgl1-mesa-dri    |mesa-dri-drivers          |mesa              |f:/usr/lib*/dri/swrast_dri.so,/usr/lib*/*/dri/swrast_dri.so
glslang-tools      |glslang                   |glslang           |cmd:glslangValidator
desktop-file-utils |desktop-file-utils        |desktop-file-utils|cmd:desktop-file-validate
appstream          |appstream                 |appstream         |cmd:appstreamcli
'
field() { awk -F'|' -v n="$2" '{gsub(/^ +| +$/, "", $n); print $n}' <<<"$1"; }

rows() { grep -v '^[[:space:]]*$' <<<"$TABLE"; }

have_header() {
    local dir
    for dir in /usr/include /usr/local/include /usr/include/*-linux-gnu; do
        [ -e "$dir/$1" ] && return 0
    done
    return 1
}

any_file() {  # true when a file matches one of the comma-separated globs
    local glob
    IFS=, read -ra globs <<<"$1"
    for glob in "${globs[@]}"; do
        compgen -G "$glob" >/dev/null && return 0
    done
    return 1
}

probe() {  # true when every check of the row passes
    local check
    for check in $1; do
        case "$check" in
            cmd:*) command -v "${check#cmd:}" >/dev/null 2>&1 || return 1 ;;
            pc:*) pkg-config --exists "${check#pc:}" 2>/dev/null || return 1 ;;
            h:*) have_header "${check#h:}" || return 1 ;;
            f:*) any_file "${check#f:}" || return 1 ;;
        esac
    done
}

debian() { command -v dpkg-query >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; }

installed_deb() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

MODE=install
case "${1:-}" in
    --list) MODE=list; shift ;;
    --check) MODE=check; shift ;;
esac
WANTED=("$@")

row_of() { rows | awk -F'|' -v p="$1" '{k=$1; gsub(/ +/, "", k)} k == p {print; exit}'; }

if [ "$MODE" = list ]; then
    printf '%-20s %-28s %s\n' Debian "Fedora (dnf)" "Arch (pacman)"
    rows | while IFS= read -r row; do
        printf '%-20s %-28s %s\n' "$(field "$row" 1)" "$(field "$row" 2)" "$(field "$row" 3)"
    done
    exit 0
fi

missing_deb=()
missing_rows=()
unchecked=()
if debian; then
    for p in "${WANTED[@]}"; do
        installed_deb "$p" || missing_deb+=("$p")
    done
else
    for p in "${WANTED[@]}"; do
        row=$(row_of "$p")
        if [ -z "$row" ]; then
            unchecked+=("$p")
        elif ! probe "$(field "$row" 4)"; then
            missing_rows+=("$row")
        fi
    done
    [ ${#unchecked[@]} -eq 0 ] ||
        echo "Not checked on this system (Debian names): ${unchecked[*]}" >&2
fi

if [ ${#missing_deb[@]} -eq 0 ] && [ ${#missing_rows[@]} -eq 0 ]; then
    exit 0  # everything is there: nothing to do
fi

if [ "$MODE" = check ]; then
    echo "Missing: ${missing_deb[*]}${missing_rows[*]:+$(for r in "${missing_rows[@]}"; do printf ' %s' "$(field "$r" 1)"; done)}"
    exit 1
fi

if ! debian; then
    echo "Lanesplit needs these packages, which are not installed:"
    printf '  %-20s %-28s %s\n' Debian "Fedora (dnf)" "Arch (pacman)"
    for row in "${missing_rows[@]}"; do
        printf '  %-20s %-28s %s\n' "$(field "$row" 1)" "$(field "$row" 2)" "$(field "$row" 3)"
    done
    echo "Install them with your package manager (dnf install ... or pacman -S ...), then run make again."
    exit 1
fi

echo "Installing:${missing_deb[*]/#/ }"
if [ "$(id -u)" = "0" ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "Not root and no sudo: install them as root with"
    echo "  apt-get install ${missing_deb[*]}"
    exit 1
fi

# Another install (a desktop updater, a parallel CI step) may hold the package lock:
# wait for it rather than fail at once.
apt() {
    local tries=0 log
    log=$(mktemp)
    while true; do
        if "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 \
            "$@" 2>&1 | tee "$log"; [ "${PIPESTATUS[0]}" -eq 0 ]; then
            rm -f "$log"
            return 0
        fi
        if grep -q -i 'could not get lock\|unable to lock\|is another process using it' "$log" &&
            [ $tries -lt 60 ]; then
            tries=$((tries + 1))
            echo "The package lock is held by another install; waiting ($tries)..."
            sleep 5
            continue
        fi
        rm -f "$log"
        return 1
    done
}

apt update -q && apt install -y -q --no-install-recommends "${missing_deb[@]}"
