#!/usr/bin/env bash
# The viewer as an X11 screen saver. --window-id draws on a window another
# program made (xev's), makes no window of its own, and ends with status 0
# on SIGTERM and when that window is destroyed; a window that does not exist,
# or a screen without a usable visual, is one line and status 1. Then
# Debian's xscreensaver, run as a user the test makes (it never starts a
# hack as root), shows the galaxy on -activate and ends it on -deactivate,
# leaving nothing running.
# Usage: screen_saver_test.sh GALAXY_EXECUTABLE OUTPUT_DIR
source "$(dirname "$0")/x_session.sh" "$@"

# A glow in the middle of the shot and the galaxy's black in its corner.
# BRIGHT and BLACK: geometries of the two regions.
galaxy_in() {
  local b c
  b=$(brightness "$1" "$2") c=$(brightness "$1" "$3")
  echo "centre $b, corner $c" >"$1.txt"
  awk -v b="$b" -v c="$c" 'BEGIN { exit !(b > 20 && c < 1) }'
}
top_level_windows() { xwininfo -root -children | grep -c '^ \+0x'; }

# A window of another program: xev's, white until something draws on it.
spawn xev -geometry 800x600+100+100 >"$OUT/xev.log" 2>&1
XEV_PID=$!
wait_until 30 grep -q 'Outer window is' "$OUT/xev.log" || fail "xev made no window"
host=$(awk '/Outer window is/ { sub(",", "", $4); print $4 }' "$OUT/xev.log")
windows=$(top_level_windows)
host_shows_galaxy() { import -window "$host" "$OUT/host.png" 2>/dev/null && galaxy_in "$OUT/host.png" 100x100+350+250 40x40+750+550; }
for end in TERM destroy; do
  spawn "$GALAXY" --window-id "$host" 2>"$OUT/galaxy.stderr"
  GALAXY_PID=$!
  wait_until 60 host_shows_galaxy || fail "no galaxy in xev's window ($(cat "$OUT/host.png.txt" 2>/dev/null))"
  [[ $(top_level_windows) -eq $windows ]] || fail "the viewer made a window of its own"
  if [[ $end == TERM ]]; then kill -TERM "$GALAXY_PID"; else stop_process "$XEV_PID"; fi
  status=0
  wait_galaxy 30 || status=$?
  [[ $status -eq 0 && ! -s "$OUT/galaxy.stderr" ]] ||
    fail "status $status after $end (stderr: $(cat "$OUT/galaxy.stderr"))"
  echo "--window-id: the galaxy in xev's window ($(cat "$OUT/host.png.txt")), status 0 after $end"
done

# No such window, and no GL config for the screen's visual: one line of the
# viewer's (beside what the driver itself may warn of), status 1.
one_line_then_1() {
  local status=0 ours
  timeout -k 5 60 "$GALAXY" "$@" 2>"$OUT/galaxy.stderr" || status=$?
  ours=$(grep -v '^libEGL warning:' "$OUT/galaxy.stderr" || true)
  [[ $status -eq 1 && $(wc -l <<<"$ours") -eq 1 && $ours == "galaxy: "* ]] ||
    fail "$*: status $status, standard error: $(cat "$OUT/galaxy.stderr")"
  echo "$*: status 1, $ours"
}
one_line_then_1 --window-id 0x7ffffff0
stop_x_session
start_x_session 1280x1024x8
one_line_then_1 --root
stop_x_session
start_x_session

# xscreensaver, as a user of its own with a home of its own, running the
# viewer by its full path (its own hacks come first on PATH, one of them
# also called galaxy). The home is outside the build's folder, which may be
# closed to other users: without its settings xscreensaver runs hacks of its
# own.
home=$(mktemp -d /tmp/galaxy-saver.XXXXXX)
chmod 755 "$home"
trap 'end_children; rm -rf "$home"' EXIT
hack=$home/galaxy
cp "$GALAXY" "$hack"
cat >"$home/.xscreensaver" <<SETTINGS
mode: one
selected: 0
timeout: 0:30:00
lock: False
splash: False
fade: False
unfade: False
dpmsEnabled: False
programs: "Galaxy (the test's)" $hack --root \n
SETTINGS
as_user=()
if ((EUID == 0)); then
  user=galaxy-saver-$$
  useradd --system --no-create-home --home-dir "$home" --shell /usr/sbin/nologin "$user" || fail "cannot make a user"
  trap 'end_children; userdel "$user" 2>/dev/null || true; rm -rf "$home"' EXIT
  chown -R "$user:" "$home"
  as_user=(setpriv --reuid "$(id -u "$user")" --regid "$(id -g "$user")" --clear-groups --pdeathsig keep)
fi
spawn "${as_user[@]}" env HOME="$home" xscreensaver -no-splash -verbose >"$OUT/xscreensaver.log" 2>&1
SAVER_PID=$!
wait_until 30 eval 'xscreensaver-command -version >/dev/null 2>&1' || fail "xscreensaver did not start: $(tail -3 "$OUT/xscreensaver.log")"
xscreensaver-command -activate >/dev/null 2>&1
screen_shows_galaxy() { import -window root "$OUT/saver.png" 2>/dev/null && galaxy_in "$OUT/saver.png" 100x100+590+462 40x40+0+0; }
wait_until 60 screen_shows_galaxy ||
  fail "no galaxy on the screen after -activate ($(cat "$OUT/saver.png.txt" 2>/dev/null)): $(tail -5 "$OUT/xscreensaver.log")"
hack_running() { pgrep -f -x "$hack --root" >/dev/null; }
hack_running || fail "the screen shows a galaxy, but not the viewer's"
echo "xscreensaver -activate: the galaxy on the screen ($(cat "$OUT/saver.png.txt"))"
xscreensaver-command -deactivate >/dev/null 2>&1
wait_until 30 eval '! hack_running' || fail "the viewer still runs 30 s after -deactivate"
stop_process "$SAVER_PID"
# An ended hack may wait a moment for whoever inherits it to collect it.
# One that is ending has no command line left for pgrep to match, yet may
# still be at work (a sanitizer's leak check), so it is given time to go.
users_processes() { [[ -n ${user:-} ]] && ps -u "$user" -o pid=,stat=,args= | awk '$2 !~ /^Z/'; }
wait_until 30 eval '[[ -z "$(users_processes)" ]]' || fail "left running: $(users_processes)"
echo "xscreensaver -deactivate: the viewer ended, nothing left running"
echo "screen saver test passed"
