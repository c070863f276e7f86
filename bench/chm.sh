#!/usr/bin/env bash
# The compiled book at full size, and its two speed goals:
#
#   1. one chapter with a Chinese title listing every header of the tree, built
#      with `quillmate-cli build --chm`: exit 0, and every page of DocFiles
#      listed by chmlib's enum_chmLib and by libmspack (bench/chm_list.c);
#   2. `quillmate-cli compile` (help files, the book written by our own
#      compiler, the check) against chmcmd's default run on the
#      same files (a staging folder of GB2312-named links and the project's
#      help files, `chmcmd NAME.hhp` under C.UTF-8), interleaved;
#   3. a no-op `quillmate-cli build --chm` (help files and pages unchanged
#      since the last good compile) against a no-op `quillmate-cli build`,
#      interleaved.
#
#   bench/chm.sh path/to/quillmate-cli [tree] [runs]
#
# The tree defaults to the wxWidgets 3.2 headers, runs to 3; the figures
# printed are medians.
set -euo pipefail

cli=$(realpath "${1:?usage: chm.sh path/to/quillmate-cli [tree] [runs]}")
tree=$(realpath "${2:-/usr/include/wx-3.2}")
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
for tool in chmcmd enum_chmLib python3 cc; do
    command -v "$tool" >/dev/null || { echo "$tool not found" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quillmate-chm-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/chm_list" "$here/chm_list.c" -lmspack
# The GBK locale chmcmd runs under, made once like the scripts make it.
bash "$here/../scripts/make-gbk-locale.sh" >/dev/null

list=$work/headers.txt
find "$tree" -type f -name '*.h' | LC_ALL=C sort >"$list"
"$cli" new "$work" Bench --source-root "$tree" >/dev/null
# The clang engine, with the include folders and defines a wx user gives
# (wx-config's, from libwxgtk3.2-dev: without its setup.h most of wx is
# left out by the headers' own #if wxUSE_...).
"$cli" settings "$work/Bench/Bench.qmp" $(bash "$here/wx_flags.sh" "$tree") --std c++17 >/dev/null
project=$work/Bench/Bench.qmp
docs=$work/Bench/DocFiles
# The start page, written by hand as the help project's default topic.
mkdir -p "$docs"
printf '<html><body>wxWidgets 3.2</body></html>\r\n' >"$docs/index.htm"
file_args=()
while IFS= read -r header; do file_args+=(--file "$header"); done <"$list"
# 微件库参考 ("widget library reference")
"$cli" chapter add "$project" "微件库参考" "${file_args[@]}" >/dev/null

now() { date +%s.%N; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start=$(now)
"$cli" build --chm "$project" >"$work/first.log" 2>&1 || { tail -20 "$work/first.log"; exit 1; }
end=$(now)
echo "first build --chm: $(echo "$end - $start" | bc) s"
tail -1 "$work/first.log"

# Every page on disk, as the book names it (UTF-8, leading /).
(cd "$docs" && find . -type f \( -name '*.htm' -o -name '*.html' \) | sed 's|^\.||' | LC_ALL=C sort) >"$work/pages"
enum_chmLib "$docs/Bench.chm" | sed -n '2,$p' | sed 's|^[^/]*||' |
    grep -Ei '\.html?$' | LC_ALL=C sort >"$work/chmlib"
"$work/chm_list" "$docs/Bench.chm" | grep -Ei '\.html?$' | LC_ALL=C sort >"$work/mspack"
pages=$(wc -l <"$work/pages")
echo "pages on disk: $pages; listed by chmlib: $(wc -l <"$work/chmlib"); by libmspack: $(wc -l <"$work/mspack")"
echo "missing from chmlib's listing: $(comm -23 "$work/pages" "$work/chmlib" | wc -l); from libmspack's: $(comm -23 "$work/pages" "$work/mspack" | wc -l)"

# chmcmd's default run on the same files: GB2312 names, the project's help files.
python3 - "$docs" "$work/staging" <<'PY'
import os, sys, shutil
docs, staging = sys.argv[1], sys.argv[2]
listed = []
for root, dirs, files in os.walk(docs):
    rel = os.path.relpath(root, docs)
    def gb(name):
        try:
            return name.encode('gb2312')
        except UnicodeEncodeError:
            return name.encode()
    parts = [gb(p) for p in rel.split(os.sep) if p != '.']
    target = os.path.join(staging.encode(), *parts)
    os.makedirs(target, exist_ok=True)
    for f in files:
        if f.startswith('.') or f.endswith('.chm'):
            continue
        src = os.path.join(root, f)
        if f.endswith(('.hhp', '.hhc', '.hhk')):
            shutil.copyfile(src, os.path.join(target, gb(f)))
        else:
            os.symlink(src, os.path.join(target, gb(f)))
            listed.append(b'/'.join(parts + [gb(f)]))
project = open(os.path.join(staging, 'Bench.hhp'), 'rb').read()
with open(os.path.join(staging, 'Listed.hhp'), 'wb') as out:
    out.write(project + b'\r\n[FILES]\r\n' + b'\r\n'.join(listed) + b'\r\n')
PY

: >"$work/t_compile"; : >"$work/t_chmcmd"; : >"$work/t_noscan"
for _ in $(seq "$runs"); do
    start=$(now); "$cli" compile "$project" >/dev/null 2>&1; end=$(now)
    echo "$end - $start" | bc >>"$work/t_compile"
    rm -f "$work/staging/Bench.chm"
    start=$(now); (cd "$work/staging" && LC_ALL=C.UTF-8 chmcmd Bench.hhp >/dev/null 2>&1) || true; end=$(now)
    echo "$end - $start" | bc >>"$work/t_chmcmd"
    # chmcmd alone with the files listed in the order of the walk and no
    # scan (as `compile` ran it before it listed the fullest folders first).
    rm -f "$work/staging/Bench.chm"
    start=$(now); (cd "$work/staging" && LC_ALL=C.UTF-8 chmcmd --no-html-scan Listed.hhp >/dev/null 2>&1) || true; end=$(now)
    echo "$end - $start" | bc >>"$work/t_noscan"
done

# The no-op pair: a good compile of files older than its start is recorded.
sleep 3
"$cli" build --chm "$project" >/dev/null 2>&1
: >"$work/t_noop"; : >"$work/t_noop_chm"
for _ in $(seq "$runs"); do
    start=$(now); "$cli" build "$project" >/dev/null 2>&1; end=$(now)
    echo "$end - $start" | bc >>"$work/t_noop"
    start=$(now); "$cli" build --chm "$project" >"$work/noop.log" 2>&1; end=$(now)
    echo "$end - $start" | bc >>"$work/t_noop_chm"
done
tail -1 "$work/noop.log"

# Each run's pair, and the median of the runs' own ratios: the machine's
# speed drifts over minutes, and a pair run one after the other shares more
# of it than two medians do.
paste "$work/t_compile" "$work/t_chmcmd" | awk '{ printf "run %d: compile %.2f s, chmcmd default run %.2f s, ratio %.3f\n", NR, $1, $2, $1 / $2 }' |
    tee "$work/pairs"
awk '{ print $NF }' "$work/pairs" >"$work/t_ratio"
r=$(median "$work/t_ratio")
echo "median of the runs' ratios: $r"
c=$(median "$work/t_compile"); d=$(median "$work/t_chmcmd"); s=$(median "$work/t_noscan")
n=$(median "$work/t_noop"); m=$(median "$work/t_noop_chm")
awk -v c="$c" -v d="$d" -v s="$s" -v n="$n" -v m="$m" 'BEGIN {
    printf "compile       quillmate-cli compile %7.2f s   chmcmd default run %7.2f s   ratio %.2f\n", c, d, c / d
    printf "              chmcmd --no-html-scan alone %7.2f s   ratio %.2f\n", s, s / d
    printf "no-op         build --chm %7.3f s   build %7.3f s   ratio %.2f\n", m, n, m / n
}'
