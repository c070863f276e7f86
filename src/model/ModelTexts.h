/*
 * Keeps the model's user-visible texts in one list macro, which is expanded twice: once to define
 * the constants and once to fill a table for checking. Each X entry gives a constant's name and
 * then the same text in two spellings, first with escaped bytes, then in readable characters. Both
 * spellings must change together, with the same %s placeholders in the same order, since callers
 * supply the arguments by position. Entries that end in a colon or begin with a space are pieces
 * to be joined with a path or a reason, so their edge characters matter.
 */
#pragma once

#include "platform/TextTwin.h"

// Texts of the model for the Log pane, the page-generation pane and the user.
#define QUILLMATE_MODEL_TEXTS(X)                                                                   \
    /* The source import: a Log line with the path (this system's form) */                         \
    /* and the reason. */                                                                          \
    X(MSG_SOURCE_UNREADABLE,                                                                       \
      "Error: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xD4\xB4\xCE\xC4\xBC\xFE %s\xA3\xBA%s",              \
      "Error: 无法读取源文件 %s：%s")                                                              \
    /* Its reasons. */                                                                             \
    X(MSG_SOURCE_MISSING, "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA", "文件不存在")                \
    X(MSG_SOURCE_FOLDER,                                                                           \
      "\xD5\xE2\xCA\xC7\xD2\xBB\xB8\xF6\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xAC\xB2\xBB\xCA\xC7\xCE"       \
      "\xC4\xBC\xFE",                                                                              \
      "这是一个文件夹，不是文件")                                                                  \
    X(MSG_SOURCE_NOT_REGULAR,                                                                      \
      "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE\xA3\xA8\xB9\xDC\xB5\xC0\xBB\xF2\xC9"       \
      "\xE8\xB1\xB8\xA3\xA9\xA3\xAC\xC3\xBB\xD3\xD0\xB4\xF2\xBF\xAA",                              \
      "不是普通文件（管道或设备），没有打开")                                                      \
    /* Followed by the system's reason. */                                                         \
    X(MSG_SOURCE_READ_FAILED, "\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA3\xBA", "无法读取：")            \
    X(MSG_SOURCE_NO_ROOT,                                                                          \
      "\xD4\xB4\xCE\xC4\xBC\xFE\xB8\xF9\xC4\xBF\xC2\xBC\xC3\xBB\xD3\xD0\xC9\xE8\xD6\xC3\xBB"       \
      "\xF2\xB2\xBB\xCA\xC7\xCD\xEA\xD5\xFB\xC2\xB7\xBE\xB6\xA3\xAC\xCE\xDE\xB7\xA8\xB6\xA8"       \
      "\xCE\xBB\xD5\xE2\xB8\xF6\xCF\xE0\xB6\xD4\xC2\xB7\xBE\xB6",                                  \
      "源文件根目录没有设置或不是完整路径，无法定位这个相对路径")                                  \
    /* After an import that could not read every file, followed by one line */                     \
    /* per file: path + MSG_IMPORT_COLON + reason. */                                              \
    X(MSG_IMPORT_FAILURES,                                                                         \
      "\xCF\xC2\xC1\xD0\xD4\xB4\xCE\xC4\xBC\xFE\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xA1\xA3\xB1"       \
      "\xBE\xB4\xCE\xB5\xBC\xC8\xEB\xB1\xA3\xC1\xF4\xC1\xCB\xD5\xE2\xD0\xA9\xD5\xC2\xBD\xDA"       \
      "\xB5\xC4\xC8\xAB\xB2\xBF\xC0\xE0\xBA\xCD\xBA\xAF\xCA\xFD\xA3\xAC\xC3\xBB\xD3\xD0\xC9"       \
      "\xBE\xB3\xFD\xC8\xCE\xBA\xCE\xBD\xE1\xB5\xE3\xA3\xBA",                                      \
      "下列源文件无法读取。本次导入保留了这些章节的全部类和函数，"    \
      "没有删除任何结点：")                                                                        \
    X(MSG_IMPORT_COLON, "\xA3\xBA", "：")                                                          \
    /* Two headers define one class: the class's name, then the two files. */                      \
    X(MSG_CLASS_IN_TWO_HEADERS,                                                                    \
      "Warning: \xC1\xBD\xB8\xF6\xCD\xB7\xCE\xC4\xBC\xFE\xD6\xD0\xB6\xA8\xD2\xE5\xC1\xCB"          \
      "\xCF\xE0\xCD\xAC\xB5\xC4\xC0\xE0 %s\xA3\xAC\xC1\xBD\xB4\xA6\xB6\xA8\xD2\xE5\xB5\xC4"        \
      "\xB3\xC9\xD4\xB1\xBA\xAF\xCA\xFD\xBD\xAB\xBB\xE1\xB1\xBB\xBA\xCF\xB2\xA2\xB5\xBD\xD2"       \
      "\xBB\xC6\xF0\r\n\t> %s\r\n\t> %s",                                                          \
      "Warning: 两个头文件中定义了相同的类 %s，"                                     \
      "两处定义的成员函数将会被合并到一起\r\n\t> %s\r\n\t> %s")                                    \
    /* A renamed page or folder: the old name, then the new one. */                                \
    X(MSG_PAGE_RENAMED,                                                                            \
      "\xA1\xB0%s\xA1\xB1\xB5\xC4\xD2\xB3\xC3\xE6\xC3\xFB\xB8\xC4\xCE\xAA\xA1\xB0%s\xA1\xB1"       \
      "\xA1\xA3",                                                                                  \
      "“%s”的页面名改为“%s”。")                                                                    \
    X(MSG_FOLDER_RENAMED,                                                                          \
      "\xB1\xEA\xCC\xE2\xA1\xB0%s\xA1\xB1\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xC3\xFB\xB8\xC4"         \
      "\xCE\xAA\xA1\xB0%s\xA1\xB1\xA1\xA3",                                                        \
      "标题“%s”的文件夹名改为“%s”。")                                                              \
    /* Why the page writer did not write: after "path, ", before the system's reason. */           \
    X(TXT_CANNOT_MAKE_FOLDER, "\xCE\xDE\xB7\xA8\xB4\xB4\xBD\xA8\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xBA",  \
      "无法创建文件夹：")                                                                          \
    X(TXT_CANNOT_WRITE, "\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xCE\xC4\xBC\xFE\xA3\xBA",                \
      "无法写入文件：")                                                                            \
    X(TXT_NOT_A_FILE,                                                                              \
      "\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE\xA3\xAC\xCE\xDE\xB7\xA8\xD0\xB4\xC8"       \
      "\xEB\xA3\xBA",                                                                              \
      "不是普通文件，无法写入：")                                                                  \
    /* After "path, ". */                                                                          \
    X(TXT_LINK_REFUSED,                                                                            \
      "\xCA\xC7\xB7\xFB\xBA\xC5\xC1\xB4\xBD\xD3\xA3\xACQuillmate \xB2\xBB\xBB\xE1\xCD\xA8"         \
      "\xB9\xFD\xCB\xFC\xD0\xB4\xC8\xEB\xA1\xA3",                                                  \
      "是符号链接，Quillmate 不会通过它写入。")                                                    \
    /* path + " 是指向 " + target + " 的符号链接，文档写入其中。" */               \
    X(TXT_LINK_POINTS_TO, " \xCA\xC7\xD6\xB8\xCF\xF2 ", " 是指向 ")                                \
    X(TXT_LINK_POINTS_TO_END,                                                                      \
      " \xB5\xC4\xB7\xFB\xBA\xC5\xC1\xB4\xBD\xD3\xA3\xAC\xCE\xC4\xB5\xB5\xD0\xB4\xC8\xEB"          \
      "\xC6\xE4\xD6\xD0\xA1\xA3",                                                                  \
      " 的符号链接，文档写入其中。")                                                               \
    /* After the page record's path. */                                                            \
    X(TXT_RECORD_DAMAGED,                                                                          \
      "\xA3\xBA\xD2\xB3\xC3\xE6\xBC\xC7\xC2\xBC\xD2\xD1\xCB\xF0\xBB\xB5\xA3\xAC\xB1\xBE\xB4"       \
      "\xCE\xB0\xB4\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xC5\xD0\xB6\xCF\xCA\xC7\xB7\xF1\xBF\xC9"       \
      "\xD2\xD4\xB8\xC4\xD0\xB4\xD2\xB3\xC3\xE6\xA1\xA3",                                          \
      "：页面记录已损坏，本次按文件时间判断是否可以改写页面。")                                    \
    X(TXT_RECORD_MISSING,                                                                          \
      "\xA3\xBA\xC3\xBB\xD3\xD0\xD2\xB3\xC3\xE6\xBC\xC7\xC2\xBC\xA3\xAC\xB1\xBE\xB4\xCE\xB0"       \
      "\xB4\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xC5\xD0\xB6\xCF\xCA\xC7\xB7\xF1\xBF\xC9\xD2\xD4"       \
      "\xB8\xC4\xD0\xB4\xD2\xB3\xC3\xE6\xA1\xA3",                                                  \
      "：没有页面记录，本次按文件时间判断是否可以改写页面。")                                      \
    /* Why a generated page was not overwritten. */                                                \
    X(TXT_TRACK_EXISTED_BEFORE,                                                                    \
      "\xD4\xDA Quillmate \xCA\xD7\xB4\xCE\xB2\xFA\xC9\xFA\xB4\xCB\xCE\xC4\xBC\xFE\xD6\xAE"        \
      "\xC7\xB0\xBE\xCD\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA\xA1\xA3",                                  \
      "在 Quillmate 首次产生此文件之前就已经存在。")                                               \
    X(TXT_TRACK_USER_MODIFIED, "\xCE\xC4\xBC\xFE\xB1\xBB\xD3\xC3\xBB\xA7\xD0\xDE\xB8\xC4\xA1\xA3", \
      "文件被用户修改。")                                                                          \
    X(TXT_TRACK_CANNOT_OPEN, "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xA1\xA3",           \
      "无法打开文件。")                                                                            \
    X(TXT_TRACK_NO_TIME,                                                                           \
      "\xCE\xDE\xB7\xA8\xB5\xC3\xB5\xBD\xCE\xC4\xBC\xFE\xCA\xB1\xBC\xE4\xA1\xA3",                  \
      "无法得到文件时间。")                                                                        \
    X(TXT_TRACK_UNKNOWN, "\xCE\xB4\xD6\xAA\xB4\xED\xCE\xF3\xA1\xA3", "未知错误。")                 \
    /* The words for a Windows shell error code. */                                                \
    X(TXT_SHELL_FILE_NOT_FOUND,                                                                    \
      "\xCE\xC4\xBC\xFE\xCE\xB4\xD5\xD2\xB5\xBD ERROR_FILE_NOT_FOUND\xA1\xA3",                     \
      "文件未找到 ERROR_FILE_NOT_FOUND。")                                                         \
    X(TXT_SHELL_PATH_NOT_FOUND,                                                                    \
      "\xC2\xB7\xBE\xB6\xCE\xB4\xD5\xD2\xB5\xBD ERROR_PATH_NOT_FOUND\xA1\xA3",                     \
      "路径未找到 ERROR_PATH_NOT_FOUND。")                                                         \
    X(TXT_SHELL_ACCESS_DENIED,                                                                     \
      "\xCE\xC4\xBC\xFE\xBE\xDC\xBE\xF8\xB7\xC3\xCE\xCA SE_ERR_ACCESSDENIED\xA1\xA3",              \
      "文件拒绝访问 SE_ERR_ACCESSDENIED。")                                                        \
    X(TXT_SHELL_OUT_OF_MEMORY,                                                                     \
      "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA3\xAC\xCE\xDE\xB7\xA8\xCD\xEA\xB3\xC9\xB2\xD9\xD7"       \
      "\xF7 SE_ERR_OOM\xA1\xA3",                                                                   \
      "内存不足，无法完成操作 SE_ERR_OOM。")                                                       \
    X(TXT_SHELL_BAD_FORMAT,                                                                        \
      "exe\xCE\xC4\xBC\xFE\xB7\xC7\xB7\xA8\xA3\xAC\xBF\xC9\xC4\xDC\xB2\xBB\xCA\xC7Win32\xB8"       \
      "\xF1\xCA\xBD ERROR_BAD_FORMAT\xA1\xA3",                                                     \
      "exe文件非法，可能不是Win32格式 ERROR_BAD_FORMAT。")                                         \
    X(TXT_SHELL_SHARE, "\xB9\xB2\xCF\xED\xB3\xE5\xCD\xBB SE_ERR_SHARE\xA1\xA3",                    \
      "共享冲突 SE_ERR_SHARE。")                                                                   \
    X(TXT_SHELL_ASSOC_INCOMPLETE,                                                                  \
      "\xCE\xC4\xBC\xFE\xB9\xD8\xC1\xAA\xB4\xED\xCE\xF3 SE_ERR_ASSOCINCOMPLETE\xA1\xA3",           \
      "文件关联错误 SE_ERR_ASSOCINCOMPLETE。")                                                     \
    X(TXT_SHELL_DDE_TIMEOUT, "DDE\xB3\xAC\xCA\xB1 SE_ERR_DDETIMEOUT\xA1\xA3",                      \
      "DDE超时 SE_ERR_DDETIMEOUT。")                                                               \
    X(TXT_SHELL_DDE_FAIL, "DDE\xCA\xC2\xCE\xF1\xCA\xA7\xB0\xDC SE_ERR_DDEFAIL\xA1\xA3",            \
      "DDE事务失败 SE_ERR_DDEFAIL。")                                                              \
    X(TXT_SHELL_NO_ASSOC,                                                                          \
      "\xC3\xBB\xD3\xD0\xD3\xA6\xD3\xC3\xB3\xCC\xD0\xF2\xBA\xCD\xD5\xE2\xD6\xD6\xCE\xC4\xBC"       \
      "\xFE\xB9\xD8\xC1\xAA SE_ERR_NOASSOC\xA1\xA3",                                               \
      "没有应用程序和这种文件关联 SE_ERR_NOASSOC。")                                               \
    X(TXT_SHELL_DLL_NOT_FOUND,                                                                     \
      "\xB6\xAF\xCC\xAC\xC1\xB4\xBD\xD3\xBF\xE2\xC3\xBB\xD5\xD2\xB5\xBD SE_ERR_DLLNOTFOUND"        \
      "\xA1\xA3",                                                                                  \
      "动态链接库没找到 SE_ERR_DLLNOTFOUND。")                                                     \
    X(TXT_SHELL_UNKNOWN, "\xCE\xB4\xD6\xAA\xB5\xC4\xB4\xED\xCE\xF3\xB4\xFA\xC2\xEB\xA1\xA3",       \
      "未知的错误代码。")

// No semicolon follows this expansion and no commas stand between entries in the array below, so
// the macros passed in must bring their own separators. A new entry in the list reaches both
// places by itself. Inside the list every line but the last needs its closing backslash, and notes
// must be block comments, since a line comment would swallow the entries after it. A hex escape
// takes in every hex digit that follows, so text that starts with 0-9 or a-f right after one needs
// a split literal.
QUILLMATE_MODEL_TEXTS(QUILLMATE_TEXT_CONSTANT)

// The texts above with their twins, for the test that the two agree.
inline constexpr CTextTwin MODEL_TEXTS[] = {QUILLMATE_MODEL_TEXTS(QUILLMATE_TEXT_ROW)};
