#pragma once

#include "platform/TextTwin.h"

// Texts of the help files: the help project file, the help compiler's lines
// for the Log pane and the help-book reader's reasons.
#define QUILLMATE_HELPFILES_TEXTS(X)                                                                                              \
    /* The language name in the help project file. */                                                                             \
    X(TXT_HHP_LANGUAGE, "\xD6\xD0\xCE\xC4(\xD6\xD0\xB9\xFA)", "中文(中国)")                                                       \
    /* The help compiler, each line followed by what the comment names. */                                                        \
    /* + the book */                                                                                                              \
    X(MSG_COMPILING, "\xD5\xFD\xD4\xDA\xB1\xE0\xD2\xEB\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE ",                                         \
      "正在编译帮助文件 ")                                                                                                        \
    X(MSG_NO_COMPILER,                                                                                                            \
      "Error: \xD5\xD2\xB2\xBB\xB5\xBD\xB0\xEF\xD6\xFA\xB1\xE0\xD2\xEB\xC6\xF7 chmcmd\xA3"                                        \
      "\xAC\xC7\xEB\xB0\xB2\xD7\xB0 Debian \xC8\xED\xBC\xFE\xB0\xFC fp-utils\xA3\xA8"                                             \
      "apt-get install fp-utils\xA3\xA9\xA1\xA3",                                                                                 \
      "Error: 找不到帮助编译器 chmcmd，请安装 Debian 软件包 "                                                      \
      "fp-utils（apt-get install fp-utils）。")                                                                                   \
    /* + program + ": " + reason */                                                                                               \
    X(MSG_CANNOT_START,                                                                                                           \
      "Error: \xCE\xDE\xB7\xA8\xC6\xF4\xB6\xAF\xB0\xEF\xD6\xFA\xB1\xE0\xD2\xEB\xC6\xF7 ",                                         \
      "Error: 无法启动帮助编译器 ")                                                                                               \
    /* + code */                                                                                                                  \
    X(MSG_COMPILER_EXIT,                                                                                                          \
      "Error: \xB0\xEF\xD6\xFA\xB1\xE0\xD2\xEB\xC6\xF7\xD2\xEC\xB3\xA3\xBD\xE1\xCA\xF8\xA3"                                       \
      "\xAC\xCD\xCB\xB3\xF6\xC2\xEB ",                                                                                            \
      "Error: 帮助编译器异常结束，退出码 ")                                                                                       \
    /* + the book */                                                                                                              \
    X(MSG_NO_BOOK,                                                                                                                \
      "Error: \xB0\xEF\xD6\xFA\xB1\xE0\xD2\xEB\xC6\xF7\xC3\xBB\xD3\xD0\xB2\xFA\xC9\xFA\xB0"                                       \
      "\xEF\xD6\xFA\xCE\xC4\xBC\xFE ",                                                                                            \
      "Error: 帮助编译器没有产生帮助文件 ")                                                                                       \
    /* + folder */                                                                                                                \
    X(MSG_CANNOT_STAGE,                                                                                                           \
      "Error: \xCE\xDE\xB7\xA8\xD7\xBC\xB1\xB8\xB1\xE0\xD2\xEB\xD3\xC3\xB5\xC4\xC1\xD9\xCA"                                       \
      "\xB1\xCE\xC4\xBC\xFE\xBC\xD0 ",                                                                                            \
      "Error: 无法准备编译用的临时文件夹 ")                                                                                       \
    /* + file */                                                                                                                  \
    X(MSG_CANNOT_READ_HHP,                                                                                                        \
      "Error: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB0\xEF\xD6\xFA\xB9\xA4\xB3\xCC\xCE\xC4\xBC"                                       \
      "\xFE ",                                                                                                                    \
      "Error: 无法读取帮助工程文件 ")                                                                                             \
    /* + the book */                                                                                                              \
    X(MSG_CANNOT_OPEN_BOOK,                                                                                                       \
      "Error: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE ",                                                 \
      "Error: 无法读取帮助文件 ")                                                                                                 \
    /* + file (a Log line) */                                                                                                     \
    X(MSG_NAME_LEFT_OUT,                                                                                                          \
      "Warning: "                                                                                                                 \
      "\xCE\xC4\xBC\xFE\xC3\xFB\xBA\xAC\xD3\xD0\xB7\xB4\xD0\xB1\xB8\xDC\xBB\xF2\xBB\xBB\xD0"                                      \
      "\xD0\xB7\xFB\xA3\xAC\xCE\xB4\xCA\xD5\xC8\xEB\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xA3\xBA",                                     \
      "Warning: 文件名含有反斜杠或换行符，未收入帮助文件：")                                                                      \
    /* + page */                                                                                                                  \
    X(MSG_PAGE_MISSING,                                                                                                           \
      "Error: \xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD6\xD0\xC8\xB1\xC9\xD9\xD2\xB3\xC3\xE6 ",                                         \
      "Error: 帮助文件中缺少页面 ")                                                                                               \
    X(MSG_TOPIC_MISSING,                                                                                                          \
      "Error: \xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD6\xD0\xC8\xB1\xC9\xD9\xC4\xAC\xC8\xCF\xD6"                                       \
      "\xF7\xCC\xE2\xA3\xAC\xC7\xEB\xD4\xDA DocFiles \xCE\xC4\xBC\xFE\xBC\xD0\xD6\xD0\xB7"                                        \
      "\xC5\xD2\xBB\xB8\xF6\xCA\xD6\xD0\xB4\xB5\xC4\xD2\xB3\xC3\xE6 ",                                                            \
      "Error: 帮助文件中缺少默认主题，请在 DocFiles "                                                               \
      "文件夹中放一个手写的页面 ")                                                                                                \
    /* MSG_COMPILED + the book + MSG_COMMA + n + MSG_PAGES_INSIDE */                                                              \
    X(MSG_COMPILED, "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD2\xD1\xB1\xE0\xD2\xEB\xA3\xBA",                                           \
      "帮助文件已编译：")                                                                                                         \
    X(MSG_PAGES_INSIDE, " \xB8\xF6\xD2\xB3\xC3\xE6\xC8\xAB\xB2\xBF\xD4\xDA\xC4\xDA\xA1\xA3",                                      \
      " 个页面全部在内。")                                                                                                        \
    /* MSG_FAILED + n + MSG_FAILED_PAGES + m + MSG_FAILED_END */                                                                  \
    X(MSG_FAILED,                                                                                                                 \
      "Error: \xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xB1\xE0\xD2\xEB\xCA\xA7\xB0\xDC\xA3\xBA\xB1"                                       \
      "\xE0\xD2\xEB\xC6\xF7\xB1\xA8\xB8\xE6\xB5\xC4\xB4\xED\xCE\xF3 ",                                                            \
      "Error: 帮助文件编译失败：编译器报告的错误 ")                                                                               \
    X(MSG_FAILED_PAGES,                                                                                                           \
      " \xB8\xF6\xA3\xAC\xB2\xBB\xD4\xDA\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD6\xD0\xB5\xC4"                                         \
      "\xD2\xB3\xC3\xE6 ",                                                                                                        \
      " 个，不在帮助文件中的页面 ")                                                                                               \
    X(MSG_FAILED_END, " \xB8\xF6\xA1\xA3", " 个。")                                                                               \
    X(MSG_BOOK_DAMAGED,                                                                                                           \
      "Error: "                                                                                                                   \
      "\xB1\xE0\xD2\xEB\xB3\xF6\xB5\xC4\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5"                                  \
      "\xA3\xAC\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xBA",                                                                         \
      "Error: 编译出的帮助文件已损坏，无法读取：")                                                                                \
    X(MSG_PAGE_OUTSIDE,                                                                                                           \
      "Error: \xD2\xB3\xC3\xE6\xB2\xBB\xD4\xDA DocFiles "                                                                         \
      "\xCE\xC4\xBC\xFE\xBC\xD0\xD6\xD0\xA3\xAC\xB2\xBB\xC4\xDC\xB1\xE0\xC8\xEB\xB0\xEF\xD6\xFA"                                  \
      "\xCE\xC4\xBC\xFE\xA3\xBA",                                                                                                 \
      "Error: 页面不在 DocFiles 文件夹中，不能编入帮助文件：")                                                                    \
    X(MSG_BOOK_LINK,                                                                                                              \
      "Error: "                                                                                                                   \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xB5\xC4\xCE\xBB\xD6\xC3\xC9\xCF\xCA\xC7\xD2\xBB\xB8\xF6"                                  \
      "\xB7\xFB\xBA\xC5\xC1\xB4\xBD\xD3\xA3\xAC\xC3\xBB\xD3\xD0\xB8\xB2\xB8\xC7\xCB\xFC\xA3\xBA",                                 \
      "Error: 帮助文件的位置上是一个符号链接，没有覆盖它：")                                                                      \
    X(MSG_CANCELLED,                                                                                                              \
      "Error: "                                                                                                                   \
      "\xB1\xE0\xD2\xEB\xD2\xD1\xC8\xA1\xCF\xFB\xA3\xAC\xD4\xAD\xC0\xB4\xB5\xC4\xB0\xEF\xD6\xFA"                                  \
      "\xCE\xC4\xBC\xFE\xB1\xA3\xB3\xD6\xB2\xBB\xB1\xE4\xA1\xA3",                                                                 \
      "Error: 编译已取消，原来的帮助文件保持不变。")                                                                              \
    X(MSG_UP_TO_DATE,                                                                                                             \
      "\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xD2\xD1\xCA\xC7\xD7\xEE\xD0\xC2\xA3\xAC\xCE\xDE\xD0\xE8"                                  \
      "\xD6\xD8\xD0\xC2\xB1\xE0\xD2\xEB\xA3\xBA",                                                                                 \
      "帮助文件已是最新，无需重新编译：")                                                                                         \
    X(MSG_CANNOT_REWRITE,                                                                                                         \
      "Error: "                                                                                                                   \
      "\xCE\xDE\xB7\xA8\xB8\xC4\xD0\xB4\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xB5\xC4\xC4\xBF\xC2\xBC"                                  \
      "\xA3\xBA",                                                                                                                 \
      "Error: 无法改写帮助文件的目录：")                                                                                          \
    /* + the book and the reason. */                                                                                              \
    X(MSG_CANNOT_WRITE_BOOK,                                                                                                      \
      "Error: "                                                                                                                   \
      "\xCE\xDE\xB7\xA8\xD0\xB4\xB3\xF6\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\xA3\xBA",                                                 \
      "Error: 无法写出帮助文件：")                                                                                                \
    X(MSG_COMMA, "\xA3\xAC", "，")                                                                                                \
    /* A Log line: + the page. */                                                                                                 \
    X(MSG_STARTER_PAGE_WRITTEN,                                                                                                   \
      "\xD2\xD1\xD0\xB4\xC8\xEB\xB1\xBE\xCA\xE9\xB5\xC4\xCA\xD7\xD2\xB3 ", "已写入本书的首页 ")                                   \
    /* The starter home page: what to write there. */                                                                             \
    X(TXT_STARTER_PAGE_HINT,                                                                                                      \
      "\xD5\xE2\xCA\xC7\xB1\xBE\xCA\xE9\xB5\xC4\xCA\xD7\xD2\xB3\xA1\xA3\xC7\xEB\xD4\xDA\xD5\xE2"                                  \
      "\xC0\xEF\xD0\xB4\xCF\xC2\xB1\xBE\xCA\xE9\xBD\xB2\xCA\xB2\xC3\xB4\xA1\xA2\xB6\xC1\xD5\xDF"                                  \
      "\xB4\xD3\xC4\xC4\xC0\xEF\xB6\xC1\xC6\xF0\xA3\xBB\xD5\xE2\xB8\xF6\xD2\xB3\xC3\xE6\xD3\xC9"                                  \
      "\xC4\xE3\xB1\xE0\xD0\xB4\xA3\xACQuillmate "                                                                                \
      "\xB2\xBB\xBB\xE1\xB8\xC4\xD0\xB4\xCB\xFC\xA1\xA3",                                                                         \
      "这是本书的首页。请在这里写下本书讲什么、读者从哪里读起；这个页面由你编写，Quillmate " \
      "不会改写它。")                                                                                                             \
    X(TXT_STARTER_PAGE_CHAPTERS, "\xD5\xC2\xBD\xDA", "章节")

// Both macros handed to the list must accept the same three arguments: name, bytes, readable text.
// Inside the list, a comment has to be a block comment, because a line comment would run on
// through the backslash and swallow the following entries. A hex escape also takes in as many hex
// digits as follow it, so a literal must be split before a letter from a to f or a digit: in
// MSG_NO_COMPILER the piece ending in \xA8 closes before "apt-get", since the "a" would otherwise
// become part of the escape.
QUILLMATE_HELPFILES_TEXTS(QUILLMATE_TEXT_CONSTANT)

// The texts above with their twins, for the test that the two agree.
inline constexpr CTextTwin HELPFILES_TEXTS[] = {QUILLMATE_HELPFILES_TEXTS(QUILLMATE_TEXT_ROW)};
