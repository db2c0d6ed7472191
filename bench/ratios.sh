#!/bin/bash
# Runs every benchmark that has a floor and prints, per operation and
# database, the product's median wall time beside its floor's and their
# ratio. Repetitions of all benchmarks of a program run in random order, so
# the product and its floor meet the same moments of a busy machine instead
# of one of them running through a slow minute alone.
#
#   bench/ratios.sh [build directory] [repetitions] [benchmark options…]
#
# VELMORA_BENCH_PG=postgresql://… adds PostgreSQL (that database's contents
# are replaced). The machine's load is printed before and after.
set -euo pipefail

build=${1:-build}
repetitions=${2:-5}
shift $(($# < 2 ? $# : 2))
if ((repetitions < 2)); then
    echo "ratios.sh: the medians need at least 2 repetitions" >&2
    exit 2
fi

uptime
printf "%-42s %12s %12s %7s\n" "operation" "product ms" "floor ms" "ratio"
for program in bench_foundation bench_draw bench_results bench_workbooks bench_exchange bench_timing; do
    "$build/bench/$program" --benchmark_repetitions="$repetitions" \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "$@" 2>&1
done | awk '
    # "name[/variant]/backend[/iterations:N]_median  time unit …"
    $1 ~ /_median$/ {
        name = $1
        sub(/_median$/, "", name)
        sub(/\/iterations:[0-9]+$/, "", name)
        ms = $2 * ($3 == "us" ? 0.001 : $3 == "s" ? 1000 : 1)
        parts = split(name, part, "/")
        backend = part[parts]
        operation = part[1]
        if (operation ~ /^floor_/) {
            floor[substr(operation, 7) "/" backend] = ms
            next
        }
        order[++count] = name
        time[name] = ms
        # The meet-wide commands are held against the same floor as event by event,
        # each exchange file, Access or SQLite, against the same floor.
        held = (operation == "rank_award_whole_meet" ? "rank_award_300_events" : operation)
        sub(/^exchange_export_sqlite/, "exchange_export", held)
        sub(/^exchange_import_access/, "exchange_import", held)
        base[name] = held "/" backend
    }
    END {
        for (i = 1; i <= count; ++i) {
            name = order[i]
            if (!(base[name] in floor))
                continue
            printf "%-42s %12.3f %12.3f %7.2f\n", name, time[name], floor[base[name]],
                time[name] / floor[base[name]]
        }
    }' | sort
uptime
