# Sourced by the tests whose compositor refuses to run as root (sway) or
# wants a user's session (mutter): a plain user made for the tests, a
# runtime folder of its own, and processes run as it, each compositor in a
# session of its own that ends with everything in it, whatever happens.
# Arguments: the galaxy executable and a folder for pictures and logs.
X_SESSION_LATER=1
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh" "$@"
readonly TEST_USER=galaxy-e2e

# Made once for the suite (tests run as root); two tests making it at once
# both find it there.
id -u "$TEST_USER" >/dev/null 2>&1 ||
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$TEST_USER" 2>/dev/null ||
  id -u "$TEST_USER" >/dev/null 2>&1 || fail "cannot make the user $TEST_USER (the tests run as root)"

# The user's own folder: its home, runtime and cache folders, made anew,
# gone with the test. The build's folder may be closed to other users.
USER_DIR=$(mktemp -d /tmp/galaxy-e2e.XXXXXX)
chmod 755 "$USER_DIR"
export XDG_RUNTIME_DIR="$USER_DIR/runtime" HOME="$USER_DIR/home" XDG_CACHE_HOME="$USER_DIR/cache"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME" "$XDG_CACHE_HOME"
chown "$TEST_USER:" "$XDG_RUNTIME_DIR" "$HOME" "$XDG_CACHE_HOME"
trap 'end_children; rm -rf "$USER_DIR"' EXIT

# A command as the user, environment and tag kept; the parent-death signal
# is set again after the change of user, which clears it.
# spawn "${AS_USER[@]}" COMMAND starts one as the user.
readonly AS_USER=(setpriv --reuid="$TEST_USER" --regid="$TEST_USER" --clear-groups --pdeathsig KILL --)
as_user() { "${AS_USER[@]}" "$@"; }

# A path of FILE that the user can read: the file itself, or a copy (a build
# under /root is closed to other users).
user_readable() {
  if as_user test -r "$1"; then echo "$1"; return; fi
  install -m 755 "$1" "$USER_DIR/$(basename "$1")"
  echo "$USER_DIR/$(basename "$1")"
}
USER_GALAXY=$(user_readable "$GALAXY")
# A sanitizer build reads its leak suppressions as the user too.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
  LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$(user_readable "${BASH_REMATCH[1]}")}
fi

# Ends the session SID: SIGTERM to all its processes, SIGKILL to those
# still there after a few seconds.
end_session() {
  local sid=$1
  session_gone() { [[ -z "$(ps -o pid= -s "$sid")" ]]; }
  session_gone && return 0
  kill -TERM $(ps -o pid= -s "$sid") 2>/dev/null || true
  wait_until 5 session_gone || kill -KILL $(ps -o pid= -s "$sid") 2>/dev/null || true
  wait_until 5 session_gone || problem "processes of session $sid outlived SIGKILL"
}

# The viewer as the user (further arguments: env settings before it); sets GALAXY_PID.
spawn_user_galaxy() {
  spawn "${AS_USER[@]}" env "$@" "$USER_GALAXY" 2>"$OUT/galaxy.stderr"
  GALAXY_PID=$!
}
