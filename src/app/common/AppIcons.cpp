#include "AppIcons.h"

#include <map>

#include <QString>

#include "CommandIds.h"

// The resources live in the application library; a static library's
// resources are registered by hand. (Outside any namespace, as the macro
// declares a global function.)
static void InitIconResources()
{
    static const bool s_bDone = [] {
        Q_INIT_RESOURCE(AppIcons);
        return true;
    }();
    (void)s_bDone;
}

namespace {

// The pictures are SVG files in the program's resources (AppIcons.qrc); the
// program icon is packaging/quillmate.svg, the one the desktop shows.
QIcon LoadIcon(const char* name)
{
    InitIconResources();
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace

QIcon CAppIcons::GetTreeIcon(int nImage)
{
    static const char* const s_names[TREE_IMAGE_COUNT] = {
        "tree-chapter-children", "tree-chapter", "tree-class", "tree-function", "tree-unchecked",
    };
    static std::map<int, QIcon> s_cache;
    if (nImage < 0 || nImage >= TREE_IMAGE_COUNT)
        return {};
    auto it = s_cache.find(nImage);
    if (it == s_cache.end())
        it = s_cache.emplace(nImage, LoadIcon(s_names[nImage])).first;
    return it->second;
}

QIcon CAppIcons::GetCommandIcon(int nCommandId)
{
    static const std::map<int, const char*> s_names = {
        {ID_FILE_NEW, "new"},
        {ID_FILE_OPEN, "open"},
        {ID_FILE_SAVE, "save"},
        {ID_EDIT_CUT, "cut"},
        {ID_EDIT_COPY, "copy"},
        {ID_EDIT_PASTE, "paste"},
        {ID_FILE_PRINT, "print"},
        {ID_GENERATE_HELP_FILES, "help-files"},
        {ID_COMPILE_HELP, "compile-help"},
        {ID_GENERATE_DOC, "generate"},
        {ID_MOVE_UP, "move-up"},
        {ID_MOVE_DOWN, "move-down"},
        {ID_ADD_FILES, "add-file"},
        {ID_REMOVE_FILE, "remove-file"},
        {ID_APP_ABOUT, "about"},
    };
    auto it = s_names.find(nCommandId);
    if (it == s_names.end())
        return {};
    return LoadIcon(it->second);
}

QIcon CAppIcons::GetProgramIcon()
{
    return LoadIcon("quillmate");
}
