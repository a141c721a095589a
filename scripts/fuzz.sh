#!/usr/bin/env bash
# Installs clang if missing, builds the libFuzzer targets in build-fuzz/ and runs each for a few
# seconds on its kept inputs (a fixed seed, so a run repeats the same inputs). ./scripts/test.sh
# runs it after the unit tests; the long runs are in tests/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh --fuzz
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
if [[ ! -f build-fuzz/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVENDROLA_FUZZ=ON -DVENDROLA_BUILD_TESTS=OFF -DVENDROLA_BUILD_BENCH=OFF
fi
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_all
ctest --test-dir build-fuzz/fuzz -L fuzz --output-on-failure --parallel "$(nproc)"
