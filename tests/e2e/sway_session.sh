# Sourced by the tests on sway: a headless sway (no input devices, software
# rendering) run by the test's user in a session of its own, with helpers to
# type into it (wtype, the virtual-keyboard protocol), take its picture
# (grim) and read its windows (swaymsg). sway tiles: a window fills the output.
# Arguments: the galaxy executable and a folder for pictures and logs.
source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh" "$@"
readonly OUTPUT_WIDTH=1280 OUTPUT_HEIGHT=1024

# Starts sway with further config lines (say "xwayland enable", or an
# output's scale); sets SWAY_PID and, for swaymsg, SWAYSOCK. With Xwayland,
# XWAYLAND_DISPLAY is the X display sway offers its clients.
start_sway() {
  local line
  {
    echo "output HEADLESS-1 resolution ${OUTPUT_WIDTH}x${OUTPUT_HEIGHT}"
    for line in "$@"; do echo "$line"; done
    [[ " $* " == *"xwayland enable"* ]] || echo "xwayland disable"
    echo "exec echo \$DISPLAY >$XDG_RUNTIME_DIR/x-display"
  } >"$USER_DIR/sway.config"
  rm -f "$XDG_RUNTIME_DIR"/sway-ipc.* "$XDG_RUNTIME_DIR/x-display"
  spawn "${AS_USER[@]}" env -u DISPLAY -u WAYLAND_DISPLAY WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    setsid sway -c "$USER_DIR/sway.config" >"$OUT/sway.log" 2>&1
  SWAY_PID=$!
  wait_until 60 eval 'compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null && [[ -s $XDG_RUNTIME_DIR/x-display ]]' ||
    fail "sway did not start (see $OUT/sway.log)"
  export SWAYSOCK WAYLAND_DISPLAY
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*")
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && compgen -G "wayland-*[0-9]" | head -1)
  XWAYLAND_DISPLAY=$(cat "$XDG_RUNTIME_DIR/x-display")
}

# sway, the viewer and whatever else runs in sway's session (Xwayland, a
# keyboard left typing), whatever state they are in.
stop_sway() {
  stop_process "${GALAXY_PID:-}"
  GALAXY_PID=""
  end_session "$SWAY_PID"
  wait "$SWAY_PID" 2>/dev/null || true
}

# Types through a virtual keyboard of its own, with a keymap of its own.
type_keys() { env "$CHILD_TAG" timeout 30 "${AS_USER[@]}" wtype "$@"; }

# A seat without a keyboard gains one with each wtype, and keys typed before
# a client has it are the compositor's to drop. A keyboard that stays (as an
# on-screen keyboard's or a remote desktop's does) keeps the seat's.
keep_a_keyboard() { spawn "${AS_USER[@]}" wtype -s 3600000; }

# The viewer's window (matched by its process) as sway has it: its title,
# or with "area" where its client area lies on the output, as "X Y W H".
sway_window() {
  as_user swaymsg -t get_tree 2>/dev/null | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("pid") == int(sys.argv[1]):
        r, w = node["rect"], node["window_rect"]
        print(node.get("name") or "" if sys.argv[2] == "title" else
              "%d %d %d %d" % (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"]))
        sys.exit(0)
    for child in node.get("nodes", []) + node.get("floating_nodes", []): walk(child)
walk(json.load(sys.stdin)); sys.exit(1)' "$GALAXY_PID" "${1:-title}"
}
caption_is() { [[ "$(sway_window)" == "$1" ]]; }

shoot() { as_user grim - >"$OUT/$1.png"; }
# Some glow in the middle of the output (the window fills it) and black
# near its lower left corner: sway shows a flat grey frame before the
# viewer's first one, as bright in the middle as a glow.
glowing_on_sway() {
  local picture="$OUT/${1:-shown}.png"
  shoot "${1:-shown}" || return 1
  awk -v centre="$(brightness "$picture" "$(centre_box "$picture")")" \
    -v corner="$(brightness "$picture" "$(lower_left_box "$picture")")" 'BEGIN { exit !(centre > 10 && corner < 2) }'
}
# The middle 100 x 100 of a picture, and the 100 x 100 just inside its lower
# left corner, as crop geometries.
centre_box() {
  local w h
  read -r w h < <(identify -format '%w %h' "$1")
  echo "100x100+$((w / 2 - 50))+$((h / 2 - 50))"
}
lower_left_box() { echo "100x100+20+$(($(identify -format '%h' "$1") - 120))"; }
