#!/usr/bin/env bash
# Measures the time from starting the viewer to its window being visible at
# its final geometry (viewable, frame 823 x 740), in a private Xvfb with
# openbox, over several runs, and prints each time and the median in ms.
# Usage: scripts/measure-startup.sh [GALAXY_EXECUTABLE] [RUNS]   (default: build/app/galaxy, 10)
galaxy=${1:-build/app/galaxy}
runs=${2:-10}
logs=$(mktemp -d)
# The tests' X session: its waits are bounded, and the server, the window
# manager and a viewer still running go with the script however it ends.
X_SESSION_LATER=1 source "$(dirname "$0")/../tests/e2e/x_session.sh" "$galaxy" "$logs"
trap 'end_children; rm -rf "$logs"' EXIT
[[ -x $galaxy ]] || fail "no viewer at $galaxy: build the release preset first, or name it"
# Every wait polls each 10 ms: the step is what a figure can be late by.
WAIT_STEP=0.01
readonly WINDOW_LIMIT=60  # seconds for a window to show, far more than it ever takes

# The viewer's window, viewable; sets WINDOW and INFO (what xwininfo says of it).
viewable() {
  INFO=$(xwininfo -name Galaxy 2>/dev/null) && grep -q IsViewable <<<"$INFO" &&
    WINDOW=$(awk '/Window id:/ {print $4}' <<<"$INFO")
}
# Its frame is 823 x 740: the window manager has given it its final geometry.
at_final_geometry() {
  local l r t b
  INFO=$(xwininfo -id "$WINDOW") || return 1
  read -r l r t b < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  [[ "$l $r $t $b" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || return 1  # no frame yet
  (($(awk '/Width:/ {print $NF}' <<<"$INFO") + l + r == 823 &&
    $(awk '/Height:/ {print $NF}' <<<"$INFO") + t + b == 740))
}

start_x_session
times=()
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  spawn "$galaxy" 2>"$logs/galaxy.stderr"
  GALAXY_PID=$!
  wait_until "$WINDOW_LIMIT" viewable ||
    fail "run $run: no viewable window captioned Galaxy within $WINDOW_LIMIT s (stderr: $(cat "$logs/galaxy.stderr"))"
  wait_until "$WINDOW_LIMIT" at_final_geometry ||
    fail "run $run: the window did not reach its 823 x 740 frame within $WINDOW_LIMIT s: $(client_size)"
  times+=($((($(date +%s%N) - start) / 1000000)))
  stop_process "$GALAXY_PID"
done
echo "start-up to a visible window at its final geometry, ms: ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; print "median:", m, "ms" }'
