#!/usr/bin/env bash
# The viewer's memory in a private Xvfb with openbox, the default galaxy
# turning: resident and peak resident (VmRSS, VmHWM) at its first size, then
# resized to 3840 x 2160 and to 8000 x 8000, each after some frames drawn
# there, and once more after it is made its first size again.
# Usage: scripts/measure-memory.sh [GALAXY_EXECUTABLE] [SWAP_COUNTER]
#   (default: build/app/galaxy, bench/libswap_counter.so beside the viewer's build)
galaxy=${1:-build/app/galaxy}
source "$(dirname "$0")/measuring_session.sh" "$galaxy" "${2:-$(dirname "$galaxy")/../bench/libswap_counter.so}"

memory() { awk '/VmRSS|VmHWM/ { printf "%s %d MB  ", $1, $2 / 1024 }' "/proc/$GALAXY_PID/status"; }
# Resizes the client area to W x H, waits until it is so and frames are
# drawn at that size, and prints the memory.
resize_to() {
  local size="$1 $2"
  xdotool windowsize "$WINDOW" "$1" "$2"
  wait_until 60 eval '[[ "$(client_size)" == "$size" ]]' || fail "the window did not become $1 x $2: $(client_size)"
  wait_frames 10
  echo "$1 x $2: $(memory)"
}

start_x_session
start_counted_galaxy
wait_frames 20
read -r width height < <(client_size)
echo "$width x $height: $(memory)"
resize_to 3840 2160
resize_to 8000 8000
resize_to "$width" "$height"
sleep 2
echo "$width x $height, 2 s later: $(memory)"
stop_process "$GALAXY_PID"
