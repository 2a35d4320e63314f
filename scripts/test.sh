#!/usr/bin/env bash
# Builds and tests through CTest: with no argument every preset (the release
# build, the one with AddressSanitizer and UBSan, the Windows program under
# Wine, the page in the browsers), else the presets named, with what follows
# "--" passed to each CTest run. Installs only what those presets need. The
# Windows and web tests compare with the release build, which is built
# first where they are asked for without it.
# Usage: scripts/test.sh [PRESET...] [-- CTEST_ARGUMENTS...]
set -euo pipefail
cd "$(dirname "$0")/.."

presets=()
while (($#)) && [[ $1 != -- ]]; do
  presets+=("$1")
  shift
done
[[ ${1:-} == -- ]] && shift
((${#presets[@]})) || presets=(release sanitize windows web)

bash scripts/install-deps.sh "${presets[@]}"
if [[ " ${presets[*]} " == *" web "* ]]; then
  # The page's test drivers, exactly as its lockfile pins them.
  npm ci --prefix tests/web --no-audit --no-fund
fi
if [[ " ${presets[*]} " =~ " "(windows|web)" " && " ${presets[*]} " != *" release "* ]]; then
  bash scripts/install-deps.sh release
  echo "=== release (built for the Windows and web tests to compare with) ==="
  cmake --preset release && cmake --build --preset release
fi
for preset in "${presets[@]}"; do
  echo "=== $preset ==="
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset" "$@"
done
