#!/usr/bin/env bash
# Checks the format and the core's layers, then builds and runs every test:
# the core and command-line suites under AddressSanitizer and UBSan, built
# before any Qt package is installed (the core and the command line need no
# Qt), the full suite (desktop application included) under C.UTF-8 and again
# under zh_CN.UTF-8, and each fuzz target for a short bounded time.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
source scripts/packages.sh

bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

bash scripts/make-gbk-locale.sh
JOBS="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "=== Format and layers ==="
bash scripts/check-format.sh
bash scripts/check-layers.sh

echo "=== AddressSanitizer + UBSan build without Qt, core and command-line tests ==="
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMATE_GUI=OFF -DQUILLMATE_SANITIZE=ON
# Where Qt is installed already, its include folders must still be out of reach.
if grep -qi 'qt6' build/asan/compile_commands.json; then
    echo "The build without the desktop application compiles with Qt's include folders."
    exit 1
fi
cmake --build build/asan -j"$JOBS"
# The leak check leaves thread-local blocks out of its roots: with this glibc
# it misreads those of a library opened with dlopen (libclang) in threads
# that have ended, and crashes at exit after a passing test ("Tracer caught
# signal 11"). None of our heap memory is reachable only from thread-local
# storage.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=use_tls=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j"$JOBS"

bash scripts/install-deps.sh "${GUI_PACKAGES[@]}"

echo "=== Debug build, all tests ==="
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMATE_GUI=ON -DQUILLMATE_WERROR=ON
cmake --build build/debug -j"$JOBS"
LC_ALL=C.UTF-8 ctest --test-dir build/debug --output-on-failure -j"$JOBS"

echo "=== All tests again with a Chinese locale installed and selected ==="
ZH_LOCPATH="$(bash scripts/make-zh-locale.sh)"
env ${ZH_LOCPATH:+LOCPATH="$ZH_LOCPATH"} LC_ALL=zh_CN.UTF-8 \
    ctest --test-dir build/debug --output-on-failure -j"$JOBS"

echo "=== Fuzz targets (short runs) ==="
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLMATE_GUI=OFF -DQUILLMATE_TESTS=OFF -DQUILLMATE_FUZZ=ON
cmake --build build/fuzz -j"$JOBS"
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
# Each target runs for a bounded time of its own, so they run side by side,
# as many at once as there are cores; each one's output is shown when all
# have ended.
fuzz_one() {
    local target=$1 name corpus seeds seconds
    name="$(basename "$target")"
    corpus="build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/$name"
    seconds="$FUZZ_SECONDS"
    # The parser is the largest reader of outside bytes; the small readers get less time.
    if [ "$name" != "fuzz_parser" ] && [ "$name" != "fuzz_project_reader" ]; then
        seconds=$(( FUZZ_SECONDS / 3 ))
    fi
    echo "--- $name for ${seconds}s"
    local status=0
    if [ -d "$seeds" ]; then
        "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds" || status=$?
    else
        "$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" || status=$?
    fi
    echo "$status" >"build/fuzz/status-$name"
}
rm -f build/fuzz/status-* build/fuzz/log-*
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do
        sleep 1
    done
    fuzz_one "$target" >"build/fuzz/log-$(basename "$target")" 2>&1 &
done
wait
fuzz_failed=0
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    cat "build/fuzz/log-$name"
    if [ "$(cat "build/fuzz/status-$name" 2>/dev/null || echo missing)" != 0 ]; then
        echo "--- $name failed"
        fuzz_failed=1
    fi
done
[ "$fuzz_failed" = 0 ]

echo "All test stages passed."
