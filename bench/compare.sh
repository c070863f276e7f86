#!/usr/bin/env bash
# Whole-program comparisons on one header tree, each run interleaved with its
# peer's so that both see the same machine load:
#
#   1. first full build: `quillmate-cli build` of a project whose one chapter
#      lists every header (no pages yet) against Doxygen writing HTML and
#      HTML Help output of the same headers: wall time and peak memory;
#   2. import: `quillmate-cli import` of that project against universal-ctags
#      over the same header list: wall time;
#   3. no-op rebuild: `quillmate-cli build` of the built project with nothing
#      changed against `quillmate-cli import` of it (both open the project,
#      parse every header and save; the build also checks every page and
#      writes the help files when they differ).
#
#   bench/compare.sh path/to/quillmate-cli [tree] [runs]
#
# The tree defaults to the wxWidgets 3.2 headers; runs to 3. QUILLMATE_COMPARE_DOXYGEN=0
# leaves Doxygen out (it needs minutes a run) and prints its figures as 0. The figures printed are
# the medians. Doxygen is asked to document every entity (EXTRACT_ALL), as
# Quillmate makes a page for every class and function it finds; otherwise it
# keeps its defaults, with LaTeX output off. ctags is asked for prototypes
# too (--kinds-C++=+p), so that it records the declarations the import
# records, and writes its tags to standard output (/dev/null).
set -euo pipefail

cli=$(realpath "${1:?usage: compare.sh path/to/quillmate-cli [tree] [runs]}")
tree=$(realpath "${2:-/usr/include/wx-3.2}")
runs=${3:-3}

command -v doxygen >/dev/null || { echo "doxygen not found" >&2; exit 1; }
command -v ctags >/dev/null || { echo "ctags not found" >&2; exit 1; }
ctags --version | grep -q 'Universal Ctags' || { echo "ctags is not universal-ctags" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (Debian package time)" >&2; exit 1; }

work=$(mktemp -d /tmp/quillmate-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
list=$work/headers.txt
find "$tree" -type f -name '*.h' | LC_ALL=C sort >"$list"
files=$(wc -l <"$list")
[ "$files" -gt 0 ] || { echo "no headers below $tree" >&2; exit 1; }
bytes=$(xargs -d '\n' cat <"$list" | wc -c)

# The project: one chapter listing every header, saved before any import or
# page, and kept as the template every first build starts from.
export HOME=$work/home
mkdir -p "$HOME"
"$cli" new "$work" Bench --source-root "$tree" --engine compatible >/dev/null
project=$work/Bench/Bench.qmp
file_args=()
while IFS= read -r header; do file_args+=(--file "$header"); done <"$list"
"$cli" chapter add "$project" Headers "${file_args[@]}" >/dev/null
mkdir -p "$work/template"
cp "$work/Bench/Bench.qmp" "$work/Bench/Bench.lopt" "$work/template/"

cat >"$work/Doxyfile" <<EOF
PROJECT_NAME      = Bench
OUTPUT_DIRECTORY  = $work/doxygen
INPUT             = $tree
FILE_PATTERNS     = *.h
RECURSIVE         = YES
EXTRACT_ALL       = YES
GENERATE_HTML     = YES
GENERATE_HTMLHELP = YES
GENERATE_LATEX    = NO
HAVE_DOT          = NO
QUIET             = YES
WARNINGS          = NO
WARN_IF_UNDOCUMENTED = NO
EOF

# Runs a command and appends "seconds peak-KB" to the file $1.
measure() {
    local out=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>"$work/stderr" ||
        { echo "failed: $*" >&2; tail -5 "$work/stderr" >&2; exit 1; }
    end=$(date +%s%N)
    echo "$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }') $(cat "$work/rss")" >>"$out"
}

: >"$work/q_build" ; : >"$work/d_build" ; : >"$work/q_import" ; : >"$work/c_tags" ; : >"$work/q_noop"
# Removing the last run's output is not timed.
for i in $(seq "$runs"); do
    rm -rf "$work/Bench/DocFiles"
    cp "$work/template/Bench.qmp" "$work/template/Bench.lopt" "$work/Bench/"
    measure "$work/q_build" "$cli" build "$project"
    rm -rf "$work/doxygen"
    if [ "${QUILLMATE_COMPARE_DOXYGEN:-1}" != 0 ]; then
        measure "$work/d_build" doxygen "$work/Doxyfile"
    else
        echo "0 0" >>"$work/d_build"
    fi
    measure "$work/q_import" "$cli" import "$project"
    measure "$work/c_tags" ctags --sort=no --language-force=C++ --kinds-C++=+p -f - -L "$list"
    measure "$work/q_noop" "$cli" build "$project"
    echo "run $i of $runs done" >&2
done

for f in q_build d_build q_import c_tags q_noop; do
    echo "$f (s, peak KB): $(tr '\n' ';' <"$work/$f")" >&2
done

median() { # column $2 of file $1
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

qb=$(median "$work/q_build" 1); qm=$(median "$work/q_build" 2)
db=$(median "$work/d_build" 1); dm=$(median "$work/d_build" 2)
qi=$(median "$work/q_import" 1)
ct=$(median "$work/c_tags" 1)
qn=$(median "$work/q_noop" 1)
pages=$(find "$work/Bench/DocFiles" -name '*.htm' | wc -l)

awk -v files="$files" -v bytes="$bytes" -v pages="$pages" -v runs="$runs" -v tree="$tree" \
    -v qb="$qb" -v qm="$qm" -v db="$db" -v dm="$dm" -v qi="$qi" -v ct="$ct" -v qn="$qn" 'BEGIN {
    printf "headers: %s, %d files, %.1f MB; %d Quillmate pages; median of %d runs\n", tree, files, bytes / 1e6, pages, runs
    printf "first build   quillmate-cli build %8.2f s %7.1f MB   doxygen %8.2f s %7.1f MB\n", qb, qm / 1024, db, dm / 1024
    if (db > 0)
        printf "              doxygen/quillmate: time %.1f x, memory %.1f x\n", db / qb, dm / qm
    printf "import        quillmate-cli import %7.2f s   universal-ctags %7.2f s\n", qi, ct
    printf "              import/ctags: %.2f\n", qi / ct
    printf "no-op build   quillmate-cli build %8.2f s   quillmate-cli import %7.2f s\n", qn, qi
    printf "              build/import: %.2f\n", qn / qi
}'
