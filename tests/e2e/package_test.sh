#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: what it
# installs, that Depends comes from the libraries the programs link, that apt
# could install it here, that lintian finds no error, that its scripts list
# the viewer in XScreenSaver's list and take it out again, and that the
# programs it carries run.
# Usage: package_test.sh BUILD_DIR OUTPUT_DIR APP_ID
source "$(dirname "$0")/common.sh"
build=$1
out=$2
id=$3
rm -rf "$out" && mkdir -p "$out"

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || fail "cpack: $(tail -5 "$out/cpack.log")"
deb=$(ls "$out"/galaxy_*.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in usr/bin/galaxy usr/bin/galaxy-snapshot usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/32x32/apps/galaxy.png \
         usr/share/man/man6/galaxy.6.gz usr/share/man/man1/galaxy-snapshot.1.gz \
         usr/share/doc/galaxy/copyright usr/share/doc/galaxy/changelog.gz; do
  grep -qx "\./$f" <<<"$contents" || fail "the package lacks $f"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libsdl2-2.0-0 libegl1 libglx0 libpng16-16 libwayland-egl1 libx11-6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done
apt-get install --simulate --no-install-recommends "$deb" >"$out/apt.log" 2>&1 ||
  fail "apt could not install it: $(tail -5 "$out/apt.log")"

lintian "$deb" >"$out/lintian.log" 2>&1 || true
if grep -q '^E:' "$out/lintian.log"; then fail "lintian: $(grep '^E:' "$out/lintian.log")"; fi
grep '^W:' "$out/lintian.log" || echo "lintian: no errors, no warnings"

# XScreenSaver's list, seen through a mount namespace of the test's own, so
# the system's own file is never touched: the package's scripts add the
# viewer's line once, right under *programs:, and take it out again, leaving
# the file as it was.
dpkg-deb -e "$deb" "$out/control"
for script in postinst postrm triggers; do [[ -f "$out/control/$script" ]] || fail "the package has no $script"; done
if [[ -d /etc/X11/app-defaults ]]; then
  mkdir -p "$out/app-defaults"
  list=$out/app-defaults/XScreenSaver-nogl
  if [[ -f /etc/X11/app-defaults/XScreenSaver-nogl ]]; then cp /etc/X11/app-defaults/XScreenSaver-nogl "$list"
  else printf '*programs:\t\\\n\t\tmaze --root\t\\n\\\n\t\tqix --root\t\\n\n' >"$list"; fi
  cp "$list" "$out/XScreenSaver-nogl.before"
  namespace=(--mount)
  ((EUID == 0)) || namespace=(--user --map-root-user --mount)
  unshare "${namespace[@]}" sh -c 'mount --bind "$1/app-defaults" /etc/X11/app-defaults &&
    sh "$1/control/postinst" configure && sh "$1/control/postinst" triggered x && cp "$2" "$1/listed" &&
    sh "$1/control/postrm" remove' sh "$out" "$list" || fail "the package's scripts failed on XScreenSaver's list"
  entry=$(grep -n 'galaxy --root' "$out/listed" || true)
  echo "XScreenSaver's list, with the package: $entry"
  [[ $(grep -c '/usr/bin/galaxy --root' "$out/listed") -eq 1 ]] || fail "the viewer is listed $(grep -c galaxy "$out/listed") times"
  [[ $(grep -A1 '^\*programs:' "$out/listed" | tail -1) == '  "Galaxy viewer"  /usr/bin/galaxy --root \n\' ]] ||
    fail "the viewer's line is not right under *programs: $entry"
  cmp -s "$list" "$out/XScreenSaver-nogl.before" || fail "removed, the package left XScreenSaver's list changed"
fi

# The programs as packaged (stripped, hardened) still run.
dpkg-deb -x "$deb" "$out/root"
"$out/root/usr/bin/galaxy-snapshot" --size 64x48 "$out/picture.png" || fail "the packaged galaxy-snapshot does not run"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout -k 5 60 "$out/root/usr/bin/galaxy" 2>/dev/null || status=$?
[[ $status -eq 1 ]] || fail "the packaged galaxy gave status $status without a display"
echo "package test passed"
