#!/usr/bin/env bash
# Makes zh_CN.UTF-8, the locale of a Chinese user's desktop, without root: a
# private copy made by localedef in ${XDG_DATA_HOME:-~/.local/share}/quillmate/
# locale (beside the GBK one of make-gbk-locale.sh), with C.UTF-8 beside it,
# since a process given LOCPATH finds its locales only there. Prints the
# folder for LOCPATH, or nothing when the system has zh_CN.UTF-8 itself. The
# tests run a second time under it: the system's own texts (strerror and the
# like) then come in Chinese and must reach the GB2312 messages whole.
set -euo pipefail
FOLDER="${XDG_DATA_HOME:-$HOME/.local/share}/quillmate/locale"
if LC_ALL=zh_CN.UTF-8 locale charmap 2>/dev/null | grep -qx UTF-8; then
    exit 0
fi
mkdir -p "$FOLDER"
for name in zh_CN C; do
    if [ -f "$FOLDER/$name.UTF-8/LC_CTYPE" ]; then
        continue
    fi
    WORK="$(mktemp -d "$FOLDER/.making-XXXXXX")"
    localedef -i "$name" -f UTF-8 "$WORK/$name.UTF-8" >&2 || true
    if [ ! -f "$WORK/$name.UTF-8/LC_CTYPE" ]; then
        rm -rf "$WORK"
        echo "Could not make the $name.UTF-8 locale in $FOLDER (packages libc-bin, locales)" >&2
        exit 1
    fi
    mv "$WORK/$name.UTF-8" "$FOLDER/"
    rm -rf "$WORK"
done
LOCPATH="$FOLDER" LC_ALL=zh_CN.UTF-8 locale charmap | grep -qx UTF-8
echo "$FOLDER"
