#pragma once

#include "platform/TextTwin.h"

// Texts of the project document and its commands for the user, the Log pane
// and the files it writes.
#define QUILLMATE_PROJECT_TEXTS(X)                                                                 \
    X(MSG_CREATE_PROJECT_FAILED,                                                                   \
      "\xB4\xB4\xBD\xA8\xB9\xA4\xB3\xCC\xCA\xA7\xB0\xDC\xA3\xAC\xC4\xBF\xB1\xEA\xC4\xBF\xC2"       \
      "\xBC\xBF\xC9\xC4\xDC\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA\xA1\xA3",                              \
      "创建工程失败，目标目录可能已经存在。")                                                      \
    /* + the system's error text. The next two: why the folder was not even tried, */              \
    /* after MSG_CREATE_PROJECT_REFUSED and before MSG_FULL_STOP. */                               \
    X(MSG_CREATE_PROJECT_REFUSED, "\xB4\xB4\xBD\xA8\xB9\xA4\xB3\xCC\xCA\xA7\xB0\xDC\xA3\xBA",      \
      "创建工程失败：")                                                                            \
    X(MSG_FULL_STOP, "\xA1\xA3", "。")                                                             \
    X(MSG_SYSTEM_REASON, "\xCF\xB5\xCD\xB3\xD4\xAD\xD2\xF2\xA3\xBA", "系统原因：")                 \
    X(MSG_NAME_NOT_A_FOLDER,                                                                       \
      "\xC3\xFB\xB3\xC6\xB2\xBB\xC4\xDC\xD3\xC3\xD7\xF7\xCE\xC4\xBC\xFE\xBC\xD0\xC3\xFB",          \
      "名称不能用作文件夹名")                                                                      \
    X(MSG_NO_LOCATION, "\xC3\xBB\xD3\xD0\xD6\xB8\xB6\xA8\xCE\xBB\xD6\xC3", "没有指定位置")         \
    /* A local options file that could not be read, a Log line: */                                 \
    /* MSG_LOCAL_OPT_UNREADABLE + path + "：" + cause (one of the next two), */                   \
    /* then MSG_LOCAL_OPT_ROOT + root or, without a root, MSG_LOCAL_OPT_NO_ROOT. */                \
    X(MSG_LOCAL_OPT_UNREADABLE,                                                                    \
      "Warning: \xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1\xB1\xBE\xB5\xD8\xD1\xA1\xCF\xEE\xCE\xC4"          \
      "\xBC\xFE ",                                                                                 \
      "Warning: 无法读取本地选项文件 ")                                                            \
    X(MSG_LOCAL_OPT_ROOT, "\xA1\xA3\xD4\xB4\xCE\xC4\xBC\xFE\xB8\xF9\xC4\xBF\xC2\xBC\xA3\xBA",      \
      "。源文件根目录：")                                                                          \
    X(MSG_LOCAL_OPT_NO_ROOT,                                                                       \
      "\xA1\xA3\xC3\xBB\xD3\xD0\xC9\xE8\xD6\xC3\xD4\xB4\xCE\xC4\xBC\xFE\xB8\xF9\xC4\xBF\xC2"       \
      "\xBC\xA3\xAC\xCF\xE0\xB6\xD4\xC2\xB7\xBE\xB6\xB5\xC4\xD4\xB4\xCE\xC4\xBC\xFE\xBD\xAB"       \
      "\xCE\xDE\xB7\xA8\xB5\xBC\xC8\xEB\xA3\xBB\xB1\xA3\xB4\xE6\xB9\xA4\xB3\xCC\xCA\xB1\xB2"       \
      "\xBB\xBB\xE1\xB8\xC4\xD0\xB4\xD5\xE2\xB8\xF6\xCE\xC4\xBC\xFE\xA1\xA3",                      \
      "。没有设置源文件根目录，相对路径的源文件将无法导入；"             \
      "保存工程时不会改写这个文件。")                                                              \
    X(MSG_CAUSE_MISSING, "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA", "文件不存在")                 \
    X(MSG_CAUSE_NOT_LOCAL_OPT,                                                                     \
      "\xCE\xC4\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5\xBB\xF2\xB2\xBB\xCA\xC7\xB1\xBE\xB5\xD8\xD1"       \
      "\xA1\xCF\xEE\xCE\xC4\xBC\xFE",                                                              \
      "文件已损坏或不是本地选项文件")                                                              \
    /* Opening or saving a project: + path + "：" + cause. */                                     \
    X(MSG_OPEN_FAILED, "\xCE\xDE\xB7\xA8\xB4\xF2\xBF\xAA\xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE ",        \
      "无法打开工程文件 ")                                                                         \
    X(MSG_SAVE_FAILED, "\xCE\xDE\xB7\xA8\xB1\xA3\xB4\xE6\xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE ",        \
      "无法保存工程文件 ")                                                                         \
    X(MSG_COLON, "\xA3\xBA", "：")                                                                 \
    X(MSG_CAUSE_UNREADABLE,                                                                        \
      "\xCE\xC4\xBC\xFE\xB2\xBB\xB4\xE6\xD4\xDA\xBB\xF2\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1",          \
      "文件不存在或无法读取")                                                                      \
    X(MSG_CAUSE_END_OF_FILE, "\xCE\xC4\xBC\xFE\xD2\xE2\xCD\xE2\xBD\xE1\xCA\xF8", "文件意外结束")   \
    X(MSG_CAUSE_BAD_INDEX,                                                                         \
      "\xB2\xBB\xCA\xC7 Quillmate \xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE\xA3\xAC\xBB\xF2\xCE\xC4"        \
      "\xBC\xFE\xD2\xD1\xCB\xF0\xBB\xB5",                                                          \
      "不是 Quillmate 工程文件，或文件已损坏")                                                     \
    X(MSG_CAUSE_BAD_SCHEMA,                                                                        \
      "\xB9\xA4\xB3\xCC\xCE\xC4\xBC\xFE\xB5\xC4\xB0\xE6\xB1\xBE\xB2\xBB\xCA\xDC\xD6\xA7\xB3"       \
      "\xD6",                                                                                      \
      "工程文件的版本不受支持")                                                                    \
    /* MSG_CAUSE_TOO_DEEP + MAX_CHAPTER_DEPTH + MSG_CAUSE_TOO_DEEP_END */                          \
    X(MSG_CAUSE_TOO_DEEP, "\xD5\xC2\xBD\xDA\xC7\xB6\xCC\xD7\xB3\xAC\xB9\xFD ", "章节嵌套超过 ")    \
    X(MSG_CAUSE_TOO_DEEP_END,                                                                      \
      " \xB2\xE3\xA3\xAC\xCE\xC4\xBC\xFE\xBF\xC9\xC4\xDC\xD2\xD1\xCB\xF0\xBB\xB5",                 \
      " 层，文件可能已损坏")                                                                       \
    /* A Log line of the help-files command: + path. */                                            \
    X(MSG_CANNOT_WRITE_FILE, "Error: \xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB\xCE\xC4\xBC\xFE ",           \
      "Error: 无法写入文件 ")                                                                      \
    /* + path: another writer held the project's lock for the whole wait. */                       \
    X(MSG_PROJECT_IN_USE,                                                                          \
      "\xB9\xA4\xB3\xCC\xD5\xFD\xB1\xBB\xC1\xED\xD2\xBB\xB8\xF6\xB3\xCC\xD0\xF2\xD0\xDE\xB8"       \
      "\xC4\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD4\xD9\xCA\xD4\xA3\xBA",                              \
      "工程正被另一个程序修改，请稍后再试：")                                                      \
    /* The node title checks, shown with the caption MSG_CAPTION_ERROR. */                         \
    X(MSG_EMPTY_TITLE,                                                                             \
      "\xBD\xE1\xB5\xE3\xC3\xFB\xB2\xBB\xC4\xDC\xCE\xAA\xBF\xD5\xA3\xAC\xC7\xEB\xCA\xE4\xC8"       \
      "\xEB\xC3\xFB\xD7\xD6\xA1\xA3",                                                              \
      "结点名不能为空，请输入名字。")                                                              \
    X(MSG_DUPLICATE_TITLE,                                                                         \
      "\xBD\xE1\xB5\xE3\xC3\xFB\xD6\xD8\xB8\xB4\xA3\xAC\xC7\xEB\xD6\xD8\xD0\xC2\xB1\xE0\xBC"       \
      "\xAD\xC3\xFB\xD7\xD6\xA1\xA3",                                                              \
      "结点名重复，请重新编辑名字。")                                                              \
    X(MSG_CAPTION_ERROR, "\xB4\xED\xCE\xF3", "错误")                                               \
    /* MSG_INSERT_TOO_DEEP + MAX_CHAPTER_DEPTH + MSG_INSERT_TOO_DEEP_END */                        \
    X(MSG_INSERT_TOO_DEEP,                                                                         \
      "\xCE\xDE\xB7\xA8\xB2\xE5\xC8\xEB\xA3\xBA\xD5\xC2\xBD\xDA\xD7\xEE\xB6\xE0\xC7\xB6\xCC"       \
      "\xD7 ",                                                                                     \
      "无法插入：章节最多嵌套 ")                                                                   \
    X(MSG_INSERT_TOO_DEEP_END, " \xB2\xE3", " 层")                                                 \
    /* MSG_RENAME_FOLDER_EXISTS + path + MSG_RENAME_FOLDER_HINT */                                 \
    X(MSG_RENAME_FOLDER_EXISTS,                                                                    \
      "\xCE\xDE\xB7\xA8\xB8\xC4\xC3\xFB\xA3\xBA\xD5\xC2\xBD\xDA\xB5\xC4\xD2\xB3\xC3\xE6\xD2"       \
      "\xAA\xD2\xC6\xB5\xBD\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xD2\xD1\xBE\xAD\xB4\xE6\xD4\xDA"       \
      "\xA3\xBA",                                                                                  \
      "无法改名：章节的页面要移到的文件夹已经存在：")                                              \
    X(MSG_RENAME_FOLDER_HINT,                                                                      \
      "\xA1\xA3\xC7\xEB\xBB\xBB\xD2\xBB\xB8\xF6\xB1\xEA\xCC\xE2\xA3\xAC\xBB\xF2\xCF\xC8\xD2"       \
      "\xC6\xD7\xDF\xC4\xC7\xB8\xF6\xCE\xC4\xBC\xFE\xBC\xD0\xA1\xA3",                              \
      "。请换一个标题，或先移走那个文件夹。")                                                      \
    /* + path + MSG_COLON + the system's reason */                                                 \
    X(MSG_RENAME_MOVE_FAILED,                                                                      \
      "\xCE\xDE\xB7\xA8\xD2\xC6\xB6\xAF\xD5\xC2\xBD\xDA\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0 ",         \
      "无法移动章节的文件夹 ")                                                                     \
    /* A Log line: + old folder + " -> " + new folder */                                           \
    X(MSG_CHAPTER_FOLDER_MOVED,                                                                    \
      "\xD5\xC2\xBD\xDA\xB5\xC4\xD2\xB3\xC3\xE6\xCB\xE6\xD5\xC2\xBD\xDA\xD2\xC6\xB5\xBD\xD0"       \
      "\xC2\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xA3\xBA",                                              \
      "章节的页面随章节移到新的文件夹：")                                                          \
    /* A Log line before the folders of an unsaved rename go back (each then */                    \
    /* gets its MSG_CHAPTER_FOLDER_MOVED line). */                                                 \
    X(MSG_CHAPTER_MOVES_UNDONE,                                                                    \
      "\xD5\xC2\xBD\xDA\xB8\xC4\xC3\xFB\xCE\xB4\xB1\xA3\xB4\xE6\xA3\xAC\xD2\xB3\xC3\xE6\xB5"       \
      "\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xD2\xC6\xBB\xD8\xD4\xAD\xB4\xA6\xA1\xA3",                      \
      "章节改名未保存，页面的文件夹移回原处。")                                                    \
    /* + the reason */                                                                             \
    X(MSG_CHAPTER_MOVES_STUCK,                                                                     \
      "\xCE\xDE\xB7\xA8\xB0\xD1\xD2\xB3\xC3\xE6\xB5\xC4\xCE\xC4\xBC\xFE\xBC\xD0\xD2\xC6\xBB"       \
      "\xD8\xD4\xAD\xB4\xA6\xA3\xBA",                                                              \
      "无法把页面的文件夹移回原处：")                                                              \
    X(IMPORT_CANCELLED,                                                                            \
      "\r\n\xBD\xE2\xCE\xF6\xD2\xD1\xC8\xA1\xCF\xFB\xA3\xAC\xC3\xBB\xD3\xD0\xC9\xBE\xB3\xFD"       \
      "\xC8\xCE\xBA\xCE\xC0\xE0\xBB\xF2\xBA\xAF\xCA\xFD\xA1\xA3\r\n",                              \
      "\r\n解析已取消，没有删除任何类或函数。\r\n")                                                \
    X(GENERATION_CANCELLED, "\r\n\xC9\xFA\xB3\xC9\xD2\xD1\xC8\xA1\xCF\xFB\xA1\xA3\r\n",            \
      "\r\n生成已取消。\r\n")                                                                      \
    X(SELECT_NODE_PROMPT, "\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xBB\xB8\xF6\xBD\xE1\xB5\xE3\xA1\xA3",      \
      "请选择一个结点。")                                                                          \
    /* The font a new project's help window uses. */                                               \
    X(TXT_DEFAULT_FONT, "\xCB\xCE\xCC\xE5", "宋体")

// Makes the constants that the code uses by name, such as MSG_COLON. When a text changes, its
// escaped bytes and its readable form must change together. A hex escape takes in every hex digit
// that follows it, so where plain text beginning with 0-9 or a-f comes next, the literal has to be
// split there.
QUILLMATE_PROJECT_TEXTS(QUILLMATE_TEXT_CONSTANT)

// The texts above with their twins, for the test that the two agree.
inline constexpr CTextTwin PROJECT_TEXTS[] = {QUILLMATE_PROJECT_TEXTS(QUILLMATE_TEXT_ROW)};
