#!/usr/bin/env bash
# The Windows program under Wine: its window, its geometry as Windows reports
# it, its first frame against the driver drawing the same frame on Linux, the captions of a long key
# sequence (wheel and system keys among them) against the Linux build's, a
# flick of the mouse, full screen and back, F3, minimised, the frame timer,
# and closing through the window manager.
# Usage: viewer_test.sh GALAXY_EXE OUTPUT_DIR HELPERS_DIR LINUX_BUILD
source "$(dirname "$0")/wine_session.sh" "$@"
linux_galaxy=$LINUX_BUILD/app/galaxy
snapshot=$LINUX_BUILD/tools/galaxy-snapshot
[[ -x $linux_galaxy && -x $snapshot ]] || fail "no Linux build in $LINUX_BUILD: build the release preset first"

caption_is() { [[ "$(caption)" == "$1" ]]; }
caption_is_not() { [[ "$(caption)" != "$1" ]]; }
centre_below() { awk -v b="$(centre_brightness "$1")" -v t="$2" 'BEGIN { exit !(b < t) }'; }
centre_above() { awk -v b="$(centre_brightness "$1")" -v t="$2" 'BEGIN { exit !(b > t) }'; }

# Every parameter key, arrows, keypad, presets, space, with modifiers; each
# step changes the caption but for the quiet ones (~): wheel turns, which
# show at the next key, and F10, which must not swallow the key after it.
steps=(space Up Up Down Left Right Right KP_Add KP_Subtract KP_Subtract "~click 4" KP_Divide KP_Multiply
       KP_Multiply "~click 5" "~click 5" z x x alt+x c v v b n n "~key F10" a s s d f f g h h j k k q w w
       shift+z ctrl+x 1 2 3 4 5 6 7 8 space)
type_step() {
  if [[ $1 == "~"* ]]; then xdotool ${1#"~"}; else xdotool key "$1"; fi
}

# The captions the Linux build gives for the sequence.
GALAXY=$linux_galaxy start_galaxy
focus_galaxy
xdotool mousemove --window "$WINDOW" 100 100
expected=()
previous=$(caption)
for step in "${steps[@]}"; do
  type_step "$step"
  [[ $step == "~"* ]] && continue
  wait_until 30 caption_is_not "$previous" || fail "Linux build: no new caption after $step"
  previous=$(caption)
  expected+=("$previous")
done
close_galaxy || fail "the Linux build ended with status $?"
((${#expected[@]} >= 40)) || fail "only ${#expected[@]} captions"

start_wine
started_ms=$(date +%s%3N)
start_galaxy env WINEDEBUG=+wgl wine  # swaps traced: see the minimised check
[[ "$(caption)" == "Galaxy" ]] || fail "caption before any key: $(caption)"
focus_galaxy
xdotool key space  # stops the picture where it is, to compare it with the Linux build's frames
wait_until 30 caption_is "${expected[0]}" || fail "after space: '$(caption)', expected '${expected[0]}'"
ticks=$((($(date +%s%3N) - started_ms) / 10 + 100))  # more than have passed

wait_until 30 window_report || fail "window_report found no window"
echo "Windows reports: $REPORT"
geometry="$(report_field left),$(report_field top) $(report_field width)x$(report_field height)"
[[ $geometry == "172,170 823x740" ]] || fail "window at $geometry, expected 172,170 823x740"
# Wine hands the window's icons on to the window manager.
icons=$(xprop -id "$WINDOW" _NET_WM_ICON)
[[ $icons == *"Icon (32 x 32)"* && $icons == *"Icon (16 x 16)"* ]] || fail "the window has no icon of 32 and 16 px"

# The first frame: the stopped picture is one of the Linux build's frames.
still() {
  import -window "$WINDOW" "$OUT/wine-stopped.png" 2>/dev/null && sleep 0.2 &&
    import -window "$WINDOW" "$OUT/wine-stopped-again.png" 2>/dev/null &&
    [[ $(compare -metric AE "$OUT/wine-stopped.png" "$OUT/wine-stopped-again.png" null: 2>&1) == 0 ]]
}
wait_until 30 still || fail "the picture did not stop"
read -r width height < <(client_size)
mkdir -p "$OUT/linux"
# Drawn by the driver itself: the Windows program splats (Wine's GL is
# llvmpipe), and its picture must be the driver's.
GALAXY_TEST_DRAW_PATH=fixed "$snapshot" --frames "$ticks" --size "${width}x$height" "$OUT/linux/tick.png"
rmse() {
  compare -metric RMSE "$OUT/wine-stopped.png" "$(printf '%s/linux/tick-%04d.png' "$OUT" "$1")" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/'
}
closest() {  # FROM TO STEP: the frame closest to the stopped picture
  local best=$1 best_score=2 score
  for ((f = $1; f <= $2; f += $3)); do
    score=$(rmse "$f")
    awk -v s="$score" -v b="$best_score" 'BEGIN { exit !(s < b) }' && best=$f best_score=$score
  done
  echo "$best"
}
coarse=$(closest 1 "$ticks" 10)
frame=$(closest $((coarse > 10 ? coarse - 10 : 1)) $((coarse + 10 < ticks ? coarse + 10 : ticks)) 1)
linux_frame=$(printf '%s/linux/tick-%04d.png' "$OUT" "$frame")
differing=$(compare -metric AE -fuzz 4% "$OUT/wine-stopped.png" "$linux_frame" null: 2>&1 || true)
echo "stopped at the Linux build's frame $frame of $ticks: $differing of $((width * height)) pixels differ by more than 4 %"
((${differing%% *} * 1000 < width * height)) || fail "the first frame differs from the Linux build's ($differing pixels)"

# The rest of the sequence, caption after caption as on Linux.
xdotool mousemove --window "$WINDOW" 100 100
i=1
for step in "${steps[@]:1}"; do
  type_step "$step"
  [[ $step == "~"* ]] && continue
  wait_until 30 caption_is "${expected[i]}" || fail "after $step: '$(caption)', expected '${expected[i]}'"
  ((++i))
done
echo "the ${#expected[@]} captions of the key sequence are the Linux build's"

# A flick of the mouse to the right, from the stopped galaxy, leaves it
# turning about y; space stops it again.
xdotool mousemove --window "$WINDOW" 300 300 mousedown 1 mousemove_relative -- 25 0 sleep 0.02 \
  mousemove_relative -- 25 0 sleep 0.02 mousemove_relative -- 25 0 mouseup 1
flicked() { [[ "$(caption)" =~ Rotation\(0[.,]00:([0-9][0-9.,]*):0[.,]00\) && ${BASH_REMATCH[1]} != 0[.,]00 ]]; }
wait_until 30 flicked || fail "a flick of the mouse to the right left the caption at '$(caption)'"
echo "after a flick of the mouse to the right: $(caption)"
xdotool key space

# F11 covers the screen and Escape brings the window back where it was; a
# double click each way does the same.
outer() { window_report && echo "$(report_field left),$(report_field top) $(report_field width)x$(report_field height)"; }
placed_at() { [[ "$(outer)" == "$1" ]]; }
xdotool key F11
wait_until 30 placed_at "0,0 1280x1024" || fail "F11: the window is at $(outer), not over the screen"
xdotool key Escape
wait_until 30 placed_at "172,170 823x740" || fail "Escape: the window is at $(outer), not where it was"
xdotool mousemove --window "$WINDOW" 300 300 click --repeat 2 --delay 80 1
wait_until 30 placed_at "0,0 1280x1024" || fail "a double click: the window is at $(outer)"
xdotool click --repeat 2 --delay 80 1
wait_until 30 placed_at "172,170 823x740" || fail "a second double click: the window is at $(outer)"
echo "F11 and a double click to full screen, Escape and another double click back to 172,170 823x740"

# The picture follows a resize: the galaxy stays in the middle.
xdotool windowsize "$WINDOW" 500 400
wait_until 30 eval '[[ "$(client_size)" == "500 400" ]]' || fail "the window was not resized: $(client_size)"
wait_until 30 centre_above resized 5 || fail "no glow in the middle after a resize ($(centre_brightness resized))"

# F3 hides and shows the galaxy.
# Preset 8 is sparse: a fainter glow than the default galaxy's.
wait_until 30 centre_above shown 5 || fail "no glow before F3"
xdotool key F3
wait_until 30 centre_below hidden 0.5 || fail "F3 left the galaxy on screen ($(centre_brightness hidden))"
xdotool key F3
wait_until 30 centre_above shown-again 5 || fail "F3 again did not bring the glow back"

# Minimised, it draws nothing and sleeps between ticks; restored, it draws.
# Frames are the swaps Wine's GL driver traces: counting them holds however
# busy the machine, where the CPU a frame costs does not.
swaps() { grep -c 'wglSwapBuffers' "$OUT/galaxy.stderr" || true; }
swaps_over() {
  local before
  before=$(swaps)
  sleep "$1"
  echo $(($(swaps) - before))
}
shown=$(cpu_ticks_over 2)
xdotool windowminimize "$WINDOW"
wait_until 30 eval 'window_report && [[ $(report_field iconic) == 1 ]]' || fail "Windows never saw the window minimised"
wait_until 30 eval '(($(swaps_over 0.5) == 0))' || fail "minimised, the viewer still draws"
minimised_swaps=$(swaps_over 2)
minimised=$(idle_cpu_ticks_over 2)
echo "CPU over 2 s: shown $shown ticks, minimised $minimised ticks (of 10 ms); minimised, $minimised_swaps frames"
((minimised_swaps == 0 && minimised <= IDLE_TICKS_ALLOWED)) ||
  fail "minimised, the viewer still used $minimised ticks and drew $minimised_swaps frames in 2 s"
wmctrl -i -a "$WINDOW"
wait_until 30 centre_above restored 5 || fail "the picture did not come back after the minimise"

close_galaxy || fail "exit status $? after closing the window through the window manager"

# The frame timer: every tick 10 ms after the end of the frame before it.
REPORT=$(windows_program "$HELPERS/tick_probe.exe" "$OUT/tick-gaps.txt") || fail "the tick probe failed"
echo "tick gaps over 2 s, us: $REPORT"
count=$(report_field ticks)
min=$(report_field min)
# Never early. How late is printed, not judged: on a busy machine the
# wakeups of wineserver and the viewer each wait for a core, and their
# delays look like a coarse clock's (Wine keeps no coarse clock to catch).
((count >= 20)) || fail "only $count ticks in 2 s"
((min >= 10000)) || fail "a tick came early: $min us after the timer started"
echo "viewer test passed"
