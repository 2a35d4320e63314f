# Sourced by the measuring scripts: the tests' X session (a private Xvfb
# with openbox; its waits are bounded, and the server, the window manager and
# a program still running go with the script however it ends), a fresh cache
# folder for the viewer, the median of figures, and the viewer started with
# its frames counted by bench/swap_counter.cpp, preloaded.
# Arguments: the viewer's executable, and the swap counter library.
galaxy=$1
SWAP_COUNTER=$2
logs=$(mktemp -d)
X_SESSION_LATER=1 source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/x_session.sh" "$galaxy" "$logs"
trap 'end_children; rm -rf "$logs"' EXIT
[[ -x $galaxy ]] || fail "no viewer at $galaxy: build the release preset first, or name it"
export XDG_CACHE_HOME=$logs/cache
SWAP_LOG=$logs/swaps

median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'; }

# Starts the viewer (extra arguments go before it, e.g. env settings) with
# its swaps counted, and waits until it has drawn a few frames.
start_counted_galaxy() {
  [[ -f $SWAP_COUNTER ]] || fail "no swap counter at $SWAP_COUNTER: build the release preset's swap_counter, or name it"
  rm -f "$SWAP_LOG"
  spawn "$@" env LD_PRELOAD="$SWAP_COUNTER" GALAXY_SWAP_LOG="$SWAP_LOG" "$GALAXY" 2>"$OUT/galaxy.stderr"
  GALAXY_PID=$!
  wait_until 60 find_window || fail "no window captioned Galaxy appeared ($(cat "$OUT/galaxy.stderr"))"
  wait_frames 5
}
# The swaps so far, and the time of the last in ns.
swaps() { if [[ -s $SWAP_LOG ]]; then read -r SWAPS SWAP_NS <"$SWAP_LOG"; else SWAPS=0 SWAP_NS=0; fi; }
# Waits until COUNT more frames have been drawn (a minute at most).
wait_frames() {
  swaps
  local target=$((SWAPS + $1))
  wait_until 60 eval 'swaps; ((SWAPS >= target))' || fail "the viewer drew no $1 frames in a minute"
}
# Over about SECONDS, swap to swap: the frames a second, and the viewer's
# CPU time a frame in ms (all its threads and the driver's), which a busy
# machine changes less. Sets RATE and CPU_PER_FRAME.
frame_rate() {
  local n0 t0 c0
  swaps
  n0=$SWAPS t0=$SWAP_NS c0=$(cpu_ticks)
  sleep "$1"
  swaps
  read -r RATE CPU_PER_FRAME < <(awk -v n=$((SWAPS - n0)) -v ns=$((SWAP_NS - t0)) -v c=$(($(cpu_ticks) - c0)) \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { if (n > 0 && ns > 0) printf "%.1f %.2f\n", n * 1e9 / ns, c * 1000 / hz / n; else print 0, 0 }')
}
