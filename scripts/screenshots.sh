#!/usr/bin/env bash
# Starts the program under Xvfb on a small demo database and saves PNGs of
# the main window, the login, users, units and results windows and a
# full-text certificate preview into docs/screenshots/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
if ! command -v Xvfb >/dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends xvfb >/dev/null
fi
bash "$ROOT/scripts/build.sh"

OUT="$ROOT/docs/screenshots"
mkdir -p "$OUT"
export VELMORA_HOME="$(mktemp -d /tmp/velmora-shots.XXXXXX)"
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$VELMORA_HOME"' EXIT

Xvfb :77 -screen 0 1366x768x24 >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=:77 QT_QPA_PLATFORM=xcb
sleep 1

"$ROOT/build/src/app/velmora-screenshots" "$OUT"
echo "screenshots written to $OUT"
