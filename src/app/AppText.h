#pragma once

// The user interface's own texts, in GB2312 like every text of the system;
// they reach the screen through FromGb (GbText.h).

// 文件(&F)
inline constexpr const char TXT_MENU_FILE[] = "\xCE\xC4\xBC\xFE(&F)";
// 编辑(&E)
inline constexpr const char TXT_MENU_EDIT[] = "\xB1\xE0\xBC\xAD(&E)";
// 查看(&V)
inline constexpr const char TXT_MENU_VIEW[] = "\xB2\xE9\xBF\xB4(&V)";
// 工程(&P)
inline constexpr const char TXT_MENU_PROJECT[] = "\xB9\xA4\xB3\xCC(&P)";
// 窗口(&W)
inline constexpr const char TXT_MENU_WINDOW[] = "\xB4\xB0\xBF\xDA(&W)";
// 帮助(&H)
inline constexpr const char TXT_MENU_HELP[] = "\xB0\xEF\xD6\xFA(&H)";
// 新建工程(&N)\tCtrl+N
inline constexpr const char TXT_CMD_FILE_NEW[] = "\xD0\xC2\xBD\xA8\xB9\xA4\xB3\xCC(&N)\x09"
                                                 "Ctrl+N";
// 打开工程(&O)...\tCtrl+O
inline constexpr const char TXT_CMD_FILE_OPEN[] = "\xB4\xF2\xBF\xAA\xB9\xA4\xB3\xCC(&O)...\x09"
                                                  "Ctrl+O";
// 关闭工程(&C)
inline constexpr const char TXT_CMD_FILE_CLOSE[] = "\xB9\xD8\xB1\xD5\xB9\xA4\xB3\xCC(&C)";
// 保存(&S)\tCtrl+S
inline constexpr const char TXT_CMD_FILE_SAVE[] = "\xB1\xA3\xB4\xE6(&S)\x09"
                                                  "Ctrl+S";
// 打印设置(&R)...
inline constexpr const char TXT_CMD_FILE_PRINT_SETUP[] = "\xB4\xF2\xD3\xA1\xC9\xE8\xD6\xC3(&R)...";
// 打印(&P)...\tCtrl+P
inline constexpr const char TXT_CMD_FILE_PRINT[] = "\xB4\xF2\xD3\xA1(&P)...\x09"
                                                   "Ctrl+P";
// 打印预览(&V)
inline constexpr const char TXT_CMD_FILE_PRINT_PREVIEW[] = "\xB4\xF2\xD3\xA1\xD4\xA4\xC0\xC0(&V)";
// 最近文件
inline constexpr const char TXT_CMD_FILE_MRU[] = "\xD7\xEE\xBD\xFC\xCE\xC4\xBC\xFE";
// 退出(&X)
inline constexpr const char TXT_CMD_APP_EXIT[] = "\xCD\xCB\xB3\xF6(&X)";
// 撤消(&U)\tCtrl+Z
inline constexpr const char TXT_CMD_EDIT_UNDO[] = "\xB3\xB7\xCF\xFB(&U)\x09"
                                                  "Ctrl+Z";
// 剪切(&T)\tCtrl+X
inline constexpr const char TXT_CMD_EDIT_CUT[] = "\xBC\xF4\xC7\xD0(&T)\x09"
                                                 "Ctrl+X";
// 复制(&C)\tCtrl+C
inline constexpr const char TXT_CMD_EDIT_COPY[] = "\xB8\xB4\xD6\xC6(&C)\x09"
                                                  "Ctrl+C";
// 粘贴(&P)\tCtrl+V
inline constexpr const char TXT_CMD_EDIT_PASTE[] = "\xD5\xB3\xCC\xF9(&P)\x09"
                                                   "Ctrl+V";
// 排序(直接子结点)
inline constexpr const char TXT_CMD_SORT[] =
    "\xC5\xC5\xD0\xF2(\xD6\xB1\xBD\xD3\xD7\xD3\xBD\xE1\xB5\xE3)";
// 删除结点
inline constexpr const char TXT_CMD_DELETE_NODE[] = "\xC9\xBE\xB3\xFD\xBD\xE1\xB5\xE3";
// 结点属性
inline constexpr const char TXT_CMD_NODE_PROPERTY[] = "\xBD\xE1\xB5\xE3\xCA\xF4\xD0\xD4";
// 节点在兄弟结点中向上移动
inline constexpr const char TXT_CMD_MOVE_UP[] = "\xBD\xDA\xB5\xE3\xD4\xDA\xD0\xD6\xB5\xDC\xBD\xE1"
                                                "\xB5\xE3\xD6\xD0\xCF\xF2\xC9\xCF\xD2\xC6\xB6\xAF";
// 节点在兄弟结点中向下移动
inline constexpr const char TXT_CMD_MOVE_DOWN[] =
    "\xBD\xDA\xB5\xE3\xD4\xDA\xD0\xD6\xB5\xDC\xBD\xE1\xB5\xE3\xD6\xD0\xCF\xF2\xCF\xC2\xD2\xC6\xB6"
    "\xAF";
// 选项
inline constexpr const char TXT_CMD_OPTIONS[] = "\xD1\xA1\xCF\xEE";
// 工具栏(&T)
inline constexpr const char TXT_CMD_VIEW_TOOLBAR[] = "\xB9\xA4\xBE\xDF\xC0\xB8(&T)";
// 状态栏(&S)
inline constexpr const char TXT_CMD_VIEW_STATUS_BAR[] = "\xD7\xB4\xCC\xAC\xC0\xB8(&S)";
// 工程设置(&S)
inline constexpr const char TXT_CMD_PROJECT_SETTINGS[] = "\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3(&S)";
// 产生 hhp, hhc, hhk
inline constexpr const char TXT_CMD_HELP_FILES[] = "\xB2\xFA\xC9\xFA hhp, hhc, hhk";
// 产生文档 (选中节点)
inline constexpr const char TXT_CMD_GENERATE_DOC[] =
    "\xB2\xFA\xC9\xFA\xCE\xC4\xB5\xB5 (\xD1\xA1\xD6\xD0\xBD\xDA\xB5\xE3)";
// 窗口类型
inline constexpr const char TXT_CMD_WINDOW_TYPES[] = "\xB4\xB0\xBF\xDA\xC0\xE0\xD0\xCD";
// 新建窗口(&N)
inline constexpr const char TXT_CMD_WINDOW_NEW[] = "\xD0\xC2\xBD\xA8\xB4\xB0\xBF\xDA(&N)";
// 层叠(&C)
inline constexpr const char TXT_CMD_WINDOW_CASCADE[] = "\xB2\xE3\xB5\xFE(&C)";
// 平铺(&T)
inline constexpr const char TXT_CMD_WINDOW_TILE[] = "\xC6\xBD\xC6\xCC(&T)";
// 排列图标(&A)
inline constexpr const char TXT_CMD_WINDOW_ARRANGE[] = "\xC5\xC5\xC1\xD0\xCD\xBC\xB1\xEA(&A)";
// 帮助\tF1
inline constexpr const char TXT_CMD_HELP[] = "\xB0\xEF\xD6\xFA\x09"
                                             "F1";
// 关于 Quillmate(&A)...
inline constexpr const char TXT_CMD_APP_ABOUT[] = "\xB9\xD8\xD3\xDA Quillmate(&A)...";
// 插入结点\tAlt+A
inline constexpr const char TXT_CMD_INSERT_NODE[] = "\xB2\xE5\xC8\xEB\xBD\xE1\xB5\xE3\x09"
                                                    "Alt+A";
// 显示类列表
inline constexpr const char TXT_CMD_SHOW_CLASS_LIST[] = "\xCF\xD4\xCA\xBE\xC0\xE0\xC1\xD0\xB1\xED";
// 显示文件列表
inline constexpr const char TXT_CMD_SHOW_FILE_LIST[] =
    "\xCF\xD4\xCA\xBE\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED";
// 编辑目标文档
inline constexpr const char TXT_CMD_EDIT_TARGET[] =
    "\xB1\xE0\xBC\xAD\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5";
// 浏览目标文档
inline constexpr const char TXT_CMD_BROWSE_TARGET[] =
    "\xE4\xAF\xC0\xC0\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5";
// 添加源文件
inline constexpr const char TXT_CMD_ADD_FILES[] = "\xCC\xED\xBC\xD3\xD4\xB4\xCE\xC4\xBC\xFE";
// 删除源文件
inline constexpr const char TXT_CMD_REMOVE_FILE[] = "\xC9\xBE\xB3\xFD\xD4\xB4\xCE\xC4\xBC\xFE";
// 建立新文档\n新建
inline constexpr const char TXT_PROMPT_FILE_NEW[] =
    "\xBD\xA8\xC1\xA2\xD0\xC2\xCE\xC4\xB5\xB5\x0A\xD0\xC2\xBD\xA8";
// 打开一个现有文档\n打开
inline constexpr const char TXT_PROMPT_FILE_OPEN[] =
    "\xB4\xF2\xBF\xAA\xD2\xBB\xB8\xF6\xCF\xD6\xD3\xD0\xCE\xC4\xB5\xB5\x0A\xB4\xF2\xBF\xAA";
// 关闭活动文档\n关闭
inline constexpr const char TXT_PROMPT_FILE_CLOSE[] =
    "\xB9\xD8\xB1\xD5\xBB\xEE\xB6\xAF\xCE\xC4\xB5\xB5\x0A\xB9\xD8\xB1\xD5";
// 保存活动文档\n保存
inline constexpr const char TXT_PROMPT_FILE_SAVE[] =
    "\xB1\xA3\xB4\xE6\xBB\xEE\xB6\xAF\xCE\xC4\xB5\xB5\x0A\xB1\xA3\xB4\xE6";
// 改变打印机及打印选项\n打印设置
inline constexpr const char TXT_PROMPT_FILE_PRINT_SETUP[] =
    "\xB8\xC4\xB1\xE4\xB4\xF2\xD3\xA1\xBB\xFA\xBC\xB0\xB4\xF2\xD3\xA1\xD1\xA1\xCF\xEE\x0A\xB4\xF2"
    "\xD3\xA1\xC9\xE8\xD6\xC3";
// 打印活动文档\n打印
inline constexpr const char TXT_PROMPT_FILE_PRINT[] =
    "\xB4\xF2\xD3\xA1\xBB\xEE\xB6\xAF\xCE\xC4\xB5\xB5\x0A\xB4\xF2\xD3\xA1";
// 显示整页\n打印预览
inline constexpr const char TXT_PROMPT_FILE_PRINT_PREVIEW[] =
    "\xCF\xD4\xCA\xBE\xD5\xFB\xD2\xB3\x0A\xB4\xF2\xD3\xA1\xD4\xA4\xC0\xC0";
// 打开该文档
inline constexpr const char TXT_PROMPT_FILE_MRU[] = "\xB4\xF2\xBF\xAA\xB8\xC3\xCE\xC4\xB5\xB5";
// 撤消最后一步操作\n撤消
inline constexpr const char TXT_PROMPT_EDIT_UNDO[] =
    "\xB3\xB7\xCF\xFB\xD7\xEE\xBA\xF3\xD2\xBB\xB2\xBD\xB2\xD9\xD7\xF7\x0A\xB3\xB7\xCF\xFB";
// 剪切被选对象并将其置于剪贴板上\n剪切
inline constexpr const char TXT_PROMPT_EDIT_CUT[] =
    "\xBC\xF4\xC7\xD0\xB1\xBB\xD1\xA1\xB6\xD4\xCF\xF3\xB2\xA2\xBD\xAB\xC6\xE4\xD6\xC3\xD3\xDA\xBC"
    "\xF4\xCC\xF9\xB0\xE5\xC9\xCF\x0A\xBC\xF4\xC7\xD0";
// 复制被选对象并将其置于剪贴板上\n复制
inline constexpr const char TXT_PROMPT_EDIT_COPY[] =
    "\xB8\xB4\xD6\xC6\xB1\xBB\xD1\xA1\xB6\xD4\xCF\xF3\xB2\xA2\xBD\xAB\xC6\xE4\xD6\xC3\xD3\xDA\xBC"
    "\xF4\xCC\xF9\xB0\xE5\xC9\xCF\x0A\xB8\xB4\xD6\xC6";
// 插入剪贴板内容\n粘贴
inline constexpr const char TXT_PROMPT_EDIT_PASTE[] =
    "\xB2\xE5\xC8\xEB\xBC\xF4\xCC\xF9\xB0\xE5\xC4\xDA\xC8\xDD\x0A\xD5\xB3\xCC\xF9";
// 为活动文档打开另一个窗口\n新建窗口
inline constexpr const char TXT_PROMPT_WINDOW_NEW[] =
    "\xCE\xAA\xBB\xEE\xB6\xAF\xCE\xC4\xB5\xB5\xB4\xF2\xBF\xAA\xC1\xED\xD2\xBB\xB8\xF6\xB4\xB0\xBF"
    "\xDA\x0A\xD0\xC2\xBD\xA8\xB4\xB0\xBF\xDA";
// 将图标排列在窗口底部\n排列图标
inline constexpr const char TXT_PROMPT_WINDOW_ARRANGE[] =
    "\xBD\xAB\xCD\xBC\xB1\xEA\xC5\xC5\xC1\xD0\xD4\xDA\xB4\xB0\xBF\xDA\xB5\xD7\xB2\xBF\x0A\xC5\xC5"
    "\xC1\xD0\xCD\xBC\xB1\xEA";
// 排列窗口成相互重叠\n层叠窗口
inline constexpr const char TXT_PROMPT_WINDOW_CASCADE[] =
    "\xC5\xC5\xC1\xD0\xB4\xB0\xBF\xDA\xB3\xC9\xCF\xE0\xBB\xA5\xD6\xD8\xB5\xFE\x0A\xB2\xE3\xB5\xFE"
    "\xB4\xB0\xBF\xDA";
// 排列窗口成互不重叠\n平铺窗口
inline constexpr const char TXT_PROMPT_WINDOW_TILE[] =
    "\xC5\xC5\xC1\xD0\xB4\xB0\xBF\xDA\xB3\xC9\xBB\xA5\xB2\xBB\xD6\xD8\xB5\xFE\x0A\xC6\xBD\xC6\xCC"
    "\xB4\xB0\xBF\xDA";
// 显示程序信息，版本号和版权\n关于
inline constexpr const char TXT_PROMPT_APP_ABOUT[] =
    "\xCF\xD4\xCA\xBE\xB3\xCC\xD0\xF2\xD0\xC5\xCF\xA2\xA3\xAC\xB0\xE6\xB1\xBE\xBA\xC5\xBA\xCD\xB0"
    "\xE6\xC8\xA8\x0A\xB9\xD8\xD3\xDA";
// 退出应用程序；提示保存文档\n退出
inline constexpr const char TXT_PROMPT_APP_EXIT[] =
    "\xCD\xCB\xB3\xF6\xD3\xA6\xD3\xC3\xB3\xCC\xD0\xF2\xA3\xBB\xCC\xE1\xCA\xBE\xB1\xA3\xB4\xE6\xCE"
    "\xC4\xB5\xB5\x0A\xCD\xCB\xB3\xF6";
// 打开帮助文件\n帮助
inline constexpr const char TXT_PROMPT_HELP[] =
    "\xB4\xF2\xBF\xAA\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE\x0A\xB0\xEF\xD6\xFA";
// 显示或隐藏工具栏\n显隐工具栏
inline constexpr const char TXT_PROMPT_VIEW_TOOLBAR[] =
    "\xCF\xD4\xCA\xBE\xBB\xF2\xD2\xFE\xB2\xD8\xB9\xA4\xBE\xDF\xC0\xB8\x0A\xCF\xD4\xD2\xFE\xB9\xA4"
    "\xBE\xDF\xC0\xB8";
// 显示或隐藏状态栏\n显隐状态栏
inline constexpr const char TXT_PROMPT_VIEW_STATUS_BAR[] =
    "\xCF\xD4\xCA\xBE\xBB\xF2\xD2\xFE\xB2\xD8\xD7\xB4\xCC\xAC\xC0\xB8\x0A\xCF\xD4\xD2\xFE\xD7\xB4"
    "\xCC\xAC\xC0\xB8";
// 切换到下一个窗格\n下一窗格
inline constexpr const char TXT_PROMPT_NEXT_PANE[] =
    "\xC7\xD0\xBB\xBB\xB5\xBD\xCF\xC2\xD2\xBB\xB8\xF6\xB4\xB0\xB8\xF1\x0A\xCF\xC2\xD2\xBB\xB4\xB0"
    "\xB8\xF1";
// 切换回前一个窗格\n前一窗格
inline constexpr const char TXT_PROMPT_PREV_PANE[] =
    "\xC7\xD0\xBB\xBB\xBB\xD8\xC7\xB0\xD2\xBB\xB8\xF6\xB4\xB0\xB8\xF1\x0A\xC7\xB0\xD2\xBB\xB4\xB0"
    "\xB8\xF1";
// 工程设置\n工程设置
inline constexpr const char TXT_PROMPT_PROJECT_SETTINGS[] =
    "\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3\x0A\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3";
// 产生 hhp, hhc, hhk\n产生 hhp, hhc, hhk
inline constexpr const char TXT_PROMPT_HELP_FILES[] =
    "\xB2\xFA\xC9\xFA hhp, hhc, hhk\x0A\xB2\xFA\xC9\xFA hhp, hhc, hhk";
// 产生文档 (选中节点)\n选中的节点产生自动文档
inline constexpr const char TXT_PROMPT_GENERATE_DOC[] =
    "\xB2\xFA\xC9\xFA\xCE\xC4\xB5\xB5 "
    "(\xD1\xA1\xD6\xD0\xBD\xDA\xB5\xE3)"
    "\x0A\xD1\xA1\xD6\xD0\xB5\xC4\xBD\xDA\xB5\xE3\xB2\xFA\xC9\xFA\xD7\xD4\xB6\xAF\xCE\xC4\xB5\xB5";
// 向上移动\n节点在兄弟结点中向上移动
inline constexpr const char TXT_PROMPT_MOVE_UP[] =
    "\xCF\xF2\xC9\xCF\xD2\xC6\xB6\xAF\x0A\xBD\xDA\xB5\xE3\xD4\xDA\xD0\xD6\xB5\xDC\xBD\xE1\xB5\xE3"
    "\xD6\xD0\xCF\xF2\xC9\xCF\xD2\xC6\xB6\xAF";
// 向下移动\n节点在兄弟结点中向下移动
inline constexpr const char TXT_PROMPT_MOVE_DOWN[] =
    "\xCF\xF2\xCF\xC2\xD2\xC6\xB6\xAF\x0A\xBD\xDA\xB5\xE3\xD4\xDA\xD0\xD6\xB5\xDC\xBD\xE1\xB5\xE3"
    "\xD6\xD0\xCF\xF2\xCF\xC2\xD2\xC6\xB6\xAF";
// 浏览目标文档
inline constexpr const char TXT_PROMPT_BROWSE_TARGET[] =
    "\xE4\xAF\xC0\xC0\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5";
// 编辑目标文档
inline constexpr const char TXT_PROMPT_EDIT_TARGET[] =
    "\xB1\xE0\xBC\xAD\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5";
// 向文件列表添加源文件\n添加源文件
inline constexpr const char TXT_PROMPT_ADD_FILES[] =
    "\xCF\xF2\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED\xCC\xED\xBC\xD3\xD4\xB4\xCE\xC4\xBC\xFE\x0A\xCC\xED"
    "\xBC\xD3\xD4\xB4\xCE\xC4\xBC\xFE";
// 从文件列表删除选中的源文件\n删除源文件
inline constexpr const char TXT_PROMPT_REMOVE_FILE[] =
    "\xB4\xD3\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED\xC9\xBE\xB3\xFD\xD1\xA1\xD6\xD0\xB5\xC4\xD4\xB4\xCE"
    "\xC4\xBC\xFE\x0A\xC9\xBE\xB3\xFD\xD4\xB4\xCE\xC4\xBC\xFE";
// 就绪
inline constexpr const char TXT_STATUS_READY[] = "\xBE\xCD\xD0\xF7";
// 大写
inline constexpr const char TXT_STATUS_CAPS[] = "\xB4\xF3\xD0\xB4";
// 数字
inline constexpr const char TXT_STATUS_NUM[] = "\xCA\xFD\xD7\xD6";
// 滚动
inline constexpr const char TXT_STATUS_SCROLL[] = "\xB9\xF6\xB6\xAF";
// 工程
inline constexpr const char TXT_CAPTION_PROJECT_FRAME[] = "\xB9\xA4\xB3\xCC";
// 关于 Quillmate
inline constexpr const char TXT_ABOUT_CAPTION[] = "\xB9\xD8\xD3\xDA Quillmate";
// Quillmate 2.0.0.4 Prerelease2\n预发行2
inline constexpr const char TXT_ABOUT_VERSION[] =
    "Quillmate 2.0.0.4 Prerelease2\x0A\xD4\xA4\xB7\xA2\xD0\xD0"
    "2";
// 为 C/C++ 代码编写 HTML Help 参考文档。版权所有 (C) Fernhollow
inline constexpr const char TXT_ABOUT_LINE2[] =
    "\xCE\xAA C/C++ \xB4\xFA\xC2\xEB\xB1\xE0\xD0\xB4 HTML Help "
    "\xB2\xCE\xBF\xBC\xCE\xC4\xB5\xB5\xA1\xA3\xB0\xE6\xC8\xA8\xCB\xF9\xD3\xD0 (C) Fernhollow";
// 访问 Fernhollow - Quillmate 主页
inline constexpr const char TXT_ABOUT_VISIT[] =
    "\xB7\xC3\xCE\xCA Fernhollow - Quillmate \xD6\xF7\xD2\xB3";
// 确定
inline constexpr const char TXT_BTN_OK[] = "\xC8\xB7\xB6\xA8";
// 取消
inline constexpr const char TXT_BTN_CANCEL[] = "\xC8\xA1\xCF\xFB";
// 在下一个文件或页面之前停止解析或生成
inline constexpr const char TXT_TIP_CANCEL_RUN[] =
    "\xD4\xDA\xCF\xC2\xD2\xBB\xB8\xF6\xCE\xC4\xBC\xFE\xBB\xF2\xD2\xB3\xC3\xE6\xD6\xAE\xC7\xB0\xCD"
    "\xA3\xD6\xB9\xBD\xE2\xCE\xF6\xBB\xF2\xC9\xFA\xB3\xC9";
// 确定(&O)
inline constexpr const char TXT_BTN_OK_AMP[] = "\xC8\xB7\xB6\xA8(&O)";
// 取消(&C)
inline constexpr const char TXT_BTN_CANCEL_AMP[] = "\xC8\xA1\xCF\xFB(&C)";
// 是(&Y)
inline constexpr const char TXT_BTN_YES[] = "\xCA\xC7(&Y)";
// 否(&N)
inline constexpr const char TXT_BTN_NO[] = "\xB7\xF1(&N)";
// 新建
inline constexpr const char TXT_NEWTYPE_CAPTION[] = "\xD0\xC2\xBD\xA8";
// 新建(&N)
inline constexpr const char TXT_NEWTYPE_LABEL[] = "\xD0\xC2\xBD\xA8(&N)";
// 创建 Quillmate 工程
inline constexpr const char TXT_NEWPROJ_CAPTION[] = "\xB4\xB4\xBD\xA8 Quillmate \xB9\xA4\xB3\xCC";
// 文档工程名:
inline constexpr const char TXT_NEWPROJ_NAME[] = "\xCE\xC4\xB5\xB5\xB9\xA4\xB3\xCC\xC3\xFB:";
// 所在位置:
inline constexpr const char TXT_NEWPROJ_LOCATION[] = "\xCB\xF9\xD4\xDA\xCE\xBB\xD6\xC3:";
// 源代码根目录:
inline constexpr const char TXT_NEWPROJ_SOURCE_ROOT[] =
    "\xD4\xB4\xB4\xFA\xC2\xEB\xB8\xF9\xC4\xBF\xC2\xBC:";
// 工程将位于“所在位置”下面的一个和工程名同名的目录中。
inline constexpr const char TXT_NEWPROJ_NOTE[] =
    "\xB9\xA4\xB3\xCC\xBD\xAB\xCE\xBB\xD3\xDA\xA1\xB0\xCB\xF9\xD4\xDA\xCE\xBB\xD6\xC3\xA1\xB1\xCF"
    "\xC2\xC3\xE6\xB5\xC4\xD2\xBB\xB8\xF6\xBA\xCD\xB9\xA4\xB3\xCC\xC3\xFB\xCD\xAC\xC3\xFB\xB5\xC4"
    "\xC4\xBF\xC2\xBC\xD6\xD0\xA1\xA3";
// 结点属性
inline constexpr const char TXT_NODEPROP_CAPTION[] = "\xBD\xE1\xB5\xE3\xCA\xF4\xD0\xD4";
// 标题
inline constexpr const char TXT_NODEPROP_TITLE[] = "\xB1\xEA\xCC\xE2";
// 作为顶层节点
inline constexpr const char TXT_NODEPROP_TOP_LEVEL[] =
    "\xD7\xF7\xCE\xAA\xB6\xA5\xB2\xE3\xBD\xDA\xB5\xE3";
// 否则作为当前结点的子结点
inline constexpr const char TXT_NODEPROP_TOP_LEVEL_NOTE[] =
    "\xB7\xF1\xD4\xF2\xD7\xF7\xCE\xAA\xB5\xB1\xC7\xB0\xBD\xE1\xB5\xE3\xB5\xC4\xD7\xD3\xBD\xE1\xB5"
    "\xE3";
// 本节点的文档
inline constexpr const char TXT_NODEPROP_DOCUMENT[] =
    "\xB1\xBE\xBD\xDA\xB5\xE3\xB5\xC4\xCE\xC4\xB5\xB5";
// 从C/C++文件产生形成子结点(.c .cpp .h .dsp)
inline constexpr const char TXT_NODEPROP_SOURCES[] =
    "\xB4\xD3"
    "C/C++\xCE\xC4\xBC\xFE\xB2\xFA\xC9\xFA\xD0\xCE\xB3\xC9\xD7\xD3\xBD\xE1\xB5\xE3(.c .cpp .h "
    ".dsp)";
// 删除
inline constexpr const char TXT_NODEPROP_REMOVE[] = "\xC9\xBE\xB3\xFD";
// 浏览
inline constexpr const char TXT_NODEPROP_BROWSE[] = "\xE4\xAF\xC0\xC0";
// 文件
inline constexpr const char TXT_NODEPROP_COLUMN[] = "\xCE\xC4\xBC\xFE";
// 工程默认模板
inline constexpr const char TXT_NODEPROP_TEMPLATE_DEFAULT[] =
    "\xB9\xA4\xB3\xCC\xC4\xAC\xC8\xCF\xC4\xA3\xB0\xE5";
// 父节点模板
inline constexpr const char TXT_NODEPROP_TEMPLATE_PARENT[] =
    "\xB8\xB8\xBD\xDA\xB5\xE3\xC4\xA3\xB0\xE5";
// 文档生成模板
inline constexpr const char TXT_NODEPROP_TEMPLATE_LABEL[] =
    "\xCE\xC4\xB5\xB5\xC9\xFA\xB3\xC9\xC4\xA3\xB0\xE5";
// 结点名重复，请重新编辑名字。
inline constexpr const char TXT_NODEPROP_DUPLICATE[] =
    "\xBD\xE1\xB5\xE3\xC3\xFB\xD6\xD8\xB8\xB4\xA3\xAC\xC7\xEB\xD6\xD8\xD0\xC2\xB1\xE0\xBC\xAD\xC3"
    "\xFB\xD7\xD6\xA1\xA3";
// 错误
inline constexpr const char TXT_CAPTION_ERROR[] = "\xB4\xED\xCE\xF3";
// 是否真的要将此节点删除
inline constexpr const char TXT_DELETE_CONFIRM[] =
    "\xCA\xC7\xB7\xF1\xD5\xE6\xB5\xC4\xD2\xAA\xBD\xAB\xB4\xCB\xBD\xDA\xB5\xE3\xC9\xBE\xB3\xFD";
// 节点删除
inline constexpr const char TXT_DELETE_CAPTION[] = "\xBD\xDA\xB5\xE3\xC9\xBE\xB3\xFD";
// 选项
inline constexpr const char TXT_PREF_CAPTION[] = "\xD1\xA1\xCF\xEE";
// 浏览目标文档的命令
inline constexpr const char TXT_PREF_BROWSE[] =
    "\xE4\xAF\xC0\xC0\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5\xB5\xC4\xC3\xFC\xC1\xEE";
// 编辑目标文档的命令
inline constexpr const char TXT_PREF_EDIT[] =
    "\xB1\xE0\xBC\xAD\xC4\xBF\xB1\xEA\xCE\xC4\xB5\xB5\xB5\xC4\xC3\xFC\xC1\xEE";
// 选择处理命令
inline constexpr const char TXT_SELAPP_CAPTION[] =
    "\xD1\xA1\xD4\xF1\xB4\xA6\xC0\xED\xC3\xFC\xC1\xEE";
// 这些处理命令是注册表里面登记的处理程序，和资源管理器中使用右键菜单出现的处理命令一致：
inline constexpr const char TXT_SELAPP_NOTE[] =
    "\xD5\xE2\xD0\xA9\xB4\xA6\xC0\xED\xC3\xFC\xC1\xEE\xCA\xC7\xD7\xA2\xB2\xE1\xB1\xED\xC0\xEF\xC3"
    "\xE6\xB5\xC7\xBC\xC7\xB5\xC4\xB4\xA6\xC0\xED\xB3\xCC\xD0\xF2\xA3\xAC\xBA\xCD\xD7\xCA\xD4\xB4"
    "\xB9\xDC\xC0\xED\xC6\xF7\xD6\xD0\xCA\xB9\xD3\xC3\xD3\xD2\xBC\xFC\xB2\xCB\xB5\xA5\xB3\xF6\xCF"
    "\xD6\xB5\xC4\xB4\xA6\xC0\xED\xC3\xFC\xC1\xEE\xD2\xBB\xD6\xC2\xA3\xBA";
// 工程设置
inline constexpr const char TXT_PROJSET_CAPTION[] = "\xB9\xA4\xB3\xCC\xC9\xE8\xD6\xC3";
// 源代码根目录
inline constexpr const char TXT_PROJSET_SOURCE_ROOT[] =
    "\xD4\xB4\xB4\xFA\xC2\xEB\xB8\xF9\xC4\xBF\xC2\xBC";
// 窗口
inline constexpr const char TXT_WNDTYPE_CAPTION[] = "\xB4\xB0\xBF\xDA";
// 填加
inline constexpr const char TXT_WNDTYPE_ADD[] = "\xCC\xEE\xBC\xD3";
// 删除
inline constexpr const char TXT_WNDTYPE_DELETE[] = "\xC9\xBE\xB3\xFD";
// 改名
inline constexpr const char TXT_WNDTYPE_RENAME[] = "\xB8\xC4\xC3\xFB";
// 窗口标题：
inline constexpr const char TXT_WNDTYPE_TITLE[] = "\xB4\xB0\xBF\xDA\xB1\xEA\xCC\xE2\xA3\xBA";
// 使用导航、索引、搜索和书签面板
inline constexpr const char TXT_WNDTYPE_PANES[] =
    "\xCA\xB9\xD3\xC3\xB5\xBC\xBA\xBD\xA1\xA2\xCB\xF7\xD2\xFD\xA1\xA2\xCB\xD1\xCB\xF7\xBA\xCD\xCA"
    "\xE9\xC7\xA9\xC3\xE6\xB0\xE5";
// 导航面板宽度
inline constexpr const char TXT_WNDTYPE_NAV_WIDTH[] =
    "\xB5\xBC\xBA\xBD\xC3\xE6\xB0\xE5\xBF\xED\xB6\xC8";
// 自动同步
inline constexpr const char TXT_WNDTYPE_AUTO_SYNC[] = "\xD7\xD4\xB6\xAF\xCD\xAC\xB2\xBD";
// 自动显示隐藏面板
inline constexpr const char TXT_WNDTYPE_AUTO_SHOW[] =
    "\xD7\xD4\xB6\xAF\xCF\xD4\xCA\xBE\xD2\xFE\xB2\xD8\xC3\xE6\xB0\xE5";
// 搜索面板
inline constexpr const char TXT_WNDTYPE_SEARCH[] = "\xCB\xD1\xCB\xF7\xC3\xE6\xB0\xE5";
// 高级搜索
inline constexpr const char TXT_WNDTYPE_ADV_SEARCH[] = "\xB8\xDF\xBC\xB6\xCB\xD1\xCB\xF7";
// 书签面板
inline constexpr const char TXT_WNDTYPE_BOOKMARKS[] = "\xCA\xE9\xC7\xA9\xC3\xE6\xB0\xE5";
// 是否保存对 %1 的修改？
inline constexpr const char TXT_ASK_TO_SAVE[] =
    "\xCA\xC7\xB7\xF1\xB1\xA3\xB4\xE6\xB6\xD4 %1 \xB5\xC4\xD0\xDE\xB8\xC4\xA3\xBF";
// 打开
inline constexpr const char TXT_OPEN_CAPTION[] = "\xB4\xF2\xBF\xAA";
// Quillm 文件 (*.qmp)
inline constexpr const char TXT_FILTER_PROJECT[] = "Quillm \xCE\xC4\xBC\xFE (*.qmp)";
// 所有文件 (*.*)
inline constexpr const char TXT_FILTER_ALL[] = "\xCB\xF9\xD3\xD0\xCE\xC4\xBC\xFE (*.*)";
// 找不到帮助文件 Quillmate.chm。已查找：\n%1
inline constexpr const char TXT_HELP_MISSING[] =
    "\xD5\xD2\xB2\xBB\xB5\xBD\xB0\xEF\xD6\xFA\xCE\xC4\xBC\xFE "
    "Quillmate.chm\xA1\xA3\xD2\xD1\xB2\xE9\xD5\xD2\xA3\xBA\x0A%1";
// 文本含有 GB2312 无法表示的字符：\n%1
inline constexpr const char TXT_TEXT_NOT_GB2312[] =
    "\xCE\xC4\xB1\xBE\xBA\xAC\xD3\xD0 GB2312 "
    "\xCE\xDE\xB7\xA8\xB1\xED\xCA\xBE\xB5\xC4\xD7\xD6\xB7\xFB\xA3\xBA\x0A%1";
// 选择文件夹
inline constexpr const char TXT_FOLDER_CAPTION[] = "\xD1\xA1\xD4\xF1\xCE\xC4\xBC\xFE\xBC\xD0";
