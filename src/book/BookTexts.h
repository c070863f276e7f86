#pragma once

#include "platform/TextTwin.h"

// Texts of the help-book reader and the check of a compiled book's pages.
#define QUILLMATE_BOOK_TEXTS(X)                                                                     \
    X(TXT_HELPBOOK_MISSING, "\xD5\xD2\xB2\xBB\xB5\xBD\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xA1\xA3",     \
      "找不到帮助文件。")                                                                           \
    X(TXT_HELPBOOK_NOT_CHM,                                                                         \
      "\xB2\xBB\xCA\xC7\xBF\xC9\xD2\xD4\xB6\xC1\xC8\xA1\xB5\xC4\xB0\xEF\xD6\xFA\xCE\xC4\xBC"        \
      "\xFE (.chm)\xA1\xA3",                                                                        \
      "不是可以读取的帮助文件 (.chm)。")                                                            \
    X(TXT_HELPBOOK_NO_PROJECT,                                                                      \
      "\xCE\xC4\xBC\xFE\xBC\xD0\xC0\xEF\xC3\xBB\xD3\xD0\xB0\xEF\xD6\xFA\xB9\xA4\xB3\xCC\xCE"        \
      "\xC4\xBC\xFE (.hhp) \xBB\xF2\xC4\xBF\xC2\xBC\xCE\xC4\xBC\xFE (.hhc)\xA1\xA3",                \
      "文件夹里没有帮助工程文件 (.hhp) 或目录文件 (.hhc)。")                                        \
    X(MSG_PAGE_DIFFERS,                                                                             \
      "Error: \xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD6\xD0\xB5\xC4\xD2\xB3\xC3\xE6\xD3\xEB\xB4"         \
      "\xC5\xC5\xCC\xC9\xCF\xB5\xC4\xCE\xC4\xBC\xFE\xB2\xBB\xCD\xAC\xA3\xA8\xC1\xED\xD2\xBB"        \
      "\xB8\xF6\xD2\xB3\xC3\xE6\xD5\xBC\xD3\xC3\xC1\xCB\xCB\xFC\xB5\xC4\xC3\xFB\xD7\xD6\xA3"        \
      "\xA9\xA3\xBA",                                                                               \
      "Error: 帮助文件中的页面与磁盘上的文件不同（另一个页面占用了它的" \
      "名字）：")                                                                                   \
    X(TXT_HELPBOOK_DAMAGED,                                                                         \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5\xA3\xAC\xCE\xDE\xB7\xA8\xCF\xD4"    \
      "\xCA\xBE\xA1\xA3",                                                                           \
      "帮助文件已损坏，无法显示。")                                                                 \
    X(TXT_HELPBOOK_LOST_CHUNKS,                                                                     \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xB5\xC4\xC4\xBF\xC2\xBC\xD2\xD1\xCB\xF0\xBB\xB5\xA3\xAC"    \
      "\xC6\xE4\xD6\xD0\xD2\xBB\xB2\xBF\xB7\xD6\xD2\xB3\xC3\xE6\xD2\xD1\xB6\xAA\xCA\xA7\xA1\xA3",   \
      "帮助文件的目录已损坏，其中一部分页面已丢失。")                                               \
    X(TXT_HELPBOOK_PAGES_MISSING,                                                                   \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xC8\xB1\xC9\xD9\xC4\xBF\xC2\xBC\xBB\xF2\xCB\xF7\xD2\xFD"    \
      "\xC1\xD0\xB3\xF6\xB5\xC4 %zu \xB8\xF6\xD2\xB3\xC3\xE6\xA3\xAC\xC0\xFD\xC8\xE7 %s\xA1\xA3",   \
      "帮助文件缺少目录或索引列出的 %zu 个页面，例如 %s。")                                         \
    X(TXT_HELPBOOK_SITEMAP_DAMAGED,                                                                 \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xB5\xC4\xC4\xBF\xC2\xBC\xBB\xF2\xCB\xF7\xD2\xFD\xD2\xD1"    \
      "\xCB\xF0\xBB\xB5\xA3\xAC\xCF\xD4\xCA\xBE\xB5\xC4\xBF\xC9\xC4\xDC\xB2\xBB\xCD\xEA\xD5\xFB"    \
      "\xA3\xBA%s",                                                                                 \
      "帮助文件的目录或索引已损坏，显示的可能不完整：%s")                                           \
    X(TXT_HELPBOOK_PAGES_SUSPECT,                                                                   \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD6\xD0\xD3\xD0 %zu "                                       \
      "\xB8\xF6\xD2\xB3\xC3\xE6\xB5\xC4\xCE\xBB\xD6\xC3\xD2\xD1\xCB\xF0\xBB\xB5\xA3\xAC\xCB\xFC"    \
      "\xC3\xC7\xBF\xC9\xC4\xDC\xB2\xBB\xCD\xEA\xD5\xFB\xBB\xF2\xCF\xD4\xCA\xBE\xB1\xF0\xB5\xC4"    \
      "\xC4\xDA\xC8\xDD\xA1\xA3",                                                                   \
      "帮助文件中有 %zu 个页面的位置已损坏，它们可能不完整或显示别的内容。")

QUILLMATE_BOOK_TEXTS(QUILLMATE_TEXT_CONSTANT)

inline constexpr CTextTwin BOOK_TEXTS[] = {QUILLMATE_BOOK_TEXTS(QUILLMATE_TEXT_ROW)};
