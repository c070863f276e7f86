#!/usr/bin/env bash
# Builds the benchmarks (Release, with the desktop application) and runs them
# all; bench/README.md says what each measures and what the figures were.
#
#   bench/run.sh                       everything
#   bench/run.sh build desktop         only some: build, desktop, import, compare, clang, chm, site
#
# QUILLMATE_BENCH_BUILD  build folder (build/bench)
# QUILLMATE_BENCH_TREE   the header tree (the wxWidgets 3.2 headers)
# QUILLMATE_BENCH_BIG    the big tree imported in shares (/usr/include)
# QUILLMATE_BENCH_RUNS   repetitions, interleaved (3)
# QUILLMATE_BENCH_SET    the clang engine's header set: wx, qt or boost (wx)
#
# Installs what the comparisons need when it is missing: Doxygen,
# universal-ctags, GNU time (peak memory), the wxWidgets 3.2 headers and the
# Qt 6 headers the desktop program builds with, Boost's headers and pkg-config.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QUILLMATE_BENCH_BUILD:-build/bench}
tree=${QUILLMATE_BENCH_TREE:-/usr/include/wx-3.2}
big=${QUILLMATE_BENCH_BIG:-/usr/include}
runs=${QUILLMATE_BENCH_RUNS:-3}
parts=("$@")
[ "${#parts[@]}" -gt 0 ] || parts=(build desktop import compare clang chm site)

BENCH_PACKAGES=(doxygen universal-ctags time wx3.2-headers libwxgtk3.2-dev qt6-base-dev
    libboost-dev pkg-config libbenchmark-dev fp-utils libchm-bin libmspack-dev bc chromium)
missing=()
for package in "${BENCH_PACKAGES[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMATE_BENCH=ON \
    -DQUILLMATE_GUI=ON -DQUILLMATE_TESTS=OFF
cmake --build "$build" --target bench_build bench_desktop bench_import quillmate-cli -j2

interleaved=(--benchmark_repetitions="$runs" --benchmark_enable_random_interleaving=true
    --benchmark_report_aggregates_only=true)
for part in "${parts[@]}"; do
    case $part in
    build) "$build/bench/bench_build" --tree="$tree" --big-tree="$big" "${interleaved[@]}" ;;
    desktop) "$build/bench/bench_desktop" --tree="$tree" "${interleaved[@]}" ;;
    import) "$build/bench/bench_import" --tree="$tree" ;;
    compare) bench/compare.sh "$build/src/cli/quillmate-cli" "$tree" "$runs" ;;
    clang) bench/clang_engine.sh "$build/src/cli/quillmate-cli" "$runs" "${QUILLMATE_BENCH_SET:-wx}" ;;
    chm) bench/chm.sh "$build/src/cli/quillmate-cli" "$tree" "$runs" ;;
    site) bench/site.sh "$build/src/cli/quillmate-cli" "$tree" "$runs" ;;
    *) echo "unknown part: $part" >&2; exit 1 ;;
    esac
done
