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
      "帮助文件已损坏，无法显示。")

QUILLMATE_BOOK_TEXTS(QUILLMATE_TEXT_CONSTANT)

inline constexpr CTextTwin BOOK_TEXTS[] = {QUILLMATE_BOOK_TEXTS(QUILLMATE_TEXT_ROW)};
