#!/usr/bin/env bash
# The clang import engine's figures, each run interleaved with its peer's:
#
#   1. first build of the wxWidgets headers on the clang engine, as a user
#      waits for it: `chapter add` (which imports) and `build` into a new
#      project with the clang engine's settings, against Doxygen writing HTML
#      and HTML Help output of the same headers with HAVE_DOT = NO (Debian's
#      default YES spawns `dot` for every graph, and fails each time without
#      graphviz): wall time, CPU time and peak memory;
#   2. no-op rebuild on the clang engine (every file's records from the
#      cache) against the compatible engine's import of the same chapter;
#   3. with QUILLMATE_SCALE=1, `parse` of every .h file of /usr/include
#      against half of them, each engine, in CPU time;
#   4. with QUILLMATE_TRUTH=1, the functions and classes each engine finds in
#      sample headers of glibc, zlib, glib, wx, Qt 6, libstdc++ and Boost
#      against the compiler's own view (clang_truth.py).
#
#   bench/clang_engine.sh path/to/quillmate-cli [runs]
#
# QUILLMATE_BENCH_CPUS=0,1 pins every command (both peers) to those cores.
#
# The no-op rebuild and the compatible import use projects that list every
# header of the tree in one chapter, made with the compatible engine's import
# (fast); the clang project is then switched to the clang engine with the
# include folders and defines a wx user gives.
set -euo pipefail

cli=$(realpath "${1:?usage: clang_engine.sh path/to/quillmate-cli [runs]}")
runs=${2:-1}
tree=${QUILLMATE_BENCH_TREE:-/usr/include/wx-3.2}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (Debian package time)" >&2; exit 1; }

work=$(mktemp -d /tmp/quillmate-clang-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
mkdir -p "$HOME"
find "$tree" -type f -name '*.h' | LC_ALL=C sort >"$work/list"
file_args=()
while IFS= read -r header; do file_args+=(--file "$header"); done <"$work/list"

for name in Compat Clang; do
    "$cli" new "$work" "$name" --source-root "$tree" --engine compatible >/dev/null
    "$cli" chapter add "$work/$name/$name.qmp" Headers "${file_args[@]}" >/dev/null
done
"$cli" settings "$work/Clang/Clang.qmp" --engine clang $(bash "$here/wx_flags.sh" "$tree") \
    --std c++17 >/dev/null

# What a new user runs for a first build: a new project with the clang
# engine's settings, the chapter added (imported), then built.
cat >"$work/first.sh" <<EOD
set -e
rm -rf "$work/First"
"$cli" new "$work" First --source-root "$tree" >/dev/null
"$cli" settings "$work/First/First.qmp" $(bash "$here/wx_flags.sh" "$tree") --std c++17 >/dev/null
"$cli" chapter add "$work/First/First.qmp" Headers ${file_args[*]} >/dev/null
"$cli" build "$work/First/First.qmp" >/dev/null
EOD

cat >"$work/Doxyfile" <<EOD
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
EOD

pin=()
[ -z "${QUILLMATE_BENCH_CPUS:-}" ] || pin=(taskset -c "$QUILLMATE_BENCH_CPUS")

# Runs a command and appends "wall-seconds cpu-seconds peak-KB" to the file $1.
measure() {
    local out=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%U %S %M' -o "$work/usage" "${pin[@]}" "$@" >/dev/null 2>"$work/stderr" || true
    end=$(date +%s%N)
    read -r user sys rss <"$work/usage"
    awk -v ns=$((end - start)) -v u="$user" -v s="$sys" -v m="$rss" \
        'BEGIN { printf "%.3f %.2f %s\n", ns / 1e9, u + s, m }' >>"$out"
}

: >"$work/q_first"; : >"$work/d_build"; : >"$work/q_noop"; : >"$work/c_import"
for i in $(seq "$runs"); do
    measure "$work/q_first" bash "$work/first.sh"
    rm -rf "$work/doxygen"
    if [ "${QUILLMATE_COMPARE_DOXYGEN:-1}" != 0 ]; then
        measure "$work/d_build" doxygen "$work/Doxyfile"
    else
        echo "0 0 0" >>"$work/d_build"
    fi
    # The first build of the no-op project leaves its cache and mark.
    [ "$i" != 1 ] || "$cli" build "$work/Clang/Clang.qmp" >/dev/null
    measure "$work/q_noop" "$cli" build "$work/Clang/Clang.qmp"
    measure "$work/c_import" "$cli" import "$work/Compat/Compat.qmp"
    echo "run $i of $runs done" >&2
done
for f in q_first d_build q_noop c_import; do
    echo "$f (wall s, cpu s, peak KB): $(tr '\n' ';' <"$work/$f")" >&2
done
median() { # column $2 of file $1
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
# runs 0: only the sections below.
[ "$runs" = 0 ] || awk -v files="$(wc -l <"$work/list")" -v runs="$runs" \
    -v qw="$(median "$work/q_first" 1)" -v qc="$(median "$work/q_first" 2)" -v qm="$(median "$work/q_first" 3)" \
    -v dw="$(median "$work/d_build" 1)" -v dc="$(median "$work/d_build" 2)" -v dm="$(median "$work/d_build" 3)" \
    -v nw="$(median "$work/q_noop" 1)" -v cw="$(median "$work/c_import" 1)" 'BEGIN {
    printf "%d headers, median of %d runs\n", files, runs
    printf "first build (chapter add + build), clang %8.2f s wall %8.2f s cpu %7.1f MB\n", qw, qc, qm / 1024
    printf "doxygen html + htmlhelp, HAVE_DOT=NO     %8.2f s wall %8.2f s cpu %7.1f MB\n", dw, dc, dm / 1024
    if (dw > 0)
        printf "  clang/doxygen: wall %.2f, memory %.2f\n", qw / dw, qm / dm
    printf "no-op rebuild, clang       %8.2f s   compatible import %8.2f s: %.2f\n", nw, cw, nw / cw
}'

if [ "${QUILLMATE_SCALE:-0}" = 1 ]; then
    # All .h files of the system include folder against every second of them
    # in size order (half the files, about half the bytes), each engine, CPU
    # time of `parse`; the cache plays no part in `parse`.
    find /usr/include -type f -name '*.h' -printf '%s %p\n' | LC_ALL=C sort -n |
        cut -d' ' -f2- >"$work/all"
    awk 'NR % 2 == 0' "$work/all" >"$work/half"
    for engine in compatible clang; do
        for share in all half; do
            : >"$work/scale"
            mapfile -t files <"$work/$share"
            measure "$work/scale" "$cli" parse --engine "$engine" --json "${files[@]}"
            echo "scale $engine $share ${#files[@]} files (wall s, cpu s, peak KB): $(cat "$work/scale")"
        done
    done
fi

if [ "${QUILLMATE_TRUTH:-0}" = 1 ]; then
    flags() { printf '%s\n' "$@" >"$work/flags"; }
    truth() { # library, then headers
        local library=$1
        shift
        for engine in clang compatible; do
            echo "$library $(python3 "$here/clang_truth.py" "$cli" "$engine" "$work/flags" "$@")"
        done
    }
    flags -std=c11
    truth zlib /usr/include/zlib.h
    truth glibc /usr/include/stdio.h /usr/include/string.h /usr/include/stdlib.h \
        /usr/include/unistd.h /usr/include/pthread.h /usr/include/math.h /usr/include/time.h
    flags -std=c11 $(pkg-config --cflags-only-I glib-2.0)
    truth glib $(ls /usr/include/glib-2.0/glib/g{array,hash,list,string,main,variant,utils}.h)
    flags -std=c++17 $(wx-config --cxxflags 2>/dev/null | tr ' ' '\n' | grep -E '^-[ID]') \
        -I/usr/include/wx-3.2 -D__WXGTK__ -DWXUSINGDLL
    truth wx $(ls /usr/include/wx-3.2/wx/{string,window,event,app,frame,arrstr,bitmap}.h)
    flags -std=c++17 -fPIC $(pkg-config --cflags-only-I Qt6Widgets)
    qt=/usr/include/x86_64-linux-gnu/qt6
    truth qt6 $qt/QtCore/qstring.h $qt/QtCore/qobject.h $qt/QtWidgets/qwidget.h \
        $qt/QtCore/qlist.h $qt/QtWidgets/qabstractbutton.h $qt/QtCore/qvariant.h
    flags -std=c++17
    cxx=$(ls -d /usr/include/c++/* | sort -V | tail -1)
    truth libstdc++ $cxx/bits/stl_vector.h $cxx/bits/basic_string.h $cxx/bits/shared_ptr.h \
        $cxx/bits/unique_ptr.h $cxx/bits/stl_map.h $cxx/bits/std_function.h
    truth boost /usr/include/boost/optional/optional.hpp /usr/include/boost/any.hpp \
        /usr/include/boost/filesystem/path.hpp /usr/include/boost/smart_ptr/shared_ptr.hpp \
        /usr/include/boost/algorithm/string/trim.hpp
fi
