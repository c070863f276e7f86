#!/usr/bin/env bash
# The clang import engine's figures, each run interleaved with its peer's:
#
#   1. first build of a header set on the clang engine, as a user waits for
#      it: `new` with the settings a user of those headers gives, `chapter
#      add` (which imports) and `build`, from an empty project, against
#      Doxygen writing HTML and HTML Help output of the same files with
#      HAVE_DOT = NO (Debian's default YES spawns `dot` for every graph, and
#      fails each time without graphviz): wall time, CPU time and peak memory,
#      and the same of `chapter add` and `build` alone;
#   2. for the wx set, no-op rebuild on the clang engine (every file's records
#      from the cache) against the compatible engine's import of the same
#      chapter;
#   3. with QUILLMATE_SCALE=1, `parse` of every .h file of /usr/include
#      against half of them, each engine, in CPU time;
#   4. with QUILLMATE_TRUTH=1, the functions and classes each engine finds in
#      sample headers of glibc, zlib, glib, wx, Qt 6, libstdc++ and Boost
#      against the compiler's own view (clang_truth.py).
#
#   bench/clang_engine.sh path/to/quillmate-cli [runs] [set]
#
# The set (or QUILLMATE_BENCH_SET), wx by default:
#   wx     the .h files of the wxWidgets 3.2 headers, wx-config's include
#          folders and defines, --std c++17 (wx_flags.sh);
#   qt     every header of QtCore, QtGui and QtWidgets (the .h files and the
#          extensionless ones), --pkg Qt6Widgets --std c++17;
#   boost  the .hpp files of 16 Boost libraries' folders, --std c++17.
# Runs default to 1; 0 leaves sections 1 and 2 out. QUILLMATE_BENCH_CPUS=0,1
# pins every command (both peers) to those cores; QUILLMATE_COMPARE_DOXYGEN=0
# leaves Doxygen out (its figures print as 0); QUILLMATE_BENCH_NOOP=1 or 0
# takes section 2 for any set, or leaves it out.
#
# The no-op rebuild and the compatible import use projects that list every
# header of the set in one chapter, made with the compatible engine's import
# (fast); the clang project is then switched to the clang engine with the
# set's settings.
set -euo pipefail

cli=$(realpath "${1:?usage: clang_engine.sh path/to/quillmate-cli [runs] [set]}")
runs=${2:-1}
set_name=${3:-${QUILLMATE_BENCH_SET:-wx}}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=header_sets.sh source-path=SCRIPTDIR
. "$here/header_sets.sh"
doxygen=${QUILLMATE_COMPARE_DOXYGEN:-1}
[ "$doxygen" = 0 ] || bench_need doxygen doxygen
noop=${QUILLMATE_BENCH_NOOP:-}
[ -n "$noop" ] || { [ "$set_name" = wx ] && noop=1 || noop=0; }

bench_work clang
bench_set "$set_name"
files=$(wc -l <"$work/list")

if [ "$noop" = 1 ] && [ "$runs" != 0 ]; then
    file_args=()
    while IFS= read -r header; do file_args+=(--file "$header"); done <"$work/list"
    for name in Compat Clang; do
        "$cli" new "$work" "$name" --source-root "$set_root" --engine compatible >/dev/null
        "$cli" chapter add "$work/$name/$name.qmp" Headers "${file_args[@]}" >/dev/null
    done
    "$cli" settings "$work/Clang/Clang.qmp" --engine clang "${set_settings[@]}" >/dev/null
fi

bench_first_build "$work/first.sh" "$cli" First
bench_doxyfile "$work/Doxyfile" "$work/doxygen"

: >"$work/q_first"; : >"$work/d_build"; : >"$work/q_noop"; : >"$work/c_import"
: >"$work/First.add"; : >"$work/First.build"
for i in $(seq "$runs"); do
    rm -rf "$work/First"
    measure "$work/q_first" bash "$work/first.sh"
    cp "$work/stderr" "$work/first.stderr"
    rm -rf "$work/doxygen"
    if [ "$doxygen" != 0 ]; then
        measure "$work/d_build" doxygen "$work/Doxyfile"
    else
        echo "0 0 0" >>"$work/d_build"
    fi
    if [ "$noop" = 1 ]; then
        # The first build of the no-op project leaves its cache and mark.
        [ "$i" != 1 ] || measure "$work/q_warm" "$cli" build "$work/Clang/Clang.qmp"
        measure "$work/q_noop" "$cli" build "$work/Clang/Clang.qmp"
        measure "$work/c_import" "$cli" import "$work/Compat/Compat.qmp"
    fi
    echo "run $i of $runs done" >&2
done
# The step files hold "wall user sys peak"; their CPU is user + sys.
for f in First.add First.build; do
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/$f" >"$work/$f.t"
done
for f in q_first First.add.t First.build.t d_build q_noop c_import; do
    [ ! -s "$work/$f" ] || echo "$f (wall s, cpu s, peak KB): $(tr '\n' ';' <"$work/$f")" >&2
done
if [ "$runs" != 0 ]; then
    errors=$(grep -o '^Error: [0-9]* error(s) in [^:]*' "$work/first.stderr" | sort -u | wc -l)
    pages=$(find "$work/First/DocFiles" -name '*.htm' | wc -l)
    ratios=$(paste -d' ' "$work/q_first" "$work/d_build" |
        awk '$4 > 0 { printf "%s%.2f", (NR > 1 ? " " : ""), $1 / $4 }')
    awk -v set="$set_name" -v files="$files" -v errors="$errors" -v pages="$pages" -v runs="$runs" \
        -v pin="${QUILLMATE_BENCH_CPUS:-all}" -v ratios="$ratios" \
        -v qw="$(median "$work/q_first" 1)" -v qc="$(median "$work/q_first" 2)" -v qm="$(median "$work/q_first" 3)" \
        -v aw="$(median "$work/First.add.t" 1)" -v ac="$(median "$work/First.add.t" 2)" -v am="$(median "$work/First.add.t" 3)" \
        -v bw="$(median "$work/First.build.t" 1)" -v bc="$(median "$work/First.build.t" 2)" -v bm="$(median "$work/First.build.t" 3)" \
        -v dw="$(median "$work/d_build" 1)" -v dc="$(median "$work/d_build" 2)" -v dm="$(median "$work/d_build" 3)" 'BEGIN {
        printf "set %s: %d headers, %d with errors, %d pages; cores %s; median of %d runs\n", set, files, errors, pages, pin, runs
        printf "first build (new + settings + chapter add + build) %8.2f s wall %8.2f s cpu %7.1f MiB\n", qw, qc, qm / 1024
        printf "  chapter add                                     %8.2f s wall %8.2f s cpu %7.1f MiB\n", aw, ac, am / 1024
        printf "  build                                           %8.2f s wall %8.2f s cpu %7.1f MiB\n", bw, bc, bm / 1024
        printf "doxygen html + htmlhelp, HAVE_DOT=NO              %8.2f s wall %8.2f s cpu %7.1f MiB\n", dw, dc, dm / 1024
        if (dw > 0)
            printf "  quillmate/doxygen: wall %.2f (run by run %s), cpu %.2f, memory %.2f\n", qw / dw, ratios, qc / dc, qm / dm
    }'
    [ "$noop" != 1 ] || awk -v nw="$(median "$work/q_noop" 1)" -v cw="$(median "$work/c_import" 1)" \
        'BEGIN { printf "no-op rebuild, clang %8.2f s   compatible import %8.2f s: %.2f\n", nw, cw, nw / cw }'
fi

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
