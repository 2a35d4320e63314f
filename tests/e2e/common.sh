# Sourced by every end-to-end test: strict mode, the one way to fail, bounded
# waits, and children that cannot outlive the test however it ends.
# Globals it sets, for the tests and the session files to read:
#   EXIT_LIMIT_MS  how long an end that should come at once may take (GALAXY_EXIT_LIMIT_MS overrides it)
#   CHILD_TAG      the NAME=VALUE line in the environment of every child spawn starts
#   EXIT_STATUS    the status of the child wait_exit last waited for
# It reads REPORT, a helper program's report, in report_field, and WAIT_STEP,
# the seconds between wait_until's tries (0.1 unless set).
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

# A desktop session always has a session bus. Without one, SDL's start asks
# libdbus for it, which (where dbus-x11 is installed) runs dbus-launch to
# find one through the X server: a test's frozen or dying X server would
# then hold that helper before the viewer has connected at all.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/galaxy-test-bus}

# An end that should come at once is allowed seconds: the figure itself is
# printed for a reader, and the faults these limits catch take far longer or
# never end. A sanitizer build may ask for more (giving back its shadow
# memory alone can take seconds on a busy machine).
readonly EXIT_LIMIT_MS=${GALAXY_EXIT_LIMIT_MS:-5000}

# Tests made of many runs or checks note each problem and fail at the end,
# so that one fault does not hide the others': "CHECK || problem MESSAGE",
# then fail_on_problems once all have run.
problems=()
problem() { echo "  PROBLEM: $*" >&2; problems+=("$*"); }
fail_on_problems() {
  ((${#problems[@]} == 0)) || fail "problems found: ${#problems[@]}$(printf '\n  %s' "${problems[@]}")"
}

# The tests' helper programs report on one line, each value after its name:
# window_report.exe "handle H left L top T ... client W H ... caption TEXT",
# tick_probe "ticks N min US median US max US steps_per_second S". Prints
# the COUNT words (one unless given) after the word NAME in REPORT, or with
# COUNT "rest" all that follows it (a caption, last, holds spaces).
report_field() {
  awk -v name="$1" -v count="${2:-1}" '{
    for (i = 1; i < NF; ++i) if ($i == name) {
      last = count == "rest" ? NF : i + count
      value = $(i + 1)
      for (j = i + 2; j <= last && j <= NF; ++j) value = value " " $j
      print value
      exit
    }
  }' <<<"$REPORT"
}

# Retries a command every WAIT_STEP seconds (0.1 unless set) until it
# succeeds or SECONDS_ALLOWED pass; the deadlines are generous because CI
# runs on a busy machine.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep "${WAIT_STEP:-0.1}"
  done
}

# Every child started with spawn carries this tag, and so does whatever it
# starts in turn (a compositor's clients, a daemon that leaves its parent):
# the test ends them all by it, and the suite's last test looks for them.
readonly CHILD_TAG="GALAXY_E2E_OWNER=$(basename "$0")[$$]"

# The processes whose environment holds the line TAG (NAME=VALUE).
tagged_processes() {
  { grep -lzxF -- "$1" /proc/[0-9]*/environ 2>/dev/null || true; } | cut -d/ -f3
}

# Starts a command in the background, like "command &", but tagged and set
# to be killed the moment this shell dies, even by SIGKILL, which runs no
# trap (as when CTest gives up on a test). Call it from the test's own
# shell, never from a subshell: the child dies with whichever shell started it.
# A script's background command would ignore SIGINT; this one takes every
# signal as a program started from a terminal does.
spawn() { env --default-signal "$CHILD_TAG" setpriv --pdeathsig KILL -- "$@" & }

# Waits at most LIMIT seconds for the child PID to end and sets EXIT_STATUS.
# A child still running then is killed, and the wait fails.
wait_exit() {
  local pid=$1 timer ended=""
  spawn sleep "$2"
  timer=$!
  EXIT_STATUS=0
  wait -n -p ended "$pid" "$timer" 2>/dev/null || EXIT_STATUS=$?
  if [[ "$ended" == "$timer" ]]; then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || EXIT_STATUS=$?
    return 1
  fi
  kill -KILL "$timer" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
}

# Ends the child PID: SIGTERM (with SIGCONT, should it be stopped), then
# SIGKILL if it is still there after a few seconds.
# A PID that is no longer ours (it ended, and the number may be in use again)
# is left alone.
stop_process() {
  [[ -n "$1" ]] && grep -qzxF -- "$CHILD_TAG" "/proc/$1/environ" 2>/dev/null || return 0
  kill -TERM "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
  wait_exit "$1" 5 || true
}

# On the way out, whatever the reason: everything the test started and did
# not end itself gets SIGTERM, then SIGKILL after a few seconds. A child that
# is signalled before it has become its command is still this shell and
# runs the trap too; only the test's own shell may act on it.
end_children() {
  local pids
  ((BASHPID == $$)) || return 0
  pids=$(tagged_processes "$CHILD_TAG")
  [[ -n "$pids" ]] || return 0
  kill -TERM $pids 2>/dev/null || true
  kill -CONT $pids 2>/dev/null || true
  wait_until 5 eval '[[ -z "$(tagged_processes "$CHILD_TAG")" ]]' ||
    kill -KILL $(tagged_processes "$CHILD_TAG") 2>/dev/null || true
  wait 2>/dev/null || true
}
trap end_children EXIT
