#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, then builds and checks
# the Debian package (tests/package/check-package.sh) and gives each fuzz target a short run
# (scripts/fuzz.sh); non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
./tests/package/check-package.sh
./scripts/fuzz.sh
