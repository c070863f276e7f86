#!/usr/bin/env bash
# Whole-program comparisons of the compatible engine on one header tree, each
# run interleaved with its peer's so that both see the same machine load:
#
#   1. first build as a user waits for it: `new`, `chapter add` (which
#      imports) and `build` from an empty project whose one chapter lists
#      every header, against Doxygen writing HTML and HTML Help output of the
#      same files (HAVE_DOT = NO): wall time, CPU time and peak memory;
#   2. import: `quillmate-cli import` of the built project against
#      universal-ctags over the same header list: wall time;
#   3. no-op rebuild: `quillmate-cli build` of the built project with nothing
#      changed against `quillmate-cli import` of it (both open the project,
#      parse every header and save; the build also checks every page and
#      writes the help files when they differ).
#
#   bench/compare.sh path/to/quillmate-cli [tree] [runs]
#
# The tree defaults to the wxWidgets 3.2 headers; runs to 3. QUILLMATE_COMPARE_DOXYGEN=0
# leaves Doxygen out (it needs seconds to minutes a run) and prints its figures as 0;
# QUILLMATE_BENCH_CPUS=0,1 pins every command (both peers) to those cores. The figures
# printed are the medians. Doxygen is asked to document every entity (EXTRACT_ALL), as
# Quillmate makes a page for every class and function it finds; otherwise it
# keeps its defaults, with LaTeX output off. ctags is asked for prototypes
# too (--kinds-C++=+p), so that it records the declarations the import
# records, and writes its tags to standard output (/dev/null).
set -euo pipefail

cli=$(realpath "${1:?usage: compare.sh path/to/quillmate-cli [tree] [runs]}")
tree=${2:-/usr/include/wx-3.2}
runs=${3:-3}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=header_sets.sh source-path=SCRIPTDIR
. "$here/header_sets.sh"
doxygen=${QUILLMATE_COMPARE_DOXYGEN:-1}
[ "$doxygen" = 0 ] || bench_need doxygen doxygen
bench_need ctags universal-ctags
ctags --version | grep -q 'Universal Ctags' ||
    { echo "ctags is not universal-ctags (Debian package universal-ctags)" >&2; exit 1; }

bench_work compare
bench_tree "$tree"
set_new=(--engine compatible)
list=$work/list
files=$(wc -l <"$list")
bytes=$(xargs -d '\n' cat <"$list" | wc -c)
bench_first_build "$work/first.sh" "$cli" Bench
bench_doxyfile "$work/Doxyfile" "$work/doxygen"
project=$work/Bench/Bench.qmp

: >"$work/q_build"; : >"$work/d_build"; : >"$work/q_import"; : >"$work/c_tags"; : >"$work/q_noop"
for i in $(seq "$runs"); do
    rm -rf "$work/Bench"
    measure "$work/q_build" bash "$work/first.sh"
    rm -rf "$work/doxygen"
    if [ "$doxygen" != 0 ]; then
        measure "$work/d_build" doxygen "$work/Doxyfile"
    else
        echo "0 0 0" >>"$work/d_build"
    fi
    measure "$work/q_import" "$cli" import "$project"
    measure "$work/c_tags" ctags --sort=no --language-force=C++ --kinds-C++=+p -f - -L "$list"
    measure "$work/q_noop" "$cli" build "$project"
    echo "run $i of $runs done" >&2
done

for f in q_build d_build q_import c_tags q_noop; do
    echo "$f (wall s, cpu s, peak KB): $(tr '\n' ';' <"$work/$f")" >&2
done
[ "$runs" != 0 ] || exit 0

pages=$(find "$work/Bench/DocFiles" -name '*.htm' | wc -l)
awk -v files="$files" -v bytes="$bytes" -v pages="$pages" -v runs="$runs" -v tree="$set_root" \
    -v pin="${QUILLMATE_BENCH_CPUS:-all}" \
    -v qb="$(median "$work/q_build" 1)" -v qc="$(median "$work/q_build" 2)" -v qm="$(median "$work/q_build" 3)" \
    -v db="$(median "$work/d_build" 1)" -v dc="$(median "$work/d_build" 2)" -v dm="$(median "$work/d_build" 3)" \
    -v qi="$(median "$work/q_import" 1)" -v ct="$(median "$work/c_tags" 1)" \
    -v qn="$(median "$work/q_noop" 1)" 'BEGIN {
    printf "headers: %s, %d files, %.1f MB; %d Quillmate pages; cores %s; median of %d runs\n", tree, files, bytes / 1e6, pages, pin, runs
    printf "first build   new + chapter add + build %7.2f s %7.2f s cpu %7.1f MiB\n", qb, qc, qm / 1024
    printf "              doxygen                   %7.2f s %7.2f s cpu %7.1f MiB\n", db, dc, dm / 1024
    if (db > 0)
        printf "              quillmate/doxygen: wall %.2f, cpu %.2f, memory %.2f\n", qb / db, qc / dc, qm / dm
    printf "import        quillmate-cli import %7.2f s   universal-ctags %7.2f s\n", qi, ct
    printf "              import/ctags: %.2f\n", qi / ct
    printf "no-op build   quillmate-cli build %8.2f s   quillmate-cli import %7.2f s\n", qn, qi
    printf "              build/import: %.2f\n", qn / qi
}'
