#!/usr/bin/env bash
# Takes the manual's screenshots of the desktop program on a virtual screen,
# with the example project, each edition in its own language: the Chinese
# manual's into DocFiles/images, the English manual's into en/DocFiles/images.
#   screenshots.sh BUILD-FOLDER [zh|en]     (both editions when none is named)
# Needs xvfb, xdotool and imagemagick. Run it again after the windows change.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$(cd "${1:?build folder}" && pwd)"
LANGUAGES="${2:-zh en}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

for LANGUAGE in $LANGUAGES; do
    case "$LANGUAGE" in
    zh) IMAGES="$HERE/DocFiles/images" VIEWER_TITLE="Quillmate 帮助" ;;
    en) IMAGES="$HERE/en/DocFiles/images" VIEWER_TITLE="Quillmate Help" ;;
    *) echo "unknown language $LANGUAGE (zh or en)" >&2; exit 2 ;;
    esac
    mkdir -p "$IMAGES" "$WORK/$LANGUAGE"
    CLI="$BUILD/src/cli/quillmate-cli"
    bash "$HERE/../../examples/build-example.sh" "$CLI" "$WORK/$LANGUAGE" >/dev/null
    # The generated pages in the edition's language too.
    "$CLI" settings "$WORK/$LANGUAGE/Example/Example.qmp" --page-language "$LANGUAGE" >/dev/null
    "$CLI" build "$WORK/$LANGUAGE/Example/Example.qmp" >/dev/null

    # A user who has run the program before (no first-start question), with
    # the interface in the edition's language.
    export HOME="$WORK/$LANGUAGE/home" XDG_CONFIG_HOME="$WORK/$LANGUAGE/home/.config"
    mkdir -p "$XDG_CONFIG_HOME/Fernhollow"
    printf '[Settings]\nLanguage=%s\nEditor=edit\n' "$LANGUAGE" \
        >"$XDG_CONFIG_HOME/Fernhollow/Quillmate.conf"

    xvfb-run -a -s '-screen 0 1280x800x24' bash -s "$BUILD/src/app/quillmate" \
        "$WORK/$LANGUAGE/Example/Example.qmp" "$IMAGES" "$VIEWER_TITLE" <<'SCRIPT'
set -euo pipefail
PROGRAM="$1" PROJECT="$2" IMAGES="$3" VIEWER_TITLE="$4"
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
# Its context menu: "Edit page in Quillmate" is the last item but one.
xdotool click 3
sleep 1
xdotool key Up Up Return
sleep 3
import -window "$MAIN" "$IMAGES/editor.png"
# Project -> Preview help, the fourth item; Alt+P opens the menu in both
# languages.
xdotool key alt+p
sleep 1
xdotool key Down Down Down Down Return
sleep 3
VIEWER=$(xdotool search --sync --name "$VIEWER_TITLE" | head -1)
xdotool windowsize "$VIEWER" 900 600
sleep 2
import -window "$VIEWER" "$IMAGES/viewer.png"
kill "$PID"
SCRIPT
done
