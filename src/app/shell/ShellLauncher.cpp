// GIO first: its structures use names that Qt defines as keywords.
#include <gio/gio.h>

#include "ShellLauncher.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr const char* HTML_TYPE = "text/html";
constexpr const char* TEXT_TYPE = "text/plain";

int CodeFromError(const GError* error)
{
    if (error == nullptr)
        return CShellLauncher::ERR_UNKNOWN;
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOENT:
            return CShellLauncher::ERR_FILE_NOT_FOUND;
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return CShellLauncher::ERR_ACCESS_DENIED;
        case G_SPAWN_ERROR_NOMEM:
            return CShellLauncher::ERR_OUT_OF_MEMORY;
        case G_SPAWN_ERROR_NOEXEC:
        case G_SPAWN_ERROR_LIBBAD:
            return CShellLauncher::ERR_BAD_FORMAT;
        default:
            return CShellLauncher::ERR_UNKNOWN;
        }
    }
    if (error->domain == G_IO_ERROR) {
        switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
            return CShellLauncher::ERR_FILE_NOT_FOUND;
        case G_IO_ERROR_PERMISSION_DENIED:
            return CShellLauncher::ERR_ACCESS_DENIED;
        case G_IO_ERROR_NOT_SUPPORTED:
            return CShellLauncher::ERR_NO_ASSOCIATION;
        default:
            return CShellLauncher::ERR_UNKNOWN;
        }
    }
    return CShellLauncher::ERR_UNKNOWN;
}

// ShellExecute tells a missing file from a missing folder.
int CheckTarget(const std::string& nativePath)
{
    struct stat st;
    if (stat(nativePath.c_str(), &st) == 0)
        return CShellLauncher::LAUNCH_OK;
    if (errno == EACCES)
        return CShellLauncher::ERR_ACCESS_DENIED;
    std::string folder = nativePath;
    std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".")
                                        : folder.substr(0, std::max<std::size_t>(slash, 1));
    if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return CShellLauncher::ERR_FILE_NOT_FOUND;
    return CShellLauncher::ERR_PATH_NOT_FOUND;
}

GAppInfo* FindApplication(std::string_view id)
{
    GAppInfo* found = nullptr;
    GList* all = g_app_info_get_all();
    for (GList* l = all; l != nullptr; l = l->next) {
        auto* info = static_cast<GAppInfo*>(l->data);
        const char* appId = g_app_info_get_id(info);
        if (found == nullptr && appId != nullptr && id == appId)
            found = static_cast<GAppInfo*>(g_object_ref(info));
    }
    g_list_free_full(all, g_object_unref);
    return found;
}

GAppInfo* DefaultForFile(GFile* file)
{
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (info == nullptr)
        return nullptr;
    const char* type = g_file_info_get_content_type(info);
    GAppInfo* app = type != nullptr ? g_app_info_get_default_for_type(type, FALSE) : nullptr;
    g_object_unref(info);
    return app;
}

int Launch(GAppInfo* app, GFile* file)
{
    GList files = {file, nullptr, nullptr};
    GAppLaunchContext* context = g_app_launch_context_new();
    GError* error = nullptr;
    gboolean ok = g_app_info_launch(app, &files, context, &error);
    g_object_unref(context);
    int code = ok ? CShellLauncher::LAUNCH_OK : CodeFromError(error);
    if (error != nullptr)
        g_error_free(error);
    return code;
}

} // namespace

int CShellLauncher::ShellExecute(std::string_view verb, const std::string& nativePath)
{
    int check = CheckTarget(nativePath);
    if (check != LAUNCH_OK)
        return check;

    GFile* file = g_file_new_for_path(nativePath.c_str());
    GAppInfo* app = nullptr;
    if (IsDefaultHandlerVerb(verb))
        app = DefaultForFile(file);
    else if (verb == "edit")
        app = g_app_info_get_default_for_type(TEXT_TYPE, FALSE);
    else
        app = FindApplication(verb);

    int code = ERR_NO_ASSOCIATION;
    if (app != nullptr) {
        code = Launch(app, file);
        g_object_unref(app);
    }
    g_object_unref(file);
    return code;
}

int CShellLauncher::OpenUri(const std::string& uri)
{
    GAppLaunchContext* context = g_app_launch_context_new();
    GError* error = nullptr;
    gboolean ok = g_app_info_launch_default_for_uri(uri.c_str(), context, &error);
    g_object_unref(context);
    int code = ok ? LAUNCH_OK : CodeFromError(error);
    if (error != nullptr)
        g_error_free(error);
    return code;
}

std::vector<std::string> CShellLauncher::EnumHtmlVerbs()
{
    std::vector<std::string> verbs{VERB_DEFAULT_HANDLER, VERB_PAGE_EDITOR, "edit"};
    GList* apps = g_app_info_get_all_for_type(HTML_TYPE);
    for (GList* l = apps; l != nullptr; l = l->next) {
        const char* id = g_app_info_get_id(static_cast<GAppInfo*>(l->data));
        if (id != nullptr && std::find(verbs.begin(), verbs.end(), id) == verbs.end())
            verbs.emplace_back(id);
    }
    g_list_free_full(apps, g_object_unref);
    return verbs;
}

bool CShellLauncher::IsDefaultHandlerVerb(std::string_view verb)
{
    return verb == VERB_DEFAULT_HANDLER || verb == "open";
}

std::string CShellLauncher::GetVerbApplicationName(std::string_view verb)
{
    if (IsDefaultHandlerVerb(verb) || verb == "edit" || verb == VERB_PAGE_EDITOR)
        return {};
    GAppInfo* app = FindApplication(verb);
    if (app == nullptr)
        return {};
    const char* name = g_app_info_get_display_name(app);
    std::string result = name != nullptr ? name : "";
    g_object_unref(app);
    return result;
}

std::string CShellLauncher::GetVerbIconName(std::string_view verb)
{
    if (IsDefaultHandlerVerb(verb) || verb == "edit" || verb == VERB_PAGE_EDITOR)
        return {};
    GAppInfo* app = FindApplication(verb);
    if (app == nullptr)
        return {};
    std::string result;
    if (GIcon* icon = g_app_info_get_icon(app)) {
        if (G_IS_FILE_ICON(icon)) {
            if (char* path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
                result = path;
                g_free(path);
            }
        } else if (G_IS_THEMED_ICON(icon)) {
            const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
            if (names != nullptr && names[0] != nullptr)
                result = names[0];
        }
    }
    g_object_unref(app);
    return result;
}
