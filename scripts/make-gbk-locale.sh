#!/usr/bin/env bash
# Makes the GBK locale that the help compiler chmcmd runs under (so that
# Chinese index keywords reach the book as GBK bytes), without root: a private
# copy made by localedef in ${XDG_DATA_HOME:-~/.local/share}/quillmate/locale,
# where Quillmate looks for it. Nothing to do when the system has zh_CN.GBK or
# the copy is there.
set -euo pipefail
FOLDER="${XDG_DATA_HOME:-$HOME/.local/share}/quillmate/locale"
if LC_ALL=zh_CN.GBK locale charmap 2>/dev/null | grep -qx GBK; then
    exit 0
fi
if [ -f "$FOLDER/zh_CN.GBK/LC_CTYPE" ]; then
    exit 0
fi
mkdir -p "$FOLDER"
WORK="$(mktemp -d "$FOLDER/.making-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
# localedef warns about a few characters of the GBK map and still writes it.
localedef -i zh_CN -f GBK "$WORK/zh_CN.GBK" || true
if [ ! -f "$WORK/zh_CN.GBK/LC_CTYPE" ]; then
    echo "Could not make the GBK locale in $FOLDER (packages libc-bin, locales)" >&2
    exit 1
fi
mv "$WORK/zh_CN.GBK" "$FOLDER/"
LOCPATH="$FOLDER" LC_ALL=zh_CN.GBK locale charmap | grep -qx GBK
echo "GBK locale for chmcmd: $FOLDER/zh_CN.GBK"
