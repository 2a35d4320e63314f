#!/usr/bin/env bash
# What the page's tests in every engine compare with: the Linux build's
# captions for the key sequence of key_steps.txt, in a private X server and
# the C locale (a full stop), and the Linux viewer's steps a second.
# Usage: linux_captions.sh OUTPUT_DIR LINUX_BUILD
LINUX_BUILD=$2
X_SESSION_LATER=1 source "$(dirname "$0")/../e2e/x_session.sh" "$LINUX_BUILD/app/galaxy" "$1"
HERE=$(cd "$(dirname "$0")" && pwd)
[[ -x $GALAXY && -x $LINUX_BUILD/tools/galaxy-snapshot ]] || fail "no Linux build in $LINUX_BUILD: build the release preset first"
mapfile -t steps <"$HERE/key_steps.txt"

start_x_session
start_galaxy env LC_ALL=C.UTF-8
focus_galaxy
xdotool mousemove --window "$WINDOW" 100 100
previous=$(caption)
: >"$OUT/expected.txt"
for step in "${steps[@]}"; do
  case $step in
    "~wheel up") xdotool click 4 ;;
    "~wheel down") xdotool click 5 ;;
    *) xdotool key "${step%@*}" ;;
  esac
  [[ $step == "~"* ]] && continue
  wait_until 30 eval '[[ "$(caption)" != "$previous" ]]' || fail "Linux build: no new caption after $step"
  previous=$(caption)
  echo "$previous" >>"$OUT/expected.txt"
done
close_galaxy || fail "the Linux build ended with status $?"
(($(wc -l <"$OUT/expected.txt") >= 40)) || fail "only $(wc -l <"$OUT/expected.txt") captions"
# The Linux viewer's steps a second, for the page's to be set beside.
probe=$(timeout -k 5 60 "$LINUX_BUILD/tests/tick_probe" "$OUT/tick-gaps.txt") || fail "the tick probe failed"
echo "Linux viewer's frame timer: $probe"
REPORT=$probe
report_field steps_per_second >"$OUT/desktop-steps.txt"
