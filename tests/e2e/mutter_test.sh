#!/usr/bin/env bash
# The viewer on GNOME's mutter, headless, as a plain user: the window is
# configured, its frames keep coming, and SIGTERM ends it with status 0.
# Usage: mutter_test.sh GALAXY_EXECUTABLE OUTPUT_DIR
source "$(dirname "$0")/mutter_session.sh" "$@"

commits() { grep -c -- '-> wl_surface@[0-9]*\.commit()' "$OUT/galaxy.stderr" || true; }
configured() { grep -qE 'xdg_toplevel@[0-9]+\.configure\(' "$OUT/galaxy.stderr"; }
seconds() { date +%s.%N; }

start_mutter
spawn_user_galaxy WAYLAND_DEBUG=client
wait_until 60 configured || fail "mutter never configured the window (stderr: $(tail -3 "$OUT/galaxy.stderr"))"
first=$(commits)
start=$(seconds)
wait_until 60 eval '(($(commits) >= first + 100))' || fail "frames stopped: $(($(commits) - first)) commits after the configure"
echo "on mutter: configured; 100 frames committed at $(awk -v s="$start" -v e="$(seconds)" 'BEGIN { printf "%.0f", 100 / (e - s) }') a second"
kill -TERM "$GALAXY_PID"
status=0
wait_galaxy 30 || status=$?
[[ $status -eq 0 ]] || fail "status $status after SIGTERM (stderr: $(grep -v '^\[' "$OUT/galaxy.stderr" | tail -3))"
stop_mutter
fail_on_problems
echo "mutter test passed"
