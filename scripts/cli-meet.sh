#!/usr/bin/env bash
# Runs a small meet with velmora-cli alone, from an empty database to the
# medal table: two units, a 100 m, a long jump and a 4×100 m relay with its
# runners, drawn, in a session, marks from files, ranked and awarded. Then
# prints its start list, full results and medal table as PDF files, writes
# the start list and medal table workbooks and, with pdftoppm, makes the
# pictures of docs/screenshots/.
#   bash scripts/cli-meet.sh [OUT]     (OUT: where the files go; a temporary folder unless given)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CLI="$ROOT/build/src/cli/velmora-cli"
[ -x "$CLI" ] || bash "$ROOT/scripts/build.sh"
WORK="$(mktemp -d /tmp/velmora-cli-meet.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
OUT="${1:-$WORK}"
mkdir -p "$OUT"
export VELMORA_HOME="$WORK/home"
DB="$WORK/meet.db"
v() { "$CLI" --db "$DB" "$@"; }
first() { v "$@" | head -1 | tr -d '[:space:]'; }
dict() { v dictionary list | awk -F'\t' -v item="$1" '$3=="中学组" && $4==item && $5=="男子" {print $1; exit}'; }

v init >/dev/null
MEET="$(first meets add --name 区中学生田径运动会 --from 2026-05-04 --to 2026-05-05)"
ONE="$(first units add --name 第一中学 --short 一中 --number 10)"
TWO="$(first units add --name 第二中学 --short 二中 --number 20)"
v units join --meet "$MEET" --unit "$ONE,$TWO" >/dev/null
declare -A ATHLETE
for n in 101 102 103 104 201 202 203 204; do
  unit=$ONE; name=甲$n
  [ "${n:0:1}" = 2 ] && unit=$TWO && name=乙$n
  ATHLETE[$n]="$(first athletes add --meet "$MEET" --unit "$unit" --name "$name" --sex 男子 --number "$n")"
done
mapfile -t EVENTS < <(v events add --meet "$MEET" --dict "$(dict 100米),$(dict 跳远),$(dict 4×100米接力)" --date 2026-05-04)
SPRINT=${EVENTS[0]}; JUMP=${EVENTS[1]}; RELAY=${EVENTS[2]}
for e in "${EVENTS[@]}"; do v events set --event "$e" --scoring yes >/dev/null; done
for n in 101 102 201 202; do v entries add --meet "$MEET" --event "$SPRINT" --athlete "${ATHLETE[$n]}" >/dev/null; done
for n in 103 203; do v entries add --meet "$MEET" --event "$JUMP" --athlete "${ATHLETE[$n]}" >/dev/null; done
for pair in "$ONE 10" "$TWO 20"; do
  set -- $pair
  team="$(first entries add --meet "$MEET" --event "$RELAY" --unit "$1")"
  v entries members --entry "$team" \
    --athletes "${ATHLETE[${2}1]},${ATHLETE[${2}2]},${ATHLETE[${2}3]},${ATHLETE[${2}4]}" >/dev/null
done
for e in "${EVENTS[@]}"; do v draw --event "$e" --method random --seed 3 >/dev/null; done
SESSION="$(first session add --meet "$MEET" --name 第一场 --start "2026-05-04 09:00")"
for e in "${EVENTS[@]}"; do v session append --session "$SESSION" --event "$e" >/dev/null; done

printf 'number,mark,flag\n101,11.2,\n102,1150,\n201,11.30,\n202,,弃权\n' >"$WORK/sprint.csv"
printf 'number,mark,flag\n103,6.1,\n203,640,\n' >"$WORK/jump.csv"
printf 'number,mark,flag\n10,45.80,\n20,0:45.1,\n' >"$WORK/relay.csv"
v results import --event "$SPRINT" --file "$WORK/sprint.csv" >/dev/null
v results import --event "$JUMP" --file "$WORK/jump.csv" >/dev/null
v results import --event "$RELAY" --file "$WORK/relay.csv" >/dev/null
v rank --meet "$MEET" >/dev/null
v award --meet "$MEET" --yes >/dev/null

v print start-list --session "$SESSION" --pdf "$OUT/start-list.pdf"
v print full-results --session "$SESSION" --pdf "$OUT/full-results.pdf"
v print medals --meet "$MEET" --pdf "$OUT/medal-table.pdf"
v workbook start-list --session "$SESSION" --out "$OUT/start-list.xlsx"
v workbook medals --meet "$MEET" --out "$OUT/medal-table.xlsx"
v standings --meet "$MEET" --medals

if command -v pdftoppm >/dev/null; then
  for doc in start-list full-results medal-table; do
    pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$OUT/$doc.pdf" "$ROOT/docs/screenshots/$doc"
  done
  # The workbooks as LibreOffice Calc prints them, when it is installed.
  if command -v soffice >/dev/null; then
    HOME="$WORK" soffice --headless --convert-to pdf --outdir "$WORK/calc" \
      "$OUT/start-list.xlsx" "$OUT/medal-table.xlsx" >/dev/null 2>&1
    for doc in start-list medal-table; do
      pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$WORK/calc/$doc.pdf" "$ROOT/docs/screenshots/$doc-workbook"
    done
  fi
  echo "pictures written to $ROOT/docs/screenshots"
fi
