#!/usr/bin/env bash
# Fails on an include that points up the core's layers or out of the core.
# From the bottom: platform, book, VortanParser, ClangImport, model, project,
# helpfiles, build; a layer includes its own headers and those of the layers
# below it. The command line and the desktop application sit on top; the core
# includes neither, nor Qt.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The folder of the sources: src/ unless given (the layer test hands in a
# small tree of its own).
cd "${1:-$ROOT/src}"

LAYERS=(platform book VortanParser ClangImport model project helpfiles build)

# The upward includes the declaration parser needs, each with its reason; add
# to this list only with one. The parser fills the chapter it is given, so it
# names model nodes; the build compiles it with the model for the same reason.
ALLOWED=(
    # the chapter it fills: FindOrAddClass, GetGlobalNode
    "VortanParser/DeclarationParser.cpp model/ContTreeNodeManual.h"
    # a class found or made there: FindOrAddFunction
    "VortanParser/DeclarationParser.cpp model/ContTreeNodeClass.h"
    # a function found or made there: AddDeclaration
    "VortanParser/DeclarationParser.cpp model/ContTreeNodeFunction.h"
    # the declaration it hands that function
    "VortanParser/DeclarationParser.cpp model/FunctionDecl.h"
)

rank_of() {
    local i
    for i in "${!LAYERS[@]}"; do
        if [ "${LAYERS[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo 99
}

is_allowed() {
    local pair
    for pair in "${ALLOWED[@]}"; do
        [ "$pair" = "$1 $2" ] && return 0
    done
    return 1
}

failures=0
for layer in "${LAYERS[@]}"; do
    [ -d "$layer" ] || continue
    rank="$(rank_of "$layer")"
    while IFS= read -r -d '' file; do
        while IFS= read -r include; do
            header="${include:1}"
            target="${header%%/*}"
            if [ "${include:0:1}" = "<" ]; then
                case "$header" in
                Q*)
                    echo "$file includes <$header>: the core does not use Qt"
                    failures=$((failures + 1))
                    ;;
                esac
                continue
            fi
            case "$target" in
            cli | app)
                echo "$file includes $header: the core does not call the command line or the application"
                failures=$((failures + 1))
                continue
                ;;
            esac
            target_rank="$(rank_of "$target")"
            # A header beside the file, or one outside the layers.
            if [ "$target" = "$header" ] || [ "$target_rank" -eq 99 ]; then
                continue
            fi
            if [ "$target_rank" -le "$rank" ] || is_allowed "$file" "$header"; then
                continue
            fi
            echo "$file includes $header: $target is above $layer"
            failures=$((failures + 1))
        done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]+)[>"].*/\1/p' "$file")
    done < <(find "$layer" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done

if [ "$failures" -ne 0 ]; then
    echo "Layer check: $failures include(s) against the layers."
    exit 1
fi
echo "Layer check: every core include points down."
