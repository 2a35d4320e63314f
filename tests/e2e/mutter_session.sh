# Sourced by the tests on mutter: GNOME's compositor, headless with one
# virtual monitor and no X11, run by the test's user in a D-Bus session and
# a process session of its own. Without GNOME's shell there is no way to
# take its picture or type into it: what the viewer sees of it is read off
# the protocol (WAYLAND_DEBUG).
# Arguments: the galaxy executable and a folder for pictures and logs.
source "$(dirname "${BASH_SOURCE[0]}")/user_session.sh" "$@"
export WAYLAND_DISPLAY=galaxy-mutter

# Sets MUTTER_PID, the session's leader.
start_mutter() {
  spawn "${AS_USER[@]}" env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS setsid \
    dbus-run-session -- mutter --wayland --headless --no-x11 --virtual-monitor 1280x1024 \
    --wayland-display="$WAYLAND_DISPLAY" >"$OUT/mutter.log" 2>&1
  MUTTER_PID=$!
  wait_until 60 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "mutter did not start (see $OUT/mutter.log)"
}

stop_mutter() {
  stop_process "${GALAXY_PID:-}"
  GALAXY_PID=""
  end_session "$MUTTER_PID"
  wait "$MUTTER_PID" 2>/dev/null || true
}
