#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test Velmora.
# Safe to run again: when everything is present it does nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n
  libgl-dev libsqlite3-dev libpq-dev
  postgresql postgresql-client
  libbenchmark-dev libxlsxwriter-dev
  mdbtools-dev mdbtools
  fonts-noto-cjk fontconfig
  poppler-utils
  unzip
  qt6-websockets-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The tests read written Access files with mdb-reader too, a reader in
# JavaScript: Debian's node and npm unless a node with npm is there already.
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# mdb-reader at the version pinned in its own folder's lock file.
readers="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/jet-readers"
if [ ! -f "$readers/node_modules/mdb-reader/package.json" ]; then
  echo "install-deps: installing mdb-reader for the tests"
  (cd "$readers" && npm ci --no-audit --no-fund --loglevel=error) \
    || echo "install-deps: mdb-reader could not be installed; the tests that read with it skip"
fi
