# shellcheck shell=bash
# Sourced by clang_engine.sh and compare.sh: the header sets they measure,
# Doxygen's settings for the same files, a first build as a user runs it, and
# the timing of one command.
#
#   bench_need COMMAND PACKAGE      stop, naming the Debian package, when COMMAND is missing
#   bench_work NAME                 $work: a new folder, removed however the script ends;
#                                   HOME inside it
#   bench_set NAME                  wx, qt or boost: the chapter's files into $work/list
#                                   (sorted), $set_root, $set_patterns and the project
#                                   settings a user of those headers gives (set_settings)
#   bench_tree TREE                 a set of every .h file below TREE, no settings
#   bench_doxyfile FILE OUT         a Doxyfile that reads the files of $work/list into OUT
#   bench_first_build FILE CLI NAME a script that runs `new` (with
#                                   the options in set_new), `settings` (with set_settings,
#                                   when there are any), `chapter add` and `build`, the
#                                   figures of those two appended to $work/NAME.add and
#                                   $work/NAME.build as "wall-s user-s sys-s peak-KB";
#                                   $work/NAME must not be there (its removal is not timed)
#   measure OUT COMMAND...          runs COMMAND (pinned when QUILLMATE_BENCH_CPUS is set)
#                                   and appends "wall-s cpu-s peak-KB" to OUT; a command
#                                   that fails stops the script with its last lines
#   median FILE COLUMN
#
# QUILLMATE_BENCH_CPUS=0,1 pins every measured command to those cores
# (`taskset -c`). QUILLMATE_BENCH_TREE changes the wx set's tree.

bench_need() {
    command -v "$1" >/dev/null || { echo "$1 not found (Debian package $2)" >&2; exit 1; }
}

bench_work() {
    work=$(mktemp -d "/tmp/quillmate-$1-XXXXXX")
    # A signal ends the script through exit, so that the EXIT trap removes the folder.
    trap 'rm -rf "$work"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    export HOME=$work/home
    mkdir -p "$HOME"
}

bench_set() {
    set_new=()
    set_settings=()
    case $1 in
    wx)
        set_root=$(realpath "${QUILLMATE_BENCH_TREE:-/usr/include/wx-3.2}")
        [ -f "$set_root/wx/defs.h" ] ||
            { echo "no wxWidgets headers in $set_root (Debian package wx3.2-headers)" >&2; exit 1; }
        set_patterns='*.h'
        find "$set_root" -type f -name '*.h' | LC_ALL=C sort >"$work/list"
        read -r -a set_settings <<<"$(bash "$(dirname "${BASH_SOURCE[0]}")/wx_flags.sh" "$set_root")"
        set_settings+=(--std c++17)
        ;;
    qt)
        # The three modules' folders hold only headers: the .h files and the
        # extensionless ones named after a class (QString: #include "qstring.h").
        bench_need pkg-config pkg-config
        pkg-config --exists Qt6Widgets ||
            { echo "pkg-config knows no Qt6Widgets (Debian package qt6-base-dev)" >&2; exit 1; }
        # /usr/include/x86_64-linux-gnu/qt6 on Debian's amd64
        set_root=$(pkg-config --variable=includedir Qt6Widgets)
        set_patterns='*.h *'
        find "$set_root/QtCore" "$set_root/QtGui" "$set_root/QtWidgets" -maxdepth 1 -type f \
            \( -name '*.h' -o ! -name '*.*' \) | LC_ALL=C sort >"$work/list"
        set_settings=(--pkg Qt6Widgets --std c++17)
        ;;
    boost)
        # Boost 1.74 has no any/ folder (any.hpp stands alone), so that library adds no file.
        set_root=/usr/include/boost
        [ -f "$set_root/version.hpp" ] ||
            { echo "no Boost headers in $set_root (Debian package libboost-dev)" >&2; exit 1; }
        set_patterns='*.hpp'
        local libraries=() library
        for library in optional any variant smart_ptr algorithm container intrusive range \
            filesystem system core type_traits iterator function utility move; do
            [ ! -d "$set_root/$library" ] || libraries+=("$set_root/$library")
        done
        find "${libraries[@]}" -type f -name '*.hpp' | LC_ALL=C sort >"$work/list"
        set_settings=(--std c++17)
        ;;
    *)
        echo "unknown header set: $1 (wx, qt or boost)" >&2
        exit 1
        ;;
    esac
    [ -s "$work/list" ] || { echo "no headers for the set $1 below $set_root" >&2; exit 1; }
}

bench_tree() {
    set_root=$(realpath "$1")
    set_patterns='*.h'
    set_new=()
    set_settings=()
    find "$set_root" -type f -name '*.h' | LC_ALL=C sort >"$work/list"
    [ -s "$work/list" ] || { echo "no headers below $set_root" >&2; exit 1; }
}

bench_doxyfile() {
    # The files are listed one by one, so Doxygen reads exactly the chapter's
    # files (FILE_PATTERNS only filters folders); an extensionless header is
    # skipped unless EXTENSION_MAPPING names it. Debian's default HAVE_DOT =
    # YES would spawn `dot` for every graph.
    {
        cat <<EOD
PROJECT_NAME      = Bench
OUTPUT_DIRECTORY  = $2
FILE_PATTERNS     = $set_patterns
EXTENSION_MAPPING = no_extension=C++
RECURSIVE         = NO
EXTRACT_ALL       = YES
GENERATE_HTML     = YES
GENERATE_HTMLHELP = YES
GENERATE_LATEX    = NO
HAVE_DOT          = NO
QUIET             = YES
WARNINGS          = NO
WARN_IF_UNDOCUMENTED = NO
EOD
        echo 'INPUT = \'
        local file
        while IFS= read -r file; do printf '"%s" \\\n' "$file"; done <"$work/list"
        echo
    } >"$1"
}

bench_first_build() {
    local script=$1 cli=$2 name=$3
    local step="/usr/bin/time -f '%e %U %S %M' -a -o"
    {
        echo 'set -e'
        printf '%q new %q %q --source-root %q' "$cli" "$work" "$name" "$set_root"
        [ "${#set_new[@]}" = 0 ] || printf ' %q' "${set_new[@]}"
        printf ' >/dev/null\n'
        [ "${#set_settings[@]}" = 0 ] ||
            printf '%q settings %q%s >/dev/null\n' "$cli" "$work/$name/$name.qmp" "$(printf ' %q' "${set_settings[@]}")"
        printf '%s %q %q chapter add %q Headers' "$step" "$work/$name.add" "$cli" "$work/$name/$name.qmp"
        local file
        while IFS= read -r file; do printf ' --file %q' "$file"; done <"$work/list"
        printf ' >/dev/null\n'
        printf '%s %q %q build %q >/dev/null\n' "$step" "$work/$name.build" "$cli" "$work/$name/$name.qmp"
    } >"$script"
}

bench_pin=()
if [ -n "${QUILLMATE_BENCH_CPUS:-}" ]; then
    bench_need taskset util-linux
    bench_pin=(taskset -c "$QUILLMATE_BENCH_CPUS")
fi
[ -x /usr/bin/time ] || { echo "/usr/bin/time not found (Debian package time)" >&2; exit 1; }

measure() {
    local out=$1
    shift
    local start end user sys rss
    start=$(date +%s%N)
    if ! /usr/bin/time -f '%U %S %M' -o "$work/usage" "${bench_pin[@]}" "$@" >/dev/null 2>"$work/stderr"; then
        echo "failed: $*" >&2
        tail -5 "$work/stderr" >&2
        exit 1
    fi
    end=$(date +%s%N)
    read -r user sys rss <"$work/usage"
    awk -v ns=$((end - start)) -v u="$user" -v s="$sys" -v m="$rss" \
        'BEGIN { printf "%.3f %.2f %s\n", ns / 1e9, u + s, m }' >>"$out"
}

median() {
    sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
