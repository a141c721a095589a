#!/usr/bin/env bash
# Installs the Debian packages Vendrola needs to build, run and test, but only when one is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libqt6svg6
  # reports: charts (its CMake files need the OpenGL ones) and spreadsheets
  qt6-charts-dev libqt6opengl6-dev libxlsxwriter-dev
  libgcab-dev gcab cabextract libshp-dev libmspack-dev libssl-dev
  fonts-liberation2 fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick poppler-utils
  dpkg-dev lintian desktop-file-utils appstream file bash-completion
  # the reports' spreadsheet test opens the written XLSX in LibreOffice
  libreoffice-calc-nogui
)
# The libFuzzer targets of fuzz/ need clang with its runtime: ./scripts/deps.sh --fuzz
if [[ "${1:-}" == "--fuzz" ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
