#!/usr/bin/env bash
# The default galaxy's frames a second in a private Xvfb with openbox, at
# Xft.dpi 96 and 192 (the window 823 x 740, then 1646 x 1480 with dots twice
# as large), splatting and with the driver's points, several runs each;
# prints each figure (with the CPU time a frame, which a busy machine
# changes less), the medians and the scale-2 rate over the scale-1 one.
# Usage: scripts/measure-frame-rate.sh [GALAXY_EXECUTABLE] [RUNS] [SECONDS] [SWAP_COUNTER]
#   (default: build/app/galaxy, 3, 5, bench/libswap_counter.so beside the viewer's build)
galaxy=${1:-build/app/galaxy}
runs=${2:-3}
seconds=${3:-5}
source "$(dirname "$0")/measuring_session.sh" "$galaxy" "${4:-$(dirname "$galaxy")/../bench/libswap_counter.so}"

start_x_session 2560x2048x24  # room for the window at 200 %
declare -A rate
for path in splat fixed; do
  for dpi in 96 192; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    figures=() cpu=()
    for run in $(seq "$runs"); do
      start_counted_galaxy env GALAXY_TEST_DRAW_PATH=$path
      size=$(client_size)
      wait_frames 20
      frame_rate "$seconds"
      figures+=("$RATE") cpu+=("$CPU_PER_FRAME")
      stop_process "$GALAXY_PID"
    done
    rate[$path$dpi]=$(median "${figures[@]}")
    echo "$path, Xft.dpi $dpi, window ${size/ /x}: ${figures[*]} frames a second, median ${rate[$path$dpi]};" \
      "CPU ms a frame ${cpu[*]}, median $(median "${cpu[@]}")"
  done
done
for path in splat fixed; do
  echo "$path: scale 2 / scale 1 = $(awk -v a="${rate[${path}192]}" -v b="${rate[${path}96]}" 'BEGIN { printf "%.2f", a / b }')"
done
