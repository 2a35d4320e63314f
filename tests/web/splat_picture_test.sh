#!/usr/bin/env bash
# The page's splatting against its dot shader in one engine, driven by
# splat_picture_test.mjs: Chromium headless, Firefox in an Xvfb of its own.
# Usage: splat_picture_test.sh ENGINE TEST_PAGE_DIR OUTPUT_DIR
ENGINE=$1
X_SESSION_LATER=1 source "$(dirname "$0")/../e2e/x_session.sh" "" "$3"
HERE=$(cd "$(dirname "$0")" && pwd)
[[ -f $2/index.html && -f $2/splat_picture_test.wasm ]] || fail "no test page in $2: build the web preset first"
[[ -d $HERE/node_modules/puppeteer-core ]] || fail "the test's drivers are missing: npm ci --prefix $HERE"
case $ENGINE in
  chromium) unset DISPLAY ;;  # headless Chromium draws WebGL itself
  firefox) start_x_session ;;
  *) fail "no such engine: $ENGINE" ;;
esac
ENGINE=$ENGINE DIR=$2 spawn node "$HERE/splat_picture_test.mjs"
wait_exit $! 900 || fail "the picture test did not end within 15 minutes"
((EXIT_STATUS == 0)) || fail "frames of the splatted picture are off the shader's (status $EXIT_STATUS)"
