#!/usr/bin/env bash
# Times universal-ctags and the Quillmate import on the same header list in one
# run and prints the ratio. Both get the best of five wall-clock runs.
#
#   bench/ctags_compare.sh path/to/bench_import [wx-root]
#
# ctags is asked for prototypes as well (--kinds-C++=+p), so that it records
# the declarations the import records, and writes its tags to /dev/null.
set -euo pipefail

bench=${1:?usage: ctags_compare.sh path/to/bench_import [wx-root]}
root=${2:-/usr/include/wx-3.2}
runs=5

command -v ctags >/dev/null || { echo "ctags not found" >&2; exit 1; }
ctags --version | grep -q 'Universal Ctags' || { echo "ctags is not universal-ctags" >&2; exit 1; }

list=$(mktemp)
trap 'rm -f "$list"' EXIT
find "$root" -type f -name '*.h' | LC_ALL=C sort >"$list"
files=$(wc -l <"$list")
bytes=$(xargs -d '\n' cat <"$list" | wc -c)
[ "$files" -gt 0 ] || { echo "no headers below $root" >&2; exit 1; }

best_ctags_ns=
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    ctags --sort=no --language-force=C++ --kinds-C++=+p -f /dev/null -L "$list"
    elapsed=$(($(date +%s%N) - start))
    if [ -z "$best_ctags_ns" ] || [ "$elapsed" -lt "$best_ctags_ns" ]; then
        best_ctags_ns=$elapsed
    fi
done

# One row per repetition: name,iterations,real_time,cpu_time,time_unit,...
best_import_ms=$("$bench" --wx-root="$root" --benchmark_filter='^BM_Import/' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=false \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 == "\"BM_Import/real_time\"" {
                 t = $3
                 if ($5 == "ns") t /= 1e6; else if ($5 == "us") t /= 1e3; else if ($5 == "s") t *= 1e3
                 if (best == "" || t < best) best = t
             }
             END { if (best == "") exit 1; printf "%.3f", best }')

ctags_ms=$(awk -v ns="$best_ctags_ns" 'BEGIN { printf "%.3f", ns / 1e6 }')
awk -v files="$files" -v bytes="$bytes" -v c="$ctags_ms" -v q="$best_import_ms" 'BEGIN {
    printf "headers: %d files, %.1f MB\n", files, bytes / 1e6
    printf "universal-ctags:  %9.1f ms  (%.1f MB/s)\n", c, bytes / 1e3 / c
    printf "quillmate import: %9.1f ms  (%.1f MB/s)\n", q, bytes / 1e3 / q
    printf "ratio ctags/import: %.2f\n", c / q
}'
