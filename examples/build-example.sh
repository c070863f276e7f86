#!/usr/bin/env bash
# Builds the example help project with quillmate-cli:
#   build-example.sh [QUILLMATE-CLI] [OUTPUT-FOLDER]
# The project goes to OUTPUT-FOLDER/Example (made anew on every run); its help
# project to OUTPUT-FOLDER/Example/DocFiles/Example.hhp and, compiled by
# quillmate-cli's own help compiler, its help book to
# OUTPUT-FOLDER/Example/DocFiles/Example.chm.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CLI="${1:-${QUILLMATE_CLI:-$HERE/../build/release/src/cli/quillmate-cli}}"
OUT="${2:-$HERE/../build/example}"

mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
rm -rf "$OUT/Example"

"$CLI" new "$OUT" Example --source-root "$HERE"
PROJECT="$OUT/Example/Example.qmp"

# The chapter's own page is written by hand; it is also the help file's
# start page (index.htm in the documentation folder).
mkdir -p "$OUT/Example/DocFiles"
cp "$HERE/pages/index.htm" "$OUT/Example/DocFiles/index.htm"

"$CLI" chapter add "$PROJECT" Drawing --doc index.htm \
    --file "$HERE/include/Shape.h" --file "$HERE/include/Canvas.h" \
    --file "$HERE/src/Shape.cpp" --file "$HERE/src/Canvas.cpp"
"$CLI" build "$PROJECT" --chm

echo "Help project: $OUT/Example/DocFiles/Example.hhp"
echo "Help book: $OUT/Example/DocFiles/Example.chm"
