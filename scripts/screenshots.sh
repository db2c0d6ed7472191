#!/usr/bin/env bash
# Starts the program under Xvfb on a small demo database and saves PNGs of
# the main window, the login, users, units, team-list, online-entry export and
# results windows, the print previews of check-in cards, a distance record
# sheet and a full-text certificate, the display publishing windows and the
# display board into docs/screenshots/; with LibreOffice, also the results
# book workbook, and with chromium the board's live web page (desktop and
# phone).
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

Xvfb :77 -screen 0 1600x1000x24 >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=:77 QT_QPA_PLATFORM=xcb
sleep 1

"$ROOT/build/src/app/velmora-screenshots" "$OUT"

# The results book of the demo meet as LibreOffice renders it, when it is
# installed (Calc exports PDF headless; the first page becomes the picture).
if command -v soffice >/dev/null && command -v pdftoppm >/dev/null; then
  BOOKS="$VELMORA_HOME/books"
  mkdir -p "$BOOKS"
  "$ROOT/build/src/cli/velmora-cli" --db "$VELMORA_HOME/velmora.db" workbook results-book --meet 1 --all \
    --out "$BOOKS/results-book.xlsx" >/dev/null
  HOME="$VELMORA_HOME" soffice --headless --convert-to pdf --outdir "$BOOKS" "$BOOKS/results-book.xlsx" >/dev/null 2>&1
  pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$BOOKS/results-book.pdf" "$OUT/results-book-workbook"
fi

# The live page of the board, on the demo database the program just left.
if command -v chromium >/dev/null; then
  BOARD_OUT="$VELMORA_HOME/board.out"
  "$ROOT/build/src/board/velmora-board" --db "$VELMORA_HOME/velmora.db" --no-screen --http 0 >"$BOARD_OUT" &
  BOARD=$!
  trap 'kill $XVFB $BOARD 2>/dev/null || true; rm -rf "$VELMORA_HOME"' EXIT
  for _ in $(seq 50); do grep -q 'http://' "$BOARD_OUT" && break; sleep 0.1; done
  URL="$(grep -o 'http://[^ ]*' "$BOARD_OUT")"
  for shot in "web-page.png 900,560" "web-page-phone.png 390,640"; do
    set -- $shot
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$2" \
      --virtual-time-budget=3000 --user-data-dir="$VELMORA_HOME/chromium" \
      --screenshot="$OUT/$1" "$URL" >/dev/null 2>&1
  done
else
  echo "chromium not installed: the web page is not pictured"
fi
echo "screenshots written to $OUT"
