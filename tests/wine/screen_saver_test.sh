#!/usr/bin/env bash
# galaxy.scr under Wine, as Windows runs a screen saver: /s covers the whole
# screen with the galaxy and ends with status 0 on a movement of the mouse,
# not on a jitter of a pixel or two; /p draws in a child window filling the
# preview window it is given and ends with 0 when that window goes; /c, and
# the file opened without a switch, say in a box that there is nothing to
# set. (Wine does not show one process's drawing in another's window, so
# the preview is judged by its child window, its size and its end.)
# Usage: screen_saver_test.sh GALAXY_EXE OUTPUT_DIR HELPERS_DIR LINUX_BUILD
source "$(dirname "$0")/wine_session.sh" "$@"
saver="$(dirname "$GALAXY")/galaxy.scr"
[[ -f $saver ]] || fail "no galaxy.scr beside $GALAXY"
cmp -s "$saver" "$GALAXY" || fail "galaxy.scr is not the same program as galaxy.exe"
start_wine
ended() { ! kill -0 "$1" 2>/dev/null; }

# /s: over the whole screen, glowing in the middle, then a jitter and a move.
xdotool mousemove 640 512
spawn wine "$saver" /s
SAVER_PID=$!
saver_shown() { window_report && [[ -n "$REPORT" ]]; }
wait_until 60 saver_shown || fail "/s: no window of the screen saver"
echo "/s: Windows reports: $REPORT"
geometry="$(report_field left),$(report_field top) $(report_field width)x$(report_field height)"
[[ $geometry == "0,0 1280x1024" ]] || fail "/s: the saver's window is at $geometry, not over the 1280x1024 screen"
screen_glows() {
  import -window root "$OUT/saver.png" 2>/dev/null &&
    awk -v b="$(brightness "$OUT/saver.png" 100x100+590+462)" 'BEGIN { exit !(b > 20) }'
}
wait_until 60 screen_glows || fail "/s: no galaxy in the middle of the screen"
echo "/s: centre of the screen $(brightness "$OUT/saver.png" 100x100+590+462), corner $(brightness "$OUT/saver.png" 80x80+0+0)"
xdotool mousemove 642 513
wait_until 30 window_report || true  # the jitter has been through Windows' queue by now
ended "$SAVER_PID" && fail "/s: a jitter of two pixels ended the saver"
xdotool mousemove 900 700
wait_exit "$SAVER_PID" 30 || fail "/s: still running 30 s after the mouse moved"
[[ $EXIT_STATUS -eq 0 ]] || fail "/s: status $EXIT_STATUS after the mouse moved"
echo "/s: ended with status 0 on a movement of the mouse"

# /p HWND: a child window at the preview's size, and the end with the preview.
REPORT=$(windows_program "$HELPERS/preview_host.exe" "$(winepath -w "$saver")") || fail "preview_host failed: $REPORT"
echo "/p: $REPORT"
[[ "$(report_field child 2)" != "0 0" ]] || fail "/p: no child window of the saver in the preview"
[[ "$(report_field child 2)" == "$(report_field preview 2)" ]] ||
  fail "/p: the saver's window is $(report_field child 2), the preview $(report_field preview 2)"
[[ "$(report_field visible)" == 1 ]] || fail "/p: the saver's window is not visible"
[[ "$(report_field status)" == 0 ]] || fail "/p: status $(report_field status) after the preview went (-1: still running)"

# /c, and the screen saver file opened without a switch: a box, then status 0.
for switch in /c ""; do
  spawn wine "$saver" $switch
  BOX_PID=$!
  wait_until 60 eval 'REPORT=$(windows_program "$HELPERS/window_report.exe" box)' ||
    fail "'$switch': no box (stderr: $(cat "$OUT/galaxy.stderr" 2>/dev/null))"
  [[ "$(report_field caption rest)" == Galaxy && "$(report_field text rest)" == *"nothing to set"* ]] ||
    fail "'$switch': the box says: $REPORT"
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Galaxy$' | head -1)" 2>/dev/null || true
  xdotool key Return
  wait_exit "$BOX_PID" 30 || fail "'$switch': still running after the box was answered"
  [[ $EXIT_STATUS -eq 0 ]] || fail "'$switch': status $EXIT_STATUS"
  echo "'${switch:-no switch}': a box saying there is nothing to set, then status 0"
done
echo "screen saver test passed"
