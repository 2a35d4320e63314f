#!/usr/bin/env bash
# Full screen on X11 (Xvfb with openbox) or on Wayland (weston nested in
# Xvfb): F11 covers the screen with the galaxy drawn in its middle (the
# projection follows) and rebuilds the caption; Escape, and on X11 a double
# click each way, bring the window back to exactly its former place and size,
# as Escape does for a viewer started with --fullscreen.
# Usage: full_screen_test.sh GALAXY_EXECUTABLE OUTPUT_DIR x11|wayland
source "$(dirname "$0")/wayland_session.sh" "$1" "$2"
SYSTEM=$3

# The centre of the glow on the screen shot to $OUT/NAME.png, as "X Y": only
# the glow's core is that bright, nothing of a desktop's.
glow_centre() {
  import -window root "$OUT/$1.png" 2>/dev/null || return 1
  convert "$OUT/$1.png" -colorspace gray -threshold 80% png:- | identify -verbose -moments - 2>/dev/null |
    awk -F'[:,]' '/Centroid/ { printf "%d %d\n", $2, $3; exit }'
}
# The glow sits within 15 pixels of X Y.
glow_at() {
  local x y
  read -r x y < <(glow_centre "$1") || return 1
  echo "glow at $x $y" >"$OUT/$1.txt"
  ((x > $2 - 15 && x < $2 + 15 && y > $3 - 15 && y < $3 + 15))
}

x11_full_screen() {
  start_x_session
  start_galaxy
  focus_galaxy
  geometry() { xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}'; }
  is() { [[ "$(geometry)" == "$1" ]]; }
  local framed
  framed=$(geometry)
  xdotool key F11
  wait_until 30 is 1280x1024+0+0 || fail "F11: the window is $(geometry), not over the 1280 x 1024 screen"
  wait_until 30 glow_at full 640 512 || fail "F11: the picture did not follow the screen ($(cat "$OUT/full.txt"))"
  [[ "$(caption)" == "Galaxy ~ Rotation("* ]] || fail "F11 did not rebuild the caption: $(caption)"
  xdotool key Escape
  wait_until 30 is "$framed" || fail "Escape: the window is $(geometry), it was $framed"
  echo "X11: F11 to 1280x1024+0+0 with the glow in the middle, Escape back to $framed"
  xdotool mousemove --window "$WINDOW" 300 300 click --repeat 2 --delay 80 1
  wait_until 30 is 1280x1024+0+0 || fail "a double click: the window is $(geometry)"
  xdotool click --repeat 2 --delay 80 1
  wait_until 30 is "$framed" || fail "a second double click: the window is $(geometry), it was $framed"
  echo "X11: a double click to full screen and another back to $framed"
  close_galaxy || fail "status $? after closing the window"
  # Started full screen, it leaves for the place a window of its own has.
  spawn "$GALAXY" --fullscreen 2>"$OUT/galaxy.stderr"
  GALAXY_PID=$!
  wait_until 60 find_window || fail "--fullscreen: no window captioned Galaxy appeared"
  wait_until 30 is 1280x1024+0+0 || fail "--fullscreen: the window is $(geometry)"
  focus_galaxy
  xdotool key Escape
  wait_until 30 is "$framed" || fail "--fullscreen, then Escape: the window is $(geometry), not $framed"
  echo "X11: --fullscreen started over the screen, Escape gave $framed"
  close_galaxy || fail "status $? after closing the window"
}

# Weston shows the window somewhere below its panel; full screen, the glow is
# in the middle of the output and the panel's middle is the galaxy's black
# (its corner may hold weston's pointer, which the full screen does not hide).
wayland_full_screen() {
  start_weston
  spawn_wayland_galaxy
  wait_until 60 viewer_window_shown || fail "weston shows no window of the viewer (stderr: $(cat "$OUT/galaxy.stderr"))"
  panel_black() { awk -v b="$(brightness "$OUT/$1.png" "40x20+$((OUTPUT_WIDTH / 2 - 20))+0")" 'BEGIN { exit !(b < 1) }'; }
  wait_until 60 glow_centre shown || fail "no glow on weston's screen"
  panel_black shown && fail "the panel is black before F11"
  # Keys typed before weston gives the window the keyboard are lost: space,
  # which does the same each time, is typed until the picture holds still.
  still() { glow_centre a >/dev/null && glow_centre b >/dev/null &&
    [[ $(compare -metric AE "$OUT/a.png" "$OUT/b.png" null: 2>&1) == 0 ]]; }
  wait_until 30 eval 'xdotool key space; still' || fail "the picture does not hold still after space"
  xdotool key F11
  wait_until 30 eval 'glow_at full $((OUTPUT_WIDTH / 2)) $((OUTPUT_HEIGHT / 2)) && panel_black full' ||
    fail "F11: the galaxy does not fill the output ($(cat "$OUT/full.txt"))"
  xdotool key F11
  wait_until 30 eval 'glow_centre back >/dev/null && ! panel_black back' || fail "F11 again: the panel did not come back"
  echo "Wayland: F11 filled the output with the glow in its middle; F11 again gave the panel back"
  kill -TERM "$GALAXY_PID"
  wait_galaxy 30 || fail "status $? after SIGTERM"
}

case $SYSTEM in
  x11) x11_full_screen ;;
  wayland) wayland_full_screen ;;
  *) fail "usage: full_screen_test.sh GALAXY OUT x11|wayland" ;;
esac
echo "full screen test on $SYSTEM passed"
