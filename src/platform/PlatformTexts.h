#pragma once

#include "platform/TextTwin.h"

// Texts of the platform layer for the user: the reasons a whole-file read
// gives up, composed by the callers after the file's name.
#define QUILLMATE_PLATFORM_TEXTS(X)                                                                \
    X(MSG_READ_CANNOT_OPEN,                                                                        \
      "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xBB\xF2\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1",          \
      "文件不存在或无法读取")                                                                      \
    X(MSG_READ_NOT_REGULAR, "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE", "不是普通文件")    \
    /* "文件超过 " + bound + " 的上限" */                                                   \
    X(MSG_READ_TOO_LARGE, "\xCE\xC4\xBC\xFE\xB3\xAC\xB9\xFD ", "文件超过 ")                        \
    X(MSG_READ_TOO_LARGE_END, " \xB5\xC4\xC9\xCF\xCF\xDE", " 的上限")                              \
    X(MSG_READ_FAILED, "\xB6\xC1\xC8\xA1\xCE\xC4\xBC\xFE\xCA\xB1\xB3\xF6\xB4\xED", "读取文件时出错")

QUILLMATE_PLATFORM_TEXTS(QUILLMATE_TEXT_CONSTANT)

// The texts above with their twins, for the test that the two agree.
inline constexpr CTextTwin PLATFORM_TEXTS[] = {QUILLMATE_PLATFORM_TEXTS(QUILLMATE_TEXT_ROW)};
