#!/usr/bin/env bash
# The web help at full size, and its goals:
#
#   1. `quillmate-cli site` of the wx book (one chapter with a Chinese title
#      listing every header, built first with `quillmate-cli build`), the site
#      folder removed before each run, against Doxygen's HTML of the same
#      headers (HAVE_DOT = NO, EXTRACT_ALL = YES, no LaTeX), interleaved;
#   2. a no-op `quillmate-cli site` (nothing changed since the last one);
#   3. the search index's bytes against the bytes of the site's pages, and
#      what the site's check said (exit 0: every contents and index target
#      resolved; the broken links it named);
#   4. when the first results of a query show in headless Chromium, from
#      file:// (the results' data-qm-shown: ms after the page began to load,
#      index pieces and the contents script included), when chromium is there.
#
#   bench/site.sh path/to/quillmate-cli [tree] [runs]
#
# The tree defaults to the wxWidgets 3.2 headers, runs to 3; the figures
# printed are medians.
set -euo pipefail

cli=$(realpath "${1:?usage: site.sh path/to/quillmate-cli [tree] [runs]}")
tree=$(realpath "${2:-/usr/include/wx-3.2}")
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
for tool in doxygen bc iconv; do
    command -v "$tool" >/dev/null || { echo "$tool not found" >&2; exit 1; }
done

# QUILLMATE_SITE_KEEP=DIR keeps the project there (for a profile).
if [ -n "${QUILLMATE_SITE_KEEP:-}" ]; then
    work=$QUILLMATE_SITE_KEEP
    rm -rf "$work"
    mkdir -p "$work"
else
    work=$(mktemp -d /tmp/quillmate-site-bench-XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi

list=$work/headers.txt
find "$tree" -type f -name '*.h' | LC_ALL=C sort >"$list"
"$cli" new "$work" Bench --source-root "$tree" >/dev/null
"$cli" settings "$work/Bench/Bench.qmp" $(bash "$here/wx_flags.sh" "$tree") --std c++17 >/dev/null
project=$work/Bench/Bench.qmp
docs=$work/Bench/DocFiles
site=$work/Bench/Site
mkdir -p "$docs"
# The start page, by hand, in Chinese (GB2312) like the chapter's title.
printf '<html><head><title>微件库参考</title></head><body><p>wxWidgets 3.2 的类与函数参考：每个类一页，每个成员函数一页。</p></body></html>\r\n' |
    iconv -f utf-8 -t gb2312 >"$docs/index.htm"
file_args=()
while IFS= read -r header; do file_args+=(--file "$header"); done <"$list"
# 微件库参考 ("widget library reference")
"$cli" chapter add "$project" "微件库参考" "${file_args[@]}" >/dev/null
"$cli" build "$project" >"$work/build.log" 2>&1 || { tail -20 "$work/build.log"; exit 1; }
echo "pages in DocFiles: $(find "$docs" -type f -name '*.htm' | wc -l)"

cat >"$work/Doxyfile" <<EOF
PROJECT_NAME      = Bench
OUTPUT_DIRECTORY  = $work/doxygen
INPUT             = $tree
FILE_PATTERNS     = *.h
RECURSIVE         = YES
EXTRACT_ALL       = YES
GENERATE_HTML     = YES
GENERATE_LATEX    = NO
HAVE_DOT          = NO
QUIET             = YES
WARNINGS          = NO
WARN_IF_UNDOCUMENTED = NO
EOF

now() { date +%s.%N; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/site.t"
: >"$work/doxygen.t"
: >"$work/noop.t"
: >"$work/ratio.t"
for ((i = 0; i < runs; i++)); do
    rm -rf "$site"
    start=$(now)
    status=0
    "$cli" site "$project" >"$work/site.log" 2>"$work/site.err" || status=$?
    end=$(now)
    s=$(echo "$end - $start" | bc)
    echo "$s" >>"$work/site.t"

    rm -rf "$work/doxygen"
    start=$(now)
    doxygen "$work/Doxyfile" >/dev/null 2>&1
    end=$(now)
    d=$(echo "$end - $start" | bc)
    echo "$d" >>"$work/doxygen.t"
    echo "$s / $d" | bc -l >>"$work/ratio.t"
    printf "run %d: site %.2f s (exit %d), doxygen %.2f s\n" "$i" "$s" "$status" "$d"

    for ((k = 0; k < 3; k++)); do
        start=$(now)
        "$cli" site "$project" >/dev/null 2>&1
        end=$(now)
        echo "$end - $start" | bc >>"$work/noop.t"
    done
done

echo "site: $(median "$work/site.t") s; doxygen (HTML, HAVE_DOT = NO): $(median "$work/doxygen.t") s"
echo "site / doxygen: $(median "$work/ratio.t") (median of the runs' ratios; goal <= 0.5)"
echo "no-op site: $(median "$work/noop.t") s (median of $((runs * 3)); goal <= 0.3 s)"
tail -1 "$work/site.log"
pages=$(find "$site" -path "$site/_site" -prune -o -type f \( -name '*.htm' -o -name '*.html' \) -print0 |
    du -cb --files0-from=- | tail -1 | cut -f1)
index=$(du -cb "$site/_site/search" | tail -1 | cut -f1)
echo "pages: $pages bytes; search index: $index bytes; $(echo "scale=3; $index / $pages" | bc) of the pages (goal <= 0.25)"
echo "contents and index targets: $(grep -c 'names a page the book does not hold' "$work/site.log" || true) missing"
echo "broken links named: $(wc -l <"$work/site.err")"
head -5 "$work/site.err"

chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$chromium" ]; then
    for query in wxWindow label bound 参考 函数; do
        for ((k = 0; k < 3; k++)); do
            "$chromium" --headless --no-sandbox --disable-gpu --no-first-run \
                --user-data-dir="$work/profile" --dump-dom "file://$site/index.html?q=$query" 2>/dev/null |
                grep -o 'data-qm-shown="[0-9]*"' | grep -o '[0-9]*' >>"$work/shown-$k" || true
        done
        shown=$(cat "$work"/shown-* | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
        count=$("$chromium" --headless --no-sandbox --disable-gpu --no-first-run \
            --user-data-dir="$work/profile" --dump-dom "file://$site/index.html?q=$query" 2>/dev/null |
            grep -o '<p class="qm-status" role="status">[^<]*' | sed 's/.*>//')
        rm -f "$work"/shown-*
        echo "search \"$query\": first results shown at ${shown:-never} ms (median of 3; goal <= 100): $count"
    done
fi
