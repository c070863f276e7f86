#!/usr/bin/env bash
# Takes the manual's screenshots (DocFiles/images) of the desktop program on a
# virtual screen, with the example project:
#   screenshots.sh BUILD-FOLDER
# Needs xvfb, xdotool and imagemagick. Run it again after the windows change.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "${1:?build folder}" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

bash "$HERE/../../examples/build-example.sh" "$BUILD/src/cli/quillmate-cli" "$WORK" >/dev/null
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

xvfb-run -a -s '-screen 0 1280x800x24' bash -s "$BUILD/src/app/quillmate" \
    "$WORK/Example/Example.qmp" "$HERE/DocFiles/images" <<'SCRIPT'
set -euo pipefail
PROGRAM="$1" PROJECT="$2" IMAGES="$3"
"$PROGRAM" "$PROJECT" &
PID=$!
sleep 6
MAIN=$(xdotool search --sync --name "Example - Quillmate" | head -1)
xdotool windowsize "$MAIN" 1100 720 windowmove "$MAIN" 0 0
sleep 1
# No window manager gives the focus: the mouse does. Select the chapter
# (the window sits at the screen's corner) and open it.
xdotool mousemove 73 86 click 1
sleep 1
xdotool key Right
sleep 1
import -window "$MAIN" "$IMAGES/main.png"
# Its context menu: "在 Quillmate 中编辑页面" is the last item but one.
xdotool click 3
sleep 1
xdotool key Up Up Return
sleep 3
import -window "$MAIN" "$IMAGES/editor.png"
# 工程 -> 预览帮助, the fourth item.
xdotool mousemove 189 11 click 1
sleep 1
xdotool key Down Down Down Down Return
sleep 3
VIEWER=$(xdotool search --sync --name "Quillmate 帮助" | head -1)
xdotool windowsize "$VIEWER" 900 600
sleep 2
import -window "$VIEWER" "$IMAGES/viewer.png"
kill "$PID"
SCRIPT
