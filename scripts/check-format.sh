#!/usr/bin/env bash
# Fails when clang-format would change any C++ file of the sources, tests,
# benchmarks or fuzz targets (the style is .clang-format at the top).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
mapfile -d '' files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --dry-run -Werror "${files[@]}"
echo "Format check: ${#files[@]} files as clang-format writes them."
