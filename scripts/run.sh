#!/usr/bin/env bash
# Builds the viewer (without tests and benchmarks) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh viewer
cmake --preset viewer
cmake --build --preset viewer
exec ./build-viewer/app/galaxy
