#!/usr/bin/env bash
# The project settings a wx user gives for the wx headers of TREE: wx-config's
# include folders and defines when libwxgtk3.2-dev is installed (it has the
# setup.h every wx header needs), else the tree and the two defines alone.
#
#   bench/wx_flags.sh TREE   ->   --include-dir D... --define N...
set -euo pipefail
tree=${1:?usage: wx_flags.sh TREE}
flags=()
if command -v wx-config >/dev/null; then
    for flag in $(wx-config --cxxflags); do
        case $flag in
        -I*) flags+=(--include-dir "${flag#-I}") ;;
        -D*) flags+=(--define "${flag#-D}") ;;
        esac
    done
fi
[ "${#flags[@]}" -gt 0 ] || flags=(--include-dir "$tree" --define __WXGTK__ --define WXUSINGDLL)
echo "${flags[@]}"
