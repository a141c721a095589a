#!/usr/bin/env bash
# Builds the Debian package vendrola_<version>_<arch>.deb in the top folder: a release build in
# build-package/ without tests, benchmarks, fuzz targets or test seams, packed by CPack (DEB, with
# the dependencies dpkg-shlibdeps finds). Install it with: apt install ./vendrola_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Optimised as the ordinary build is (-O2, NDEBUG, line tables that CPack strips from the programs).
# A second compilation of everything: the precompiled headers hold their build folder's path, so
# the ordinary build's objects are not reused; ccache makes the next package build quick.
if [[ ! -f build-package/build.ninja ]]; then
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g1 -DNDEBUG" \
    -DVENDROLA_BUILD_TESTS=OFF -DVENDROLA_BUILD_BENCH=OFF -DVENDROLA_FUZZ=OFF -DVENDROLA_TEST_SEAMS=OFF \
    -DVENDROLA_PACKAGE=ON
fi
cmake --build build-package --parallel "$(nproc)"
rm -f build-package/vendrola_*.deb
(cd build-package && cpack -G DEB >/dev/null)
rm -f vendrola_*.deb
cp build-package/vendrola_*.deb .
ls vendrola_*.deb
