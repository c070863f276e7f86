#!/usr/bin/env bash
# Builds the import benchmark (Release) and runs it, then the comparison with
# universal-ctags. Installs the wxWidgets headers and universal-ctags first
# when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${QUILLMATE_BENCH_BUILD:-build-bench}

missing=()
dpkg -s libwxgtk3.2-dev >/dev/null 2>&1 || missing+=(libwxgtk3.2-dev)
dpkg -s universal-ctags >/dev/null 2>&1 || missing+=(universal-ctags)
if [ "${#missing[@]}" -gt 0 ]; then
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMATE_BENCH=ON \
    -DQUILLMATE_GUI=OFF -DQUILLMATE_TESTS=OFF
cmake --build "$build" --target bench_import -j2

"$build/bench/bench_import"
bench/ctags_compare.sh "$build/bench/bench_import"
