#!/usr/bin/env bash
# The mouse in a real X server, or through weston nested in one: with the
# galaxy stopped, a held drag turns the picture while the button is down;
# flicks right and left leave y velocities of opposite signs in the caption;
# holding still before the release leaves x and y at 0.00.
# Usage: pointer_test.sh GALAXY_EXECUTABLE OUTPUT_DIR x11|wayland
source "$(dirname "$0")/wayland_session.sh" "$1" "$2"
SYSTEM=$3
start_viewer_session

if [[ $SYSTEM == x11 ]]; then
  shoot() { import -window "$WINDOW" "$OUT/$1.png" 2>/dev/null; }
  read -r width height < <(client_size)
  press_at() { xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1; }
else
  shoot() { import -window root "$OUT/$1.png" 2>/dev/null; }
  # Weston's output: the 823 x 740 client area covers its middle wherever
  # weston puts the window.
  width=$OUTPUT_WIDTH height=$OUTPUT_HEIGHT
  # Inside its window weston moves its pointer by the X pointer's motion and
  # takes the X pointer's place when it enters: so the X pointer leaves the
  # window (the X screen is taller) and comes back in at the point.
  press_at() { xdotool mousemove $((width / 2)) $((height + 100)) mousemove "$1" "$2" mousedown 1; }
fi

rotation() { viewer_title | sed -n 's/.*Rotation(\([^)]*\)).*/\1/p' | tr , .; }
differs() {
  shoot "$2"
  local changed
  changed=$(compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 || true)
  [[ "${changed%% *}" -gt 1000 ]]
}
y_turn() { rotation | cut -d: -f2; }
positive_y() { local y; y=$(y_turn); [[ -n $y && $y != -* && $y != 0.00 ]]; }
negative_y() { local y; y=$(y_turn); [[ $y == -* && $y != -0.00 ]]; }
# A quick stroke of DX pixels a move, three moves 20 ms apart, released
# while still moving.
flick() {
  press_at $((width / 2)) $((height / 2))
  xdotool mousemove_relative -- "$1" 0 sleep 0.02 mousemove_relative -- "$1" 0 sleep 0.02 \
    mousemove_relative -- "$1" 0 mouseup 1
}

# Space stops all motion (typed until it shows: on weston the window gets
# the keyboard a little after it shows), so only the hand moves the picture.
wait_until 30 eval 'xdotool key space; [[ "$(rotation)" == 0.00:0.00:0.00 ]]' ||
  fail "space did not stop the galaxy: $(viewer_title)"
holds_still() { shoot still-0 && sleep 0.2 && ! differs still-0 still-1; }
wait_until 30 holds_still || fail "the picture does not hold still after space"

press_at $((width / 2 - 150)) $((height / 2))
shoot held-0
for step in 1 2 3; do
  xdotool mousemove_relative -- 40 0
  wait_until 30 differs "held-$((step - 1))" "held-$step" || fail "step $step of a held drag did not turn the picture"
done
xdotool mouseup 1
echo "on $SYSTEM, each of 3 steps of a held drag turned the picture"

# A flick until its caption shows, three tries at most: a compositor that is
# itself starved of the processor (the nested one here, on a busy machine)
# may stamp the release well after the last move, which is holding still.
flick_until() {
  local try
  for try in 1 2 3; do
    flick "$1"
    wait_until 10 "$2" && { echo "on $SYSTEM, a flick of $1 took $try tries"; return 0; }
  done
  return 1
}
flick_until 25 positive_y || fail "a flick to the right left the rotation at $(rotation)"
right=$(rotation)
flick_until -25 negative_y || fail "a flick to the left left the rotation at $(rotation)"
left=$(rotation)
echo "on $SYSTEM, rotation (x:y:z) after a flick right: $right, after a flick left: $left"

# Held still longer than the last part of a movement that counts, then let go.
press_at $((width / 2)) $((height / 2))
xdotool mousemove_relative -- 40 10 sleep 0.5 mouseup 1
wait_until 30 eval '[[ "$(rotation)" == 0.00:0.00:* ]]' || fail "a release after holding still left $(rotation)"

if [[ $SYSTEM == x11 ]]; then
  close_galaxy || fail "exit status $? after closing the window"
else
  kill -TERM "$GALAXY_PID"
  wait_galaxy 30 || fail "status $? after SIGTERM"
fi
echo "pointer test on $SYSTEM passed"
