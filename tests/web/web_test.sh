#!/usr/bin/env bash
# The page in one engine, driven by page_test.mjs, against the Linux build's
# captions (linux_captions.sh): Chromium headless; Firefox ESR and WebKitGTK
# each in an Xvfb of its own, with openbox, which minimises WebKit's window
# (its way to hide a page); WebKit through a WebKitWebDriver server for each
# language, as MiniBrowser takes the language of the driver's environment.
# Usage: web_test.sh ENGINE SITE_DIR OUTPUT_DIR CAPTIONS_DIR LINUX_BUILD
ENGINE=$1
SITE=$2
CAPTIONS=$4
X_SESSION_LATER=1 source "$(dirname "$0")/../e2e/x_session.sh" "$5/app/galaxy" "$3"
HERE=$(cd "$(dirname "$0")" && pwd)
[[ -x $5/tools/galaxy-snapshot ]] || fail "no Linux build in $5: build the release preset first"
[[ -f $SITE/index.html && -f $SITE/galaxy.wasm ]] || fail "no site in $SITE: build the web preset first"
[[ -s $CAPTIONS/expected.txt ]] || fail "no Linux captions in $CAPTIONS: web.linux_captions has not run"
[[ -d $HERE/node_modules/puppeteer-core && -d $HERE/node_modules/selenium-webdriver ]] ||
  fail "the test's drivers are missing: npm ci --prefix $HERE"

# A WebKitWebDriver server with LANG=$2 on a free port of the loopback; its
# URL goes into the variable named $1.
start_webdriver() {
  local port pid
  for port in $(shuf -i 18700-18799 -n 20); do
    spawn env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$2" WebKitWebDriver --port="$port" >>"$OUT/webdriver.log" 2>&1
    pid=$!
    # Ready once it answers; a port someone else holds ends it at once.
    if wait_until 10 eval '! kill -0 $pid 2>/dev/null || (echo >/dev/tcp/127.0.0.1/$port) 2>/dev/null' &&
      sleep 0.2 && kill -0 "$pid" 2>/dev/null; then
      export "$1=http://127.0.0.1:$port"
      return 0
    fi
    stop_process "$pid"
  done
  fail "no free port for WebKitWebDriver"
}

case $ENGINE in
  chromium) unset DISPLAY ;;  # headless Chromium draws WebGL itself; a display would be tried first
  firefox) start_x_session ;;
  webkit)
    start_x_session
    start_webdriver WEBDRIVER_EN en_US.UTF-8
    start_webdriver WEBDRIVER_C C.UTF-8
    ;;
  *) fail "no such engine: $ENGINE" ;;
esac

ENGINE=$ENGINE SITE=$SITE OUT=$OUT STEPS=$HERE/key_steps.txt CAPTIONS=$CAPTIONS SNAPSHOT=$5/tools/galaxy-snapshot \
  spawn node "$HERE/page_test.mjs"
wait_exit $! 600 || fail "the page test did not end within 10 minutes"
((EXIT_STATUS == 0)) || fail "the page test failed (status $EXIT_STATUS)"
