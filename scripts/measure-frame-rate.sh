#!/usr/bin/env bash
# The default galaxy's frames a second in a private Xvfb with openbox, at
# Xft.dpi 96 and 192 (the window 823 x 740, then 1646 x 1480 with dots twice
# as large), splatting and with the driver's points, shown and then hidden
# with F3 (what the window alone costs), several runs each; prints each
# figure (with the CPU time a frame, which a busy machine changes less),
# the medians and the scale-2 rate over the scale-1 one.
# Usage: scripts/measure-frame-rate.sh [GALAXY_EXECUTABLE] [RUNS] [SECONDS] [SWAP_COUNTER]
#   (default: build/app/galaxy, 3, 5, bench/libswap_counter.so beside the viewer's build)
galaxy=${1:-build/app/galaxy}
runs=${2:-3}
seconds=${3:-5}
source "$(dirname "$0")/measuring_session.sh" "$galaxy" "${4:-$(dirname "$galaxy")/../bench/libswap_counter.so}"

start_x_session 2560x2048x24  # room for the window at 200 %
# In turns, run by run, so that every case sees the same load.
declare -A rates cpus sizes
measure() {
  wait_frames 20
  frame_rate "$seconds"
  rates[$1]+=" $RATE" cpus[$1]+=" $CPU_PER_FRAME"
}
for run in $(seq "$runs"); do
  for path in splat fixed; do
    for dpi in 96 192; do
      echo "Xft.dpi: $dpi" | xrdb -merge
      start_counted_galaxy env GALAXY_TEST_DRAW_PATH=$path
      sizes[$dpi]=$(client_size)
      measure "$path $dpi shown"
      focus_galaxy
      xdotool key F3
      measure "$path $dpi hidden"
      stop_process "$GALAXY_PID"
    done
  done
done
for path in splat fixed; do
  for shown in shown hidden; do
    for dpi in 96 192; do
      echo "$path, $shown, Xft.dpi $dpi, window ${sizes[$dpi]/ /x}: frames a second${rates[$path $dpi $shown]}," \
        "median $(median ${rates[$path $dpi $shown]}); CPU ms a frame${cpus[$path $dpi $shown]}," \
        "median $(median ${cpus[$path $dpi $shown]})"
    done
    echo "$path, $shown: scale 2 / scale 1 = $(awk -v a="$(median ${rates[$path 192 $shown]})" \
      -v b="$(median ${rates[$path 96 $shown]})" 'BEGIN { printf "%.2f", a / b }')"
  done
done
