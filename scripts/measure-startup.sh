#!/usr/bin/env bash
# Measures the time from starting a program to its window being visible at
# its final geometry (viewable, frame 823 x 740), in a private Xvfb with
# openbox: the viewer and, beside it in the same session, a bare SDL2 + GL
# window of the viewer's client size (bench/bare_window.cpp), in turns, so
# that both see the same load. Prints each time, the medians and their ratio.
# The viewer's cache is a fresh folder: its first run (printed apart, as a
# first start on a new machine) is given a few seconds to fill it, on a
# software renderer, and the others find it.
# Usage: scripts/measure-startup.sh [GALAXY_EXECUTABLE] [RUNS] [BARE_WINDOW]
#   (default: build/app/galaxy, 10, bench/bare_window beside the viewer's build)
galaxy=${1:-build/app/galaxy}
runs=${2:-10}
bare=${3:-$(dirname "$galaxy")/../bench/bare_window}
source "$(dirname "$0")/measuring_session.sh" "$galaxy" ""
[[ -x $bare ]] || fail "no bare window at $bare: build the release preset's bare_window, or name it"
# Every wait polls each 10 ms: the step is what a figure can be late by.
WAIT_STEP=0.01
readonly WINDOW_LIMIT=60  # seconds for a window to show, far more than it ever takes

# The window captioned NAME, viewable; sets WINDOW and INFO (what xwininfo says of it).
viewable() {
  INFO=$(xwininfo -name "$1" 2>/dev/null) && grep -q IsViewable <<<"$INFO" &&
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

# Milliseconds from starting the command to its window (captioned NAME)
# at its final geometry; the program is ended after, or with LINGER set
# once the viewer's cache holds a file (LINGER seconds at most). Sets TIME
# and SIZE (its client width and height).
time_start() {
  local name=$1 start pid
  shift
  start=$(date +%s%N)
  spawn "$@" 2>"$logs/stderr"
  pid=$!
  # Looked up afresh each time: SDL may make the window anew for its GL visual.
  wait_until "$WINDOW_LIMIT" eval 'viewable "$name" && at_final_geometry' ||
    fail "no window captioned $name viewable with an 823 x 740 frame within $WINDOW_LIMIT s (stderr: $(cat "$logs/stderr"))"
  TIME=$((($(date +%s%N) - start) / 1000000))
  SIZE=$(client_size)
  wait_until "${LINGER:-0}" eval 'compgen -G "$XDG_CACHE_HOME/galaxy/*" >/dev/null' || true
  stop_process "$pid"
}

start_x_session
LINGER=5 time_start Galaxy "$galaxy"
first=$TIME
read -r width height <<<"$SIZE"
ours=() theirs=()
for run in $(seq "$runs"); do
  time_start Galaxy "$galaxy"
  ours+=("$TIME")
  time_start "Galaxy bare window" "$bare" "$width" "$height"
  theirs+=("$TIME")
done
echo "viewer's first start, its cache empty, ms: $first"
echo "viewer, start-up to a visible window at its final geometry, ms: ${ours[*]}"
echo "bare SDL2 + GL window of $width x $height, ms: ${theirs[*]}"
m_ours=$(median "${ours[@]}") m_theirs=$(median "${theirs[@]}")
echo "median: viewer $m_ours ms, bare window $m_theirs ms, ratio $(awk -v a="$m_ours" -v b="$m_theirs" 'BEGIN { printf "%.2f", a / b }')"
