#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the embedded
# default database (created in the data folder on first start).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh"
exec "$ROOT/build/src/app/velmora" "$@"
