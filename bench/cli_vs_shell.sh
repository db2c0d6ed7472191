#!/usr/bin/env bash
# One velmora-cli `rank` process, and one `award` process, each against the
# sqlite3 shell doing the same row work on the same database with one
# 200-entry event. Rank: the event finished, its competing marks read, places
# cleared and written with one window-function UPDATE, in one transaction.
# Award (on the ranked event, with its default points table): the event's
# award facts read, points and record flags cleared, each competing entry
# given its place's points, the record holder cleared, in one transaction.
# Each then lists the event's entries by place. Each is timed on the event as
# it stands and again after its marks were turned around (untimed) so that
# every place and the points move. Prints the median wall time of each and
# their ratio. Usage: bench/cli_vs_shell.sh [RUNS] (default 21),
# after a build.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CLI="$ROOT/build/src/cli/velmora-cli"
RUNS="${1:-21}"
command -v sqlite3 >/dev/null || { echo "sqlite3 shell not installed"; exit 1; }
WORK="$(mktemp -d /tmp/velmora-cli-bench.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
DB="$WORK/meet.db"

"$CLI" --db "$DB" init --empty-dictionary >/dev/null
"$CLI" --db "$DB" meets add --name 区运动会 --from 2026-05-04 --to 2026-05-05 >/dev/null
"$CLI" --db "$DB" units add --name 第一中学 --short 一中 >/dev/null
"$CLI" --db "$DB" dictionary add --kind 田赛 --age-group 甲组 --sex 男子 --name 跳远 --unit 米 >/dev/null
"$CLI" --db "$DB" events add --meet 1 --dict 1 >/dev/null
EVENT=$(sqlite3 "$DB" "SELECT GameItemsID FROM GameItems LIMIT 1")
sqlite3 "$DB" <<SQL
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)
INSERT INTO Player (PlayerID, GameID, PlayerNO, SchoolID, Name, Sex, Birth, Height, Weight, IsSportMan, Remark)
SELECT 1000+i, 1, printf('%04d', i), 1, '选手' || i, '男', '', '', '', 1, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)
INSERT INTO GameUnit (GameUnitID, GameID, ItemID, SchoolID, PlayerID, UnitName, PlayNO, RunGroup, RunWay,
  RecordUnit, CallRecord, Record, StortNO, NewRecord, PlayAgain, Abandon, Fault, MidOut, IsTest, GetPay, Remark)
SELECT 1000+i, 1, $EVENT, 1, 1000+i, '选手' || i, printf('%04d', i), '1', '1', '米', '',
  printf('%2d.%02d', 4 + i % 4, i % 100), '', 0, 0, 0, 0, 0, 0, 0, '' FROM n;
SQL

"$CLI" --db "$DB" points default --event "$EVENT" --places 8 >/dev/null
"$CLI" --db "$DB" rank --event "$EVENT" >/dev/null

COMPETING="ItemID=$EVENT AND Abandon=0 AND Fault=0 AND MidOut=0 AND IsTest=0"
cat > "$WORK/rank.sql" <<SQL
BEGIN IMMEDIATE;
UPDATE GameItems SET IsPlayOver=1 WHERE GameItemsID=$EVENT AND EXISTS (SELECT 1 FROM GameUnit WHERE ItemID=$EVENT);
SELECT GameUnitID, Record FROM GameUnit WHERE $COMPETING;
UPDATE GameUnit SET StortNO='' WHERE ItemID=$EVENT;
UPDATE GameUnit SET StortNO=(SELECT p FROM (SELECT GameUnitID AS id, RANK() OVER (ORDER BY Record DESC) AS p
  FROM GameUnit WHERE $COMPETING AND Record<>'') WHERE id=GameUnit.GameUnitID) WHERE $COMPETING AND Record<>'';
COMMIT;
SELECT GameUnitID, RunGroup, RunWay, PlayNO, UnitName, Record, StortNO, GetPay FROM GameUnit
  WHERE ItemID=$EVENT ORDER BY CAST(StortNO AS INTEGER), GameUnitID;
SQL

cat > "$WORK/award.sql" <<SQL
BEGIN IMMEDIATE;
SELECT (SELECT COUNT(*) FROM GameUnit WHERE ItemID=$EVENT), (SELECT s.NewRecord FROM SetItems s, GameItems i
  WHERE s.SetItemsID=i.OldItemID AND i.GameItemsID=$EVENT);
UPDATE GameUnit SET GetPay=0, NewRecord=0 WHERE ItemID=$EVENT;
UPDATE GameUnit SET GetPay=COALESCE((SELECT MAX(p.Pay) FROM Pay p WHERE p.GameItemID=$EVENT
  AND p.StortNO=CAST(NULLIF(GameUnit.StortNO,'') AS INTEGER)),0) WHERE $COMPETING
  AND EXISTS (SELECT 1 FROM Player b WHERE b.PlayerID=GameUnit.PlayerID);
UPDATE GameItems SET GameUnitID=-1, NewRecord=0 WHERE GameItemsID=$EVENT;
COMMIT;
SELECT GameUnitID, UnitName, Record, StortNO, GetPay, NewRecord FROM GameUnit
  WHERE ItemID=$EVENT ORDER BY CAST(StortNO AS INTEGER), GameUnitID;
SQL

# The event's marks turned around, so that every place moves; then, for the
# award, the event ranked again by the shell, so that the points move too.
cat > "$WORK/turn.sql" <<SQL
WITH r AS (SELECT GameUnitID AS id, Record, ROW_NUMBER() OVER (ORDER BY GameUnitID) AS n,
  COUNT(*) OVER () AS c FROM GameUnit WHERE ItemID=$EVENT)
UPDATE GameUnit SET Record=(SELECT b.Record FROM r a JOIN r b ON b.n=a.c-a.n+1 WHERE a.id=GameUnit.GameUnitID)
  WHERE ItemID=$EVENT;
SQL
cat "$WORK/turn.sql" "$WORK/rank.sql" > "$WORK/turn_and_rank.sql"

# Microseconds one run of a command takes; with PREP set, that SQL file is
# run before it, untimed.
run_us() {
  if [ -n "${PREP:-}" ]; then sqlite3 "$DB" < "$PREP" >/dev/null; fi
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# The median of the numbers on stdin, from microseconds to milliseconds.
median_ms() {
  sort -n | awk '{ a[NR] = $1 } END { printf "%.2f", a[int((NR + 1) / 2)] / 1000 }'
}

# Prints one line of the comparison: the command, both medians, the ratio.
# The product and the shell take turns, run by run, so that both meet the
# same moments of a busy machine; each runs once first as a warm-up. The
# shell reads its statements itself, no other shell in between.
compare() {
  local name="$1" sql="$2"
  shift 2
  local times="$WORK/times"
  run_us "$CLI" --db "$DB" "$@" >/dev/null
  run_us sqlite3 "$DB" ".read $sql" >/dev/null
  : > "$times.product"
  : > "$times.shell"
  for _ in $(seq "$RUNS"); do
    run_us "$CLI" --db "$DB" "$@" >> "$times.product"
    run_us sqlite3 "$DB" ".read $sql" >> "$times.shell"
  done
  local product floor
  product=$(median_ms < "$times.product")
  floor=$(median_ms < "$times.shell")
  awk -v n="$name" -v a="$product" -v b="$floor" -v r="$RUNS" \
    'BEGIN { printf "%-24s velmora-cli %6.2f ms, sqlite3 shell %6.2f ms (medians of %d), ratio %.2f\n", n, a, b, r, a / b }'
}

# Unchanged: the product writes nothing when no place or points move, the
# shell's statements rewrite them all. Moved: both write every place, or
# every paid entry's points.
compare rank "$WORK/rank.sql" rank --event "$EVENT"
compare award "$WORK/award.sql" award --event "$EVENT" --yes
PREP="$WORK/turn.sql" compare "rank, every place moved" "$WORK/rank.sql" rank --event "$EVENT"
PREP="$WORK/turn_and_rank.sql" compare "award, places moved" "$WORK/award.sql" award --event "$EVENT" --yes
