#!/usr/bin/env bash
# Builds Quillmate, builds the example help project with the command line,
# compiles its help book, and starts the desktop application.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
source scripts/packages.sh

bash scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${GUI_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

BUILD="$ROOT/build/release"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMATE_GUI=ON -DQUILLMATE_TESTS=OFF
cmake --build "$BUILD" -j"$(nproc)"

# The example project: sources in examples/, help project and book under
# build/example/.
bash examples/build-example.sh "$BUILD/src/cli/quillmate-cli" "$ROOT/build/example"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: the desktop application is built at $BUILD/src/app/quillmate"
    echo "Start it from a desktop session (or under xvfb-run)."
    exit 0
fi
exec "$BUILD/src/app/quillmate" "$@"
