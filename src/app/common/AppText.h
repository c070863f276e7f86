#pragma once

#include <QCoreApplication>
#include <QString>

// The user interface's own texts. The source texts are the Chinese interface
// (UTF-8); Tr() shows them in the language the program runs in (AppLanguage.h),
// taking the English from translations/quillmate_en.ts. Texts that the core
// writes into files and panes are not here: they stay GB2312 in the core.
//
// A new text: declare it below with QT_TRANSLATE_NOOP("Quillmate", "..."),
// show it with Tr(), run the update_translations build target and give the
// new entry of translations/quillmate_en.ts its English.

// The context of every interface text in the translation files.
inline constexpr const char TXT_CONTEXT[] = "Quillmate";

inline QString Tr(const char* text)
{
    return QCoreApplication::translate(TXT_CONTEXT, text);
}

inline constexpr const char TXT_MENU_FILE[] = QT_TRANSLATE_NOOP("Quillmate", "文件(&F)");
inline constexpr const char TXT_MENU_EDIT[] = QT_TRANSLATE_NOOP("Quillmate", "编辑(&E)");
inline constexpr const char TXT_MENU_VIEW[] = QT_TRANSLATE_NOOP("Quillmate", "查看(&V)");
inline constexpr const char TXT_MENU_PROJECT[] = QT_TRANSLATE_NOOP("Quillmate", "工程(&P)");
inline constexpr const char TXT_MENU_WINDOW[] = QT_TRANSLATE_NOOP("Quillmate", "窗口(&W)");
inline constexpr const char TXT_MENU_HELP[] = QT_TRANSLATE_NOOP("Quillmate", "帮助(&H)");
inline constexpr const char TXT_CMD_FILE_NEW[] =
    QT_TRANSLATE_NOOP("Quillmate", "新建工程(&N)\tCtrl+N");
inline constexpr const char TXT_CMD_FILE_OPEN[] =
    QT_TRANSLATE_NOOP("Quillmate", "打开工程(&O)...\tCtrl+O");
inline constexpr const char TXT_CMD_FILE_CLOSE[] = QT_TRANSLATE_NOOP("Quillmate", "关闭工程(&C)");
inline constexpr const char TXT_CMD_FILE_SAVE[] =
    QT_TRANSLATE_NOOP("Quillmate", "保存(&S)\tCtrl+S");
inline constexpr const char TXT_CMD_FILE_SAVE_ALL[] =
    QT_TRANSLATE_NOOP("Quillmate", "全部保存(&L)\tCtrl+Shift+S");
inline constexpr const char TXT_CMD_FILE_PRINT_SETUP[] =
    QT_TRANSLATE_NOOP("Quillmate", "打印设置(&R)...");
inline constexpr const char TXT_CMD_FILE_PRINT[] =
    QT_TRANSLATE_NOOP("Quillmate", "打印(&P)...\tCtrl+P");
inline constexpr const char TXT_CMD_FILE_PRINT_PREVIEW[] =
    QT_TRANSLATE_NOOP("Quillmate", "打印预览(&V)");
inline constexpr const char TXT_CMD_FILE_MRU[] = QT_TRANSLATE_NOOP("Quillmate", "最近文件");
inline constexpr const char TXT_CMD_APP_EXIT[] = QT_TRANSLATE_NOOP("Quillmate", "退出(&X)");
inline constexpr const char TXT_CMD_EDIT_UNDO[] =
    QT_TRANSLATE_NOOP("Quillmate", "撤消(&U)\tCtrl+Z");
inline constexpr const char TXT_CMD_EDIT_CUT[] = QT_TRANSLATE_NOOP("Quillmate", "剪切(&T)\tCtrl+X");
inline constexpr const char TXT_CMD_EDIT_COPY[] =
    QT_TRANSLATE_NOOP("Quillmate", "复制(&C)\tCtrl+C");
inline constexpr const char TXT_CMD_EDIT_PASTE[] =
    QT_TRANSLATE_NOOP("Quillmate", "粘贴(&P)\tCtrl+V");
// The Edit menu names the tree change that Undo and Redo take back or make
// again: %1 is one of the TXT_UNDO_ texts.
inline constexpr const char TXT_CMD_EDIT_UNDO_WHAT[] =
    QT_TRANSLATE_NOOP("Quillmate", "撤消%1(&U)\tCtrl+Z");
inline constexpr const char TXT_CMD_EDIT_REDO[] =
    QT_TRANSLATE_NOOP("Quillmate", "重做(&R)\tCtrl+Y");
inline constexpr const char TXT_CMD_EDIT_REDO_WHAT[] =
    QT_TRANSLATE_NOOP("Quillmate", "重做%1(&R)\tCtrl+Y");
inline constexpr const char TXT_PROMPT_EDIT_REDO[] =
    QT_TRANSLATE_NOOP("Quillmate", "重做上次撤消的操作\n重做");
inline constexpr const char TXT_UNDO_INSERT[] = QT_TRANSLATE_NOOP("Quillmate", "插入“%1”");
inline constexpr const char TXT_UNDO_DELETE[] = QT_TRANSLATE_NOOP("Quillmate", "删除“%1”");
inline constexpr const char TXT_UNDO_RENAME[] = QT_TRANSLATE_NOOP("Quillmate", "重命名“%1”");
inline constexpr const char TXT_UNDO_PROPERTIES[] =
    QT_TRANSLATE_NOOP("Quillmate", "修改“%1”的属性");
inline constexpr const char TXT_UNDO_MOVE[] = QT_TRANSLATE_NOOP("Quillmate", "移动“%1”");
inline constexpr const char TXT_UNDO_SORT[] = QT_TRANSLATE_NOOP("Quillmate", "排序“%1”的子结点");
inline constexpr const char TXT_UNDO_CHECK[] = QT_TRANSLATE_NOOP("Quillmate", "选中“%1”");
inline constexpr const char TXT_UNDO_UNCHECK[] = QT_TRANSLATE_NOOP("Quillmate", "取消选中“%1”");
inline constexpr const char TXT_UNDO_INCLUDE[] = QT_TRANSLATE_NOOP("Quillmate", "包含文件“%1”");
inline constexpr const char TXT_UNDO_EXCLUDE[] = QT_TRANSLATE_NOOP("Quillmate", "不包含文件“%1”");
// Paste puts the cut chapter before the chosen one; only among its siblings.
inline constexpr const char TXT_PASTE_OTHER_PARENT[] =
    QT_TRANSLATE_NOOP("Quillmate", "只能在同一父结点的子结点之间移动“%1”。");
inline constexpr const char TXT_CMD_SORT[] = QT_TRANSLATE_NOOP("Quillmate", "排序(直接子结点)");
inline constexpr const char TXT_CMD_DELETE_NODE[] = QT_TRANSLATE_NOOP("Quillmate", "删除结点");
inline constexpr const char TXT_CMD_NODE_PROPERTY[] = QT_TRANSLATE_NOOP("Quillmate", "结点属性");
inline constexpr const char TXT_CMD_MOVE_UP[] =
    QT_TRANSLATE_NOOP("Quillmate", "节点在兄弟结点中向上移动");
inline constexpr const char TXT_CMD_MOVE_DOWN[] =
    QT_TRANSLATE_NOOP("Quillmate", "节点在兄弟结点中向下移动");
inline constexpr const char TXT_CMD_OPTIONS[] = QT_TRANSLATE_NOOP("Quillmate", "选项");
inline constexpr const char TXT_CMD_VIEW_TOOLBAR[] = QT_TRANSLATE_NOOP("Quillmate", "工具栏(&T)");
inline constexpr const char TXT_CMD_VIEW_STATUS_BAR[] =
    QT_TRANSLATE_NOOP("Quillmate", "状态栏(&S)");
inline constexpr const char TXT_CMD_PROJECT_SETTINGS[] =
    QT_TRANSLATE_NOOP("Quillmate", "工程设置(&S)");
inline constexpr const char TXT_CMD_HELP_FILES[] =
    QT_TRANSLATE_NOOP("Quillmate", "产生 hhp, hhc, hhk");
inline constexpr const char TXT_CMD_GENERATE_DOC[] =
    QT_TRANSLATE_NOOP("Quillmate", "产生文档 (选中节点)");
inline constexpr const char TXT_CMD_WINDOW_TYPES[] = QT_TRANSLATE_NOOP("Quillmate", "窗口类型");
inline constexpr const char TXT_CMD_WINDOW_NEW[] = QT_TRANSLATE_NOOP("Quillmate", "新建窗口(&N)");
inline constexpr const char TXT_CMD_WINDOW_CASCADE[] = QT_TRANSLATE_NOOP("Quillmate", "层叠(&C)");
inline constexpr const char TXT_CMD_WINDOW_TILE[] = QT_TRANSLATE_NOOP("Quillmate", "平铺(&T)");
inline constexpr const char TXT_CMD_WINDOW_ARRANGE[] =
    QT_TRANSLATE_NOOP("Quillmate", "排列图标(&A)");
inline constexpr const char TXT_CMD_HELP[] = QT_TRANSLATE_NOOP("Quillmate", "帮助\tF1");
inline constexpr const char TXT_CMD_APP_ABOUT[] =
    QT_TRANSLATE_NOOP("Quillmate", "关于 Quillmate(&A)...");
inline constexpr const char TXT_CMD_INSERT_NODE[] =
    QT_TRANSLATE_NOOP("Quillmate", "插入结点\tAlt+A");
inline constexpr const char TXT_CMD_SHOW_CLASS_LIST[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示类列表");
inline constexpr const char TXT_CMD_SHOW_FILE_LIST[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示文件列表");
inline constexpr const char TXT_CMD_EDIT_TARGET[] = QT_TRANSLATE_NOOP("Quillmate", "编辑目标文档");
inline constexpr const char TXT_CMD_BROWSE_TARGET[] =
    QT_TRANSLATE_NOOP("Quillmate", "浏览目标文档");
inline constexpr const char TXT_CMD_ADD_FILES[] = QT_TRANSLATE_NOOP("Quillmate", "添加源文件");
inline constexpr const char TXT_CMD_REMOVE_FILE[] = QT_TRANSLATE_NOOP("Quillmate", "删除源文件");
inline constexpr const char TXT_PROMPT_FILE_NEW[] =
    QT_TRANSLATE_NOOP("Quillmate", "建立新文档\n新建");
inline constexpr const char TXT_PROMPT_FILE_OPEN[] =
    QT_TRANSLATE_NOOP("Quillmate", "打开一个现有文档\n打开");
inline constexpr const char TXT_PROMPT_FILE_CLOSE[] =
    QT_TRANSLATE_NOOP("Quillmate", "关闭活动文档\n关闭");
inline constexpr const char TXT_PROMPT_FILE_SAVE[] =
    QT_TRANSLATE_NOOP("Quillmate", "保存活动文档\n保存");
inline constexpr const char TXT_PROMPT_FILE_SAVE_ALL[] =
    QT_TRANSLATE_NOOP("Quillmate", "保存所有修改过的页面和工程\n全部保存");
inline constexpr const char TXT_PROMPT_FILE_PRINT_SETUP[] =
    QT_TRANSLATE_NOOP("Quillmate", "改变打印机及打印选项\n打印设置");
inline constexpr const char TXT_PROMPT_FILE_PRINT[] =
    QT_TRANSLATE_NOOP("Quillmate", "打印活动文档\n打印");
inline constexpr const char TXT_PROMPT_FILE_PRINT_PREVIEW[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示整页\n打印预览");
inline constexpr const char TXT_PROMPT_FILE_MRU[] = QT_TRANSLATE_NOOP("Quillmate", "打开该文档");
inline constexpr const char TXT_PROMPT_EDIT_UNDO[] =
    QT_TRANSLATE_NOOP("Quillmate", "撤消最后一步操作\n撤消");
inline constexpr const char TXT_PROMPT_EDIT_CUT[] =
    QT_TRANSLATE_NOOP("Quillmate", "剪切被选对象并将其置于剪贴板上\n剪切");
inline constexpr const char TXT_PROMPT_EDIT_COPY[] =
    QT_TRANSLATE_NOOP("Quillmate", "复制被选对象并将其置于剪贴板上\n复制");
inline constexpr const char TXT_PROMPT_EDIT_PASTE[] =
    QT_TRANSLATE_NOOP("Quillmate", "插入剪贴板内容\n粘贴");
inline constexpr const char TXT_CMD_FIND_IN_PAGES[] =
    QT_TRANSLATE_NOOP("Quillmate", "在所有页面中查找(&A)...\tCtrl+Shift+F");
inline constexpr const char TXT_PROMPT_FIND_IN_PAGES[] =
    QT_TRANSLATE_NOOP("Quillmate", "在本书所有已保存的页面中查找文字\n在所有页面中查找");
inline constexpr const char TXT_PROMPT_WINDOW_NEW[] =
    QT_TRANSLATE_NOOP("Quillmate", "为活动文档打开另一个窗口\n新建窗口");
inline constexpr const char TXT_PROMPT_WINDOW_ARRANGE[] =
    QT_TRANSLATE_NOOP("Quillmate", "将图标排列在窗口底部\n排列图标");
inline constexpr const char TXT_PROMPT_WINDOW_CASCADE[] =
    QT_TRANSLATE_NOOP("Quillmate", "排列窗口成相互重叠\n层叠窗口");
inline constexpr const char TXT_PROMPT_WINDOW_TILE[] =
    QT_TRANSLATE_NOOP("Quillmate", "排列窗口成互不重叠\n平铺窗口");
inline constexpr const char TXT_PROMPT_APP_ABOUT[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示程序信息，版本号和版权\n关于");
inline constexpr const char TXT_PROMPT_APP_EXIT[] =
    QT_TRANSLATE_NOOP("Quillmate", "退出应用程序；提示保存文档\n退出");
inline constexpr const char TXT_PROMPT_HELP[] =
    QT_TRANSLATE_NOOP("Quillmate", "打开帮助文件\n帮助");
inline constexpr const char TXT_PROMPT_VIEW_TOOLBAR[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示或隐藏工具栏\n显隐工具栏");
inline constexpr const char TXT_PROMPT_VIEW_STATUS_BAR[] =
    QT_TRANSLATE_NOOP("Quillmate", "显示或隐藏状态栏\n显隐状态栏");
inline constexpr const char TXT_PROMPT_NEXT_PANE[] =
    QT_TRANSLATE_NOOP("Quillmate", "切换到下一个窗格\n下一窗格");
inline constexpr const char TXT_PROMPT_PREV_PANE[] =
    QT_TRANSLATE_NOOP("Quillmate", "切换回前一个窗格\n前一窗格");
inline constexpr const char TXT_PROMPT_PROJECT_SETTINGS[] =
    QT_TRANSLATE_NOOP("Quillmate", "工程设置\n工程设置");
inline constexpr const char TXT_PROMPT_HELP_FILES[] =
    QT_TRANSLATE_NOOP("Quillmate", "产生 hhp, hhc, hhk\n产生 hhp, hhc, hhk");
inline constexpr const char TXT_PROMPT_GENERATE_DOC[] =
    QT_TRANSLATE_NOOP("Quillmate", "产生文档 (选中节点)\n选中的节点产生自动文档");
inline constexpr const char TXT_PROMPT_MOVE_UP[] =
    QT_TRANSLATE_NOOP("Quillmate", "向上移动\n节点在兄弟结点中向上移动");
inline constexpr const char TXT_PROMPT_MOVE_DOWN[] =
    QT_TRANSLATE_NOOP("Quillmate", "向下移动\n节点在兄弟结点中向下移动");
inline constexpr const char TXT_PROMPT_BROWSE_TARGET[] =
    QT_TRANSLATE_NOOP("Quillmate", "浏览目标文档");
inline constexpr const char TXT_PROMPT_EDIT_TARGET[] =
    QT_TRANSLATE_NOOP("Quillmate", "编辑目标文档");
inline constexpr const char TXT_PROMPT_ADD_FILES[] =
    QT_TRANSLATE_NOOP("Quillmate", "向文件列表添加源文件\n添加源文件");
inline constexpr const char TXT_PROMPT_REMOVE_FILE[] =
    QT_TRANSLATE_NOOP("Quillmate", "从文件列表删除选中的源文件\n删除源文件");
inline constexpr const char TXT_STATUS_READY[] = QT_TRANSLATE_NOOP("Quillmate", "就绪");
inline constexpr const char TXT_STATUS_CAPS[] = QT_TRANSLATE_NOOP("Quillmate", "大写");
inline constexpr const char TXT_STATUS_NUM[] = QT_TRANSLATE_NOOP("Quillmate", "数字");
inline constexpr const char TXT_STATUS_SCROLL[] = QT_TRANSLATE_NOOP("Quillmate", "滚动");
inline constexpr const char TXT_CAPTION_PROJECT_FRAME[] = QT_TRANSLATE_NOOP("Quillmate", "工程");
inline constexpr const char TXT_ABOUT_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "关于 Quillmate");
// %1 is the version the program was built as.
inline constexpr const char TXT_ABOUT_VERSION[] =
    QT_TRANSLATE_NOOP("Quillmate", "Quillmate 版本 %1");
inline constexpr const char TXT_ABOUT_LINE2[] =
    QT_TRANSLATE_NOOP("Quillmate", "为 C/C++ 代码编写 HTML Help 参考文档。版权所有 (C) Fernhollow");
inline constexpr const char TXT_ABOUT_VISIT[] =
    QT_TRANSLATE_NOOP("Quillmate", "访问 Fernhollow - Quillmate 主页");
inline constexpr const char TXT_BTN_OK[] = QT_TRANSLATE_NOOP("Quillmate", "确定");
inline constexpr const char TXT_BTN_CANCEL[] = QT_TRANSLATE_NOOP("Quillmate", "取消");
inline constexpr const char TXT_BTN_OK_AMP[] = QT_TRANSLATE_NOOP("Quillmate", "确定(&O)");
inline constexpr const char TXT_BTN_CANCEL_AMP[] = QT_TRANSLATE_NOOP("Quillmate", "取消(&C)");
inline constexpr const char TXT_BTN_YES[] = QT_TRANSLATE_NOOP("Quillmate", "是(&Y)");
inline constexpr const char TXT_BTN_NO[] = QT_TRANSLATE_NOOP("Quillmate", "否(&N)");
inline constexpr const char TXT_NEWTYPE_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "新建");
inline constexpr const char TXT_NEWTYPE_LABEL[] = QT_TRANSLATE_NOOP("Quillmate", "新建(&N)");
inline constexpr const char TXT_NEWPROJ_CAPTION[] =
    QT_TRANSLATE_NOOP("Quillmate", "创建 Quillmate 工程");
inline constexpr const char TXT_NEWPROJ_NAME[] = QT_TRANSLATE_NOOP("Quillmate", "文档工程名:");
inline constexpr const char TXT_NEWPROJ_LOCATION[] = QT_TRANSLATE_NOOP("Quillmate", "所在位置:");
inline constexpr const char TXT_NEWPROJ_SOURCE_ROOT[] =
    QT_TRANSLATE_NOOP("Quillmate", "源代码根目录:");
inline constexpr const char TXT_NEWPROJ_NOTE[] =
    QT_TRANSLATE_NOOP("Quillmate", "工程将位于“所在位置”下面的一个和工程名同名的目录中。");
inline constexpr const char TXT_NODEPROP_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "结点属性");
inline constexpr const char TXT_NODEPROP_TITLE[] = QT_TRANSLATE_NOOP("Quillmate", "标题");
inline constexpr const char TXT_NODEPROP_TOP_LEVEL[] =
    QT_TRANSLATE_NOOP("Quillmate", "作为顶层节点");
inline constexpr const char TXT_NODEPROP_TOP_LEVEL_NOTE[] =
    QT_TRANSLATE_NOOP("Quillmate", "否则作为当前结点的子结点");
inline constexpr const char TXT_NODEPROP_DOCUMENT[] =
    QT_TRANSLATE_NOOP("Quillmate", "本节点的文档");
inline constexpr const char TXT_NODEPROP_SOURCES[] =
    QT_TRANSLATE_NOOP("Quillmate", "从C/C++文件产生形成子结点(.c .cpp .h .dsp)");
inline constexpr const char TXT_NODEPROP_REMOVE[] = QT_TRANSLATE_NOOP("Quillmate", "删除");
inline constexpr const char TXT_NODEPROP_BROWSE[] = QT_TRANSLATE_NOOP("Quillmate", "浏览");
inline constexpr const char TXT_NODEPROP_COLUMN[] = QT_TRANSLATE_NOOP("Quillmate", "文件");
inline constexpr const char TXT_NODEPROP_TEMPLATE_DEFAULT[] =
    QT_TRANSLATE_NOOP("Quillmate", "工程默认模板");
inline constexpr const char TXT_NODEPROP_TEMPLATE_PARENT[] =
    QT_TRANSLATE_NOOP("Quillmate", "父节点模板");
inline constexpr const char TXT_NODEPROP_TEMPLATE_LABEL[] =
    QT_TRANSLATE_NOOP("Quillmate", "文档生成模板");
inline constexpr const char TXT_NODEPROP_DUPLICATE[] =
    QT_TRANSLATE_NOOP("Quillmate", "结点名重复，请重新编辑名字。");
// A chapter's new page, made from the starter page's frame when OK is pressed.
inline constexpr const char TXT_NODEPROP_NEW_PAGE[] = QT_TRANSLATE_NOOP("Quillmate", "新建...");
inline constexpr const char TXT_NODEPROP_NEW_PAGE_TIP[] =
    QT_TRANSLATE_NOOP("Quillmate", "为本结点新建一个页面（按确定时写入）");
inline constexpr const char TXT_NODEPROP_NEW_PAGE_CAPTION[] =
    QT_TRANSLATE_NOOP("Quillmate", "新建页面");
inline constexpr const char TXT_NODEPROP_NEW_PAGE_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "无法写入新页面 %1：%2");
inline constexpr const char TXT_CAPTION_ERROR[] = QT_TRANSLATE_NOOP("Quillmate", "错误");
inline constexpr const char TXT_DELETE_CONFIRM[] =
    QT_TRANSLATE_NOOP("Quillmate", "是否真的要将此节点删除");
// %1 is the node's title.
inline constexpr const char TXT_DELETE_CONFIRM_NODE[] =
    QT_TRANSLATE_NOOP("Quillmate", "是否真的要将节点“%1”删除");
inline constexpr const char TXT_DELETE_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "节点删除");
// %1 is the title of a class or function node, which the import made.
inline constexpr const char TXT_DELETE_IMPORTED_CLASS[] = QT_TRANSLATE_NOOP(
    "Quillmate", "类“%1”来自章节的源文件，不能单独删除。\n要让它不出现在帮助中，请在章节的类列表中"
                 "清除它的复选框；要删除整个章节，请选中该章节再删除。");
inline constexpr const char TXT_DELETE_IMPORTED_FUNCTION[] = QT_TRANSLATE_NOOP(
    "Quillmate",
    "函数“%1”来自章节的源文件，不能单独删除。\n要让它不出现在帮助中，请在类的成员列表中"
    "清除它的复选框；要删除整个章节，请选中该章节再删除。");
inline constexpr const char TXT_PREF_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "选项");
inline constexpr const char TXT_PREF_BROWSE[] =
    QT_TRANSLATE_NOOP("Quillmate", "浏览目标文档的命令");
inline constexpr const char TXT_PREF_EDIT[] = QT_TRANSLATE_NOOP("Quillmate", "编辑目标文档的命令");
inline constexpr const char TXT_PREF_LANGUAGE[] =
    QT_TRANSLATE_NOOP("Quillmate", "界面语言（重新启动后生效）");
inline constexpr const char TXT_PREF_LANGUAGE_SYSTEM[] = QT_TRANSLATE_NOOP("Quillmate", "跟随系统");
// The View menu's language submenu; its other items name each language in
// its own words, so that either can be found.
inline constexpr const char TXT_MENU_LANGUAGE[] =
    QT_TRANSLATE_NOOP("Quillmate", "界面语言 / Language(&L)");
inline constexpr const char TXT_CMD_LANGUAGE_SYSTEM[] =
    QT_TRANSLATE_NOOP("Quillmate", "跟随系统(&S)");
// Shown in both languages, untranslated: the reader may know only the one
// just chosen.
inline constexpr const char TXT_LANGUAGE_AT_NEXT_START[] =
    "新的界面语言在 Quillmate 下次启动时生效。\n"
    "The new interface language takes effect the next time Quillmate starts.";
inline constexpr const char TXT_LANGUAGE_FIRST_START[] =
    "请选择 Quillmate 的界面语言：\nChoose the language of Quillmate:";
inline constexpr const char TXT_LANGUAGE_LATER[] =
    "以后可以在“查看 → 界面语言”中更改。\nYou can change it later under View > Language.";
inline constexpr const char TXT_PAGE_LANGUAGE[] = QT_TRANSLATE_NOOP("Quillmate", "页面语言");
inline constexpr const char TXT_SELAPP_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "选择处理命令");
inline constexpr const char TXT_SELAPP_NOTE[] =
    QT_TRANSLATE_NOOP("Quillmate", "这些是本桌面上登记的能打开 HTML 页面的应用程序，"
                                   "和文件管理器中“打开方式”列出的一致：");
inline constexpr const char TXT_SELAPP_OPEN[] =
    QT_TRANSLATE_NOOP("Quillmate", "页面类型的默认应用程序 (xdg-open)");
inline constexpr const char TXT_SELAPP_PAGE_EDITOR[] =
    QT_TRANSLATE_NOOP("Quillmate", "Quillmate 的页面编辑器 (quillmate)");
inline constexpr const char TXT_SELAPP_EDIT[] =
    QT_TRANSLATE_NOOP("Quillmate", "纯文本的默认编辑程序 (edit)");
// Launch failures; %1 is the command, %2 the file's path, %3 the reason.
inline constexpr const char TXT_LAUNCH_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "命令“%1”无法打开 %2：\n%3\n"
                                   "可以在“编辑 → 选项”中另选浏览或编辑页面的命令。");
inline constexpr const char TXT_LAUNCH_FILE_NOT_FOUND[] =
    QT_TRANSLATE_NOOP("Quillmate", "文件不存在，或者打开它的应用程序已不在本机上。");
inline constexpr const char TXT_LAUNCH_PATH_NOT_FOUND[] =
    QT_TRANSLATE_NOOP("Quillmate", "文件所在的文件夹不存在。请先产生文档。");
inline constexpr const char TXT_LAUNCH_ACCESS_DENIED[] =
    QT_TRANSLATE_NOOP("Quillmate", "没有权限读取这个文件或者运行打开它的应用程序。");
inline constexpr const char TXT_LAUNCH_OUT_OF_MEMORY[] =
    QT_TRANSLATE_NOOP("Quillmate", "内存不足，应用程序无法启动。");
inline constexpr const char TXT_LAUNCH_BAD_FORMAT[] =
    QT_TRANSLATE_NOOP("Quillmate", "打开这个文件的应用程序不是可以运行的程序。");
inline constexpr const char TXT_LAUNCH_NO_ASSOCIATION[] =
    QT_TRANSLATE_NOOP("Quillmate", "本桌面上没有能用所选处理命令打开这种文件的应用程序。"
                                   "请在“选项”中另选一个。");
inline constexpr const char TXT_LAUNCH_NOT_STARTED[] =
    QT_TRANSLATE_NOOP("Quillmate", "打开这个文件的应用程序没能启动。");
// %1 is the node's title.
inline constexpr const char TXT_NODE_WITHOUT_PAGE[] = QT_TRANSLATE_NOOP(
    "Quillmate", "节点“%1”没有页面，没有可打开的文件。请在它的属性中指定一个页面。");
inline constexpr const char TXT_PROJSET_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "工程设置");
inline constexpr const char TXT_PROJSET_SOURCE_ROOT[] =
    QT_TRANSLATE_NOOP("Quillmate", "源代码根目录");
// The default topic is the book's home page, DocFiles/index.htm.
inline constexpr const char TXT_PROJSET_DEFAULT_TOPIC[] =
    QT_TRANSLATE_NOOP("Quillmate", "默认主题（帮助书的首页）");
inline constexpr const char TXT_PROJSET_EDIT_TOPIC[] =
    QT_TRANSLATE_NOOP("Quillmate", "在页面编辑器中打开(&E)");
inline constexpr const char TXT_PROJSET_EDIT_TOPIC_TIP[] =
    QT_TRANSLATE_NOOP("Quillmate", "保存这些设置，关闭对话框，并在页面编辑器中打开首页");
inline constexpr const char TXT_IMPORT_ENGINE[] = QT_TRANSLATE_NOOP("Quillmate", "导入引擎");
inline constexpr const char TXT_IMPORT_ENGINE_CLANG[] =
    QT_TRANSLATE_NOOP("Quillmate", "clang（编译器的理解）");
inline constexpr const char TXT_IMPORT_ENGINE_COMPATIBLE[] =
    QT_TRANSLATE_NOOP("Quillmate", "兼容（旧工程的启发式解析）");
inline constexpr const char TXT_IMPORT_INCLUDE_DIRS[] =
    QT_TRANSLATE_NOOP("Quillmate", "包含目录（每行一个）");
inline constexpr const char TXT_IMPORT_DEFINES[] =
    QT_TRANSLATE_NOOP("Quillmate", "宏定义（每行一个，NAME 或 NAME=VALUE）");
inline constexpr const char TXT_IMPORT_PACKAGES[] =
    QT_TRANSLATE_NOOP("Quillmate", "pkg-config 包（每行一个）");
inline constexpr const char TXT_IMPORT_STD[] = QT_TRANSLATE_NOOP("Quillmate", "语言标准");
inline constexpr const char TXT_IMPORT_COMPILE_COMMANDS[] =
    QT_TRANSLATE_NOOP("Quillmate", "编译数据库");
inline constexpr const char TXT_IMPORT_PLAIN_COMMENTS[] =
    QT_TRANSLATE_NOOP("Quillmate", "没有文档注释的声明取用紧邻的普通注释");
inline constexpr const char TXT_IMPORT_HELP_COMPILER[] =
    QT_TRANSLATE_NOOP("Quillmate", "帮助编译器");
inline constexpr const char TXT_IMPORT_HELP_COMPILER_OWN[] =
    QT_TRANSLATE_NOOP("Quillmate", "Quillmate（自带）");
inline constexpr const char TXT_IMPORT_HELP_COMPILER_CHMCMD[] =
    QT_TRANSLATE_NOOP("Quillmate", "chmcmd（Free Pascal 的 fp-utils 包）");
inline constexpr const char TXT_IMPORT_SETTINGS_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "无法写入导入设置文件：");
inline constexpr const char TXT_WNDTYPE_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "窗口");
inline constexpr const char TXT_WNDTYPE_ADD[] = QT_TRANSLATE_NOOP("Quillmate", "填加");
inline constexpr const char TXT_WNDTYPE_DELETE[] = QT_TRANSLATE_NOOP("Quillmate", "删除");
inline constexpr const char TXT_WNDTYPE_RENAME[] = QT_TRANSLATE_NOOP("Quillmate", "改名");
inline constexpr const char TXT_WNDTYPE_TITLE[] = QT_TRANSLATE_NOOP("Quillmate", "窗口标题：");
inline constexpr const char TXT_WNDTYPE_PANES[] =
    QT_TRANSLATE_NOOP("Quillmate", "使用导航、索引、搜索和书签面板");
inline constexpr const char TXT_WNDTYPE_NAV_WIDTH[] =
    QT_TRANSLATE_NOOP("Quillmate", "导航面板宽度");
inline constexpr const char TXT_WNDTYPE_AUTO_SYNC[] = QT_TRANSLATE_NOOP("Quillmate", "自动同步");
inline constexpr const char TXT_WNDTYPE_AUTO_SHOW[] =
    QT_TRANSLATE_NOOP("Quillmate", "自动显示隐藏面板");
inline constexpr const char TXT_WNDTYPE_SEARCH[] = QT_TRANSLATE_NOOP("Quillmate", "搜索面板");
inline constexpr const char TXT_WNDTYPE_ADV_SEARCH[] = QT_TRANSLATE_NOOP("Quillmate", "高级搜索");
inline constexpr const char TXT_WNDTYPE_BOOKMARKS[] = QT_TRANSLATE_NOOP("Quillmate", "书签面板");
inline constexpr const char TXT_ASK_TO_SAVE[] =
    QT_TRANSLATE_NOOP("Quillmate", "是否保存对 %1 的修改？");
inline constexpr const char TXT_OPEN_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "打开");
inline constexpr const char TXT_FILTER_PROJECT[] =
    QT_TRANSLATE_NOOP("Quillmate", "Quillmate 工程 (*.qmp)");
inline constexpr const char TXT_FILTER_BOOK[] =
    QT_TRANSLATE_NOOP("Quillmate", "编译的帮助文件 (*.chm)");
inline constexpr const char TXT_CMD_RECENT_BOOKS[] =
    QT_TRANSLATE_NOOP("Quillmate", "最近的帮助文件(&B)");
inline constexpr const char TXT_RECENT_BOOKS_EMPTY[] = QT_TRANSLATE_NOOP("Quillmate", "（无）");
inline constexpr const char TXT_FILTER_ALL[] = QT_TRANSLATE_NOOP("Quillmate", "所有文件 (*.*)");
inline constexpr const char TXT_HELP_MISSING[] =
    QT_TRANSLATE_NOOP("Quillmate", "找不到帮助文件 Quillmate.chm。已查找：\n%1");
inline constexpr const char TXT_TEXT_NOT_GB2312[] =
    QT_TRANSLATE_NOOP("Quillmate", "文本含有 GB2312 无法表示的字符：\n%1");
inline constexpr const char TXT_FOLDER_CAPTION[] = QT_TRANSLATE_NOOP("Quillmate", "选择文件夹");

// The help compiler command and the save over a changed project file.
inline constexpr const char TXT_CMD_COMPILE_HELP[] =
    QT_TRANSLATE_NOOP("Quillmate", "编译帮助文件 (chm)");
inline constexpr const char TXT_PROMPT_COMPILE_HELP[] = QT_TRANSLATE_NOOP(
    "Quillmate",
    "产生 hhp, hhc, hhk，用 chmcmd 编译成 chm 帮助文件，并检查每个页面都在其中\n编译帮助文件");
inline constexpr const char TXT_ASK_OVERWRITE_CHANGED[] = QT_TRANSLATE_NOOP(
    "Quillmate",
    "工程文件 %1 在上次打开或保存后已被其他程序修改。保存将覆盖那些修改，是否仍要保存？");
inline constexpr const char TXT_COMPILE_RUNNING[] =
    QT_TRANSLATE_NOOP("Quillmate", "正在编译帮助文件...");
inline constexpr const char TXT_COMPILE_DONE[] = QT_TRANSLATE_NOOP("Quillmate", "帮助文件已编译。");
inline constexpr const char TXT_COMPILE_CANCELLED[] =
    QT_TRANSLATE_NOOP("Quillmate", "编译已取消，原来的帮助文件保持不变。");
inline constexpr const char TXT_COMPILE_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "帮助文件编译失败，详情见“日志”窗格：");
// The web help command.
inline constexpr const char TXT_CMD_PUBLISH_SITE[] = QT_TRANSLATE_NOOP("Quillmate", "发布网页帮助");
inline constexpr const char TXT_PROMPT_PUBLISH_SITE[] = QT_TRANSLATE_NOOP(
    "Quillmate",
    "产生 hhp, hhc, hhk，把帮助写成网页（工程旁的 Site 文件夹），带目录、索引和搜索\n发布网页帮助");
inline constexpr const char TXT_SITE_RUNNING[] =
    QT_TRANSLATE_NOOP("Quillmate", "正在发布网页帮助... %1/%2");
inline constexpr const char TXT_SITE_CANCELLED[] =
    QT_TRANSLATE_NOOP("Quillmate", "网页帮助的发布已取消，已写好的文件保留。");
inline constexpr const char TXT_SITE_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "网页帮助发布失败，详情见“日志”窗格。");
inline constexpr const char TXT_SITE_DONE[] = QT_TRANSLATE_NOOP("Quillmate", "网页帮助已发布。");
inline constexpr const char TXT_ASK_OPEN_SITE[] =
    QT_TRANSLATE_NOOP("Quillmate", "网页帮助已写到 %1。\n现在在浏览器中打开吗？");
inline constexpr const char TXT_TIP_CANCEL_RUN[] =
    QT_TRANSLATE_NOOP("Quillmate", "停止解析、生成或编译");

// The page-status window; the state names read as the command line's status.
inline constexpr const char TXT_CMD_PAGE_STATUS[] = QT_TRANSLATE_NOOP("Quillmate", "页面状态");
inline constexpr const char TXT_PROMPT_PAGE_STATUS[] =
    QT_TRANSLATE_NOOP("Quillmate", "列出每个页面及其结点和状态\n页面状态");
inline constexpr const char TXT_PAGE_STATUS_FILTER[] = QT_TRANSLATE_NOOP("Quillmate", "状态(&S):");
inline constexpr const char TXT_PAGE_STATUS_ALL[] = QT_TRANSLATE_NOOP("Quillmate", "全部");
inline constexpr const char TXT_PAGE_STATUS_OPEN[] = QT_TRANSLATE_NOOP("Quillmate", "打开(&O)");
inline constexpr const char TXT_PAGE_STATUS_COL_STATE[] = QT_TRANSLATE_NOOP("Quillmate", "状态");
inline constexpr const char TXT_PAGE_STATUS_COL_PAGE[] = QT_TRANSLATE_NOOP("Quillmate", "页面");
inline constexpr const char TXT_PAGE_STATUS_COL_NODE[] = QT_TRANSLATE_NOOP("Quillmate", "结点");
inline constexpr const char TXT_PAGE_STATE_NEW[] = QT_TRANSLATE_NOOP("Quillmate", "未生成");
inline constexpr const char TXT_PAGE_STATE_CURRENT[] = QT_TRANSLATE_NOOP("Quillmate", "最新");
inline constexpr const char TXT_PAGE_STATE_EDITED[] = QT_TRANSLATE_NOOP("Quillmate", "已修改");
inline constexpr const char TXT_PAGE_STATE_STALE[] = QT_TRANSLATE_NOOP("Quillmate", "已过时");
inline constexpr const char TXT_PAGE_STATE_MISSING[] = QT_TRANSLATE_NOOP("Quillmate", "已丢失");
inline constexpr const char TXT_PAGE_STATE_ORPHAN[] = QT_TRANSLATE_NOOP("Quillmate", "孤立");
inline constexpr const char TXT_PAGE_STATE_MANUAL[] = QT_TRANSLATE_NOOP("Quillmate", "手写");
inline constexpr const char TXT_PAGE_STATE_BLOCKED[] = QT_TRANSLATE_NOOP("Quillmate", "被占用");
inline constexpr const char TXT_PAGE_STALE_TIP[] =
    QT_TRANSLATE_NOOP("Quillmate", "此页面已被作者修改，而它描述的声明此后已改变");

// The bars, panes and list headings. The Log and Generate Doc panes keep
// those names in the files the core writes; here they read in the
// interface language.
inline constexpr const char TXT_BAR_WORKSPACE[] = QT_TRANSLATE_NOOP("Quillmate", "工作区");
inline constexpr const char TXT_BAR_OUTPUT[] = QT_TRANSLATE_NOOP("Quillmate", "输出");
inline constexpr const char TXT_TAB_CONTENTS[] = QT_TRANSLATE_NOOP("Quillmate", "目录");
inline constexpr const char TXT_TAB_LOG[] = QT_TRANSLATE_NOOP("Quillmate", "日志");
inline constexpr const char TXT_TAB_GENERATE_DOC[] = QT_TRANSLATE_NOOP("Quillmate", "产生文档");
inline constexpr const char TXT_CMD_VIEW_WORKSPACE[] =
    QT_TRANSLATE_NOOP("Quillmate", "工作区(&W)\tAlt+0");
inline constexpr const char TXT_CMD_VIEW_OUTPUT[] =
    QT_TRANSLATE_NOOP("Quillmate", "输出(&O)\tAlt+2");
inline constexpr const char TXT_COL_CLASS_NAME[] = QT_TRANSLATE_NOOP("Quillmate", "类名");
inline constexpr const char TXT_COL_CLASS_MEMBER[] = QT_TRANSLATE_NOOP("Quillmate", "类成员");
inline constexpr const char TXT_COL_FILE_PATH[] = QT_TRANSLATE_NOOP("Quillmate", "文件路径");
// File-dialog filters; each ends in its patterns.
inline constexpr const char TXT_FILTER_SOURCES[] =
    QT_TRANSLATE_NOOP("Quillmate", "所有支持的文件 (*.h *.cpp *.c *.dsp)");
inline constexpr const char TXT_FILTER_HEADERS[] = QT_TRANSLATE_NOOP("Quillmate", "头文件 (*.h)");
inline constexpr const char TXT_FILTER_CPP[] = QT_TRANSLATE_NOOP("Quillmate", "C++ 源文件 (*.cpp)");
inline constexpr const char TXT_FILTER_C[] = QT_TRANSLATE_NOOP("Quillmate", "C 源文件 (*.c)");
inline constexpr const char TXT_FILTER_DSP[] =
    QT_TRANSLATE_NOOP("Quillmate", "VC 工程文件 (*.dsp)");
// "*.*" would leave out the files without an extension here.
inline constexpr const char TXT_FILTER_ANY[] = QT_TRANSLATE_NOOP("Quillmate", "所有文件 (*)");
inline constexpr const char TXT_FILTER_PAGES[] =
    QT_TRANSLATE_NOOP("Quillmate", "所有支持的文件 (*.htm *.html)");
inline constexpr const char TXT_FILTER_TEMPLATES[] =
    QT_TRANSLATE_NOOP("Quillmate", "页面模板 (*.html *.htm)");
// %1 is a number.
inline constexpr const char TXT_GENERATE_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "有 %1 个文件无法写入，原因见“产生文档”窗格。");
inline constexpr const char TXT_HELP_FILES_FAILED[] =
    QT_TRANSLATE_NOOP("Quillmate", "帮助文件没有全部写入，原因见“日志”窗格。");
// The kinds the New command offers.
inline constexpr const char TXT_NEWTYPE_PROJECT[] =
    QT_TRANSLATE_NOOP("Quillmate", "Quillmate 工程");
inline constexpr const char TXT_NEWTYPE_PAGE[] = QT_TRANSLATE_NOOP("Quillmate", "页面模板");
