#pragma once

// Command identifiers of the menus, the toolbar and the accelerators. The
// platform's standard commands keep their usual numbers.
enum
{
    ID_VIEW_WORKSPACE = 103,
    ID_VIEW_OUTPUT = 105,

    ID_PROJECT_SETTINGS = 32771,
    ID_INSERT_NODE = 32772,
    ID_NODE_PROPERTY = 32773,
    ID_GENERATE_HELP_FILES = 32774,
    ID_GENERATE_DOC = 32775,
    ID_MOVE_UP = 32777,
    ID_MOVE_DOWN = 32778,
    ID_DELETE_NODE = 32779,
    ID_SHOW_FILE_LIST = 32783,
    ID_SHOW_CLASS_LIST = 32784,
    ID_ADD_FILES = 32787,
    ID_REMOVE_FILE = 32788,
    ID_SORT_CHILDREN = 32790,
    ID_BROWSE_TARGET = 32791,
    ID_EDIT_TARGET = 32792,
    ID_OPTIONS = 32793,
    ID_WINDOW_TYPES = 32794,
    ID_COMPILE_HELP = 32795,
    ID_PUBLISH_SITE = 32796,
    // The page editor and the help preview.
    ID_EDIT_PAGE = 32830,
    ID_PREVIEW_HELP = 32831,
    ID_FILE_SAVE_ALL = 32832,
    // The page-status window.
    ID_PAGE_STATUS = 32840,
    // The interface language (View menu), in the order of CAppLanguage's choices.
    ID_LANGUAGE_SYSTEM = 32850,
    ID_LANGUAGE_CHINESE = 32851,
    ID_LANGUAGE_ENGLISH = 32852,
    // Find in All Pages.
    ID_FIND_IN_PAGES = 32860,

    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_WINDOW_NEW = 57648,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};

// The recent-file list holds this many entries.
inline constexpr int RECENT_FILE_COUNT = 10;
