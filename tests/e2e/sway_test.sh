#!/usr/bin/env bash
# The viewer on sway, headless, as a plain user: at an output scale of 2 a
# buffer at the output's resolution and the glow of the 100 % picture blown
# up twice; keys from virtual keyboards (wtype: each call a keyboard with a
# keymap of its own) give the captions of the X11 build, natively and
# through Xwayland, and never crash it, also when each brings the seat its
# first keyboard; sway's close and SIGTERM end it with 0, a compositor that
# dies with 1.
# Usage: sway_test.sh GALAXY_EXECUTABLE OUTPUT_DIR GALAXY_SNAPSHOT
source "$(dirname "$0")/sway_session.sh" "$1" "$2"
readonly SNAPSHOT=$3

keys_give() {
  local expected=$1
  shift
  type_keys "$@" || fail "$how: wtype $* failed"
  wait_until 30 caption_is "$expected" || fail "$how: after wtype $*: caption '$(sway_window)', expected '$expected'"
}
# The controls test's keys and the captions the X11 build gives for them;
# each line is one virtual keyboard with a keymap of its own.
typed_keys_give_x11_captions() {
  local rest="Other(2:512:1.10:2)" first="Galaxy ~ Rotation(0.01:0.01:0.10) Zoom(0.00) Arm(4:100:6.91:64) Other(2:512:1.10:2)"
  # Shift changes nothing but the caption, so it is typed until the window
  # has the keyboard: a seat's new keyboard (the one kept for the test) may
  # reach Xwayland's window a moment after it shows, and a key typed before
  # that never reaches the viewer.
  wait_until 60 eval 'type_keys -k Shift_L && wait_until 2 caption_is "$first"' ||
    fail "$how: after wtype -k Shift_L: caption '$(sway_window)', expected '$first'"
  keys_give "Galaxy ~ Rotation(-0.09:0.01:0.10) Zoom(0.00) Arm(4:100:6.91:64) $rest" -k Up
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(4:100:6.91:64) $rest" -k space
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.10) Arm(4:100:6.91:64) $rest" -k KP_Subtract
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(4:100:6.91:64) $rest" -k KP_Add
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(3:100:6.91:64) $rest" -M shift z -m shift -M ctrl z -m ctrl x
  rest="Other(3:513:1.20:3)"
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(3:101:7.01:65) $rest" skfhwvn
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(3:155:4.19:65) $rest" 7
  keys_give "Galaxy ~ Rotation(0.00:0.00:0.00) Zoom(0.00) Arm(5:156:4.19:65) $rest" xxs
  echo "$how: 9 virtual keyboards, 9 captions as on X11"
}

window_shown() { [[ "$(sway_window)" == Galaxy* ]]; }
start_viewer() {
  spawn_user_galaxy "$@"
  wait_until 60 window_shown || fail "$how: sway shows no window of the viewer (stderr: $(tail -3 "$OUT/galaxy.stderr"))"
  wait_until 60 glowing_on_sway || fail "$how: no galaxy on sway's output"
}
ended_with() {
  local status=0
  wait_galaxy 30 || status=$?
  [[ $status -eq $1 ]] || fail "$how: status $status, expected $1 (stderr: $(tail -3 "$OUT/galaxy.stderr"))"
}

# Mean grey (0-100) of the 300 x 300 pixels at the middle of a picture.
middle_grey() { convert "$1" -gravity center -crop 300x300+0+0 +repage -colorspace Gray -format '%[fx:100*mean]' info:; }

# The buffer, read off the protocol: the client area's size times 2, at a
# buffer scale of 2; and the glow as bright as the 100 % picture doubled.
drawn_at_device_resolution() {
  local x y w h screen reference
  read -r x y w h < <(sway_window area)
  grep -qF "set_buffer_scale(2)" "$OUT/galaxy.stderr" || fail "$how: no buffer scale of 2"
  grep -qE "new id wl_buffer@[0-9]+, (0, )?$((w * 2)), $((h * 2))," "$OUT/galaxy.stderr" ||
    fail "$how: no $((w * 2)) x $((h * 2)) buffer for the $w x $h window"
  shoot scaled
  convert "$OUT/scaled.png" -crop "$((w * 2))x$((h * 2))+$((x * 2))+$((y * 2))" +repage "$OUT/window.png"
  "$SNAPSHOT" --size "${w}x$h" "$OUT/reference.png" || fail "galaxy-snapshot failed"
  convert "$OUT/reference.png" -scale 200% "$OUT/reference-doubled.png"
  screen=$(middle_grey "$OUT/window.png")
  reference=$(middle_grey "$OUT/reference-doubled.png")
  echo "$how: a $((w * 2)) x $((h * 2)) buffer at scale 2; glow grey $screen, the 100 % picture doubled $reference"
  awk -v s="$screen" -v r="$reference" 'BEGIN { exit !(s > 0.8 * r && s < 1.25 * r) }' ||
    fail "$how: glow grey $screen, $reference in the 100 % picture doubled: the dots did not grow with the scale"
}

how="natively, output scale 2"
# Keys are held for a second below: long, so the viewer has the keyboard
# before they go up, but not long enough to repeat.
start_sway "output HEADLESS-1 scale 2" "input type:keyboard repeat_delay 5000"
start_viewer WAYLAND_DEBUG=client
drawn_at_device_resolution
kill -TERM "$GALAXY_PID"
ended_with 0

# No keyboard on the seat: each wtype brings the first one, with its own
# keymap, and often its key is already down when the viewer gets it.
how="natively, a new keyboard for each key"
start_viewer
for arms in 5 6 7 8; do
  keys_give "Galaxy ~ Rotation(0.01:0.01:0.10) Zoom(0.00) Arm($arms:100:6.91:64) Other(2:512:1.10:2)" -P x -s 1000 -p x
done
echo "$how: 4 keys, 4 captions, no crash"
as_user swaymsg "[pid=$GALAXY_PID] kill" >/dev/null || fail "swaymsg kill failed"
ended_with 0

how="natively"
keep_a_keyboard
start_viewer
typed_keys_give_x11_captions
kill -TERM "$GALAXY_PID"
ended_with 0

how="natively, sway killed"
start_viewer
kill -KILL "$SWAY_PID"
ended_with 1
[[ "$(cat "$OUT/galaxy.stderr")" == "galaxy: lost the connection to the display" ]] ||
  fail "$how: standard error $(cat "$OUT/galaxy.stderr")"
stop_sway

how="through Xwayland"
start_sway "xwayland enable"
start_viewer DISPLAY="$XWAYLAND_DISPLAY"
keep_a_keyboard
typed_keys_give_x11_captions
kill -TERM "$GALAXY_PID"
ended_with 0
stop_sway
fail_on_problems
echo "sway test passed"
