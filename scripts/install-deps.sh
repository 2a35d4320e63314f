#!/usr/bin/env bash
# Installs the Debian packages that the given presets need (viewer, release,
# sanitize, windows, web; "pictures" for scripts/make-pictures.sh). Checks
# dpkg first and calls apt-get only for what is missing.
# Usage: scripts/install-deps.sh [PRESET...]   (none: the viewer's)
set -euo pipefail

viewer=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libx11-dev libwayland-dev libxkbcommon-dev libegl-dev libgl-dev libglu1-mesa-dev
  libegl-mesa0 libglx-mesa0 libgl1-mesa-dri  # Mesa's EGL, GLX and software renderer
  libdecor-0-plugin-1-cairo               # title bars for the window on Wayland
  libpng-dev                              # the icons, and the snapshot tool's pictures
)
# Every end-to-end test: a private X server with a window manager, driven
# and photographed.
x_session=(xvfb openbox xdotool wmctrl imagemagick x11-utils x11-xkb-utils x11-xserver-utils procps)
# The unit and end-to-end tests, the benchmarks, the package and its checks.
linux_tests=(
  "${x_session[@]}" libgtest-dev libbenchmark-dev desktop-file-utils valgrind weston
  # sway (grim for pictures, wtype for virtual keyboards, Xwayland) and
  # mutter (in a D-Bus session); Python reads sway's window tree
  sway grim wtype xwayland mutter dbus-daemon python3
  locales                                 # a locale with a decimal comma, made for the caption's test
  xscreensaver xscreensaver-data          # the viewer as an XScreenSaver screen saver
  dpkg-dev file lintian appstream man-db
)
windows=("${x_session[@]}" mingw-w64 wine wine64 nsis unzip)
web=("${x_session[@]}" emscripten chromium firefox-esr webkit2gtk-driver)  # the page, tested in three engines
pictures=(imagemagick webp)

packages=("${viewer[@]}")
for preset in "$@"; do
  case $preset in
    viewer) ;;
    release | sanitize) packages+=("${linux_tests[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    web)
      packages+=("${web[@]}")
      # Node.js and npm run the page's tests; a Node.js from elsewhere brings its own npm.
      command -v npm >/dev/null || packages+=(nodejs npm)
      ;;
    pictures) packages+=("${pictures[@]}") ;;
    *) echo "install-deps.sh: unknown preset '$preset'" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
