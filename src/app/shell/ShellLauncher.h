#pragma once

#include <string>
#include <string_view>
#include <vector>

// The desktop shell's launch-with-a-verb on this system, through GIO. A verb
// is "xdg-open" (the default handler of the file's type, as the command of
// that name finds it; "open" is the same), "edit" (the default handler of
// plain text) or the desktop file id of an application registered for HTML
// files ("firefox-esr.desktop"), as the verb chooser lists them. The verb
// "quillmate" (the program's own page editor) is the application's to
// handle; here it has no application.
//
// Results follow ShellExecute: above 32 on success, otherwise the nearest
// Windows code, so that GetShellErrorText words it:
//   2  the file does not exist, or the handler's program is missing
//   3  the file's folder does not exist
//   5  permission denied (file or handler program)
//   8  out of memory
//   11 the handler's program is not executable
//   31 no application for the file's type or for the verb, or an unknown verb
//   0  any other launch failure
// The header stays free of Qt: GIO's headers must come before Qt's keywords.
class CShellLauncher
{
public:
    enum
    {
        LAUNCH_OK = 42,
        ERR_FILE_NOT_FOUND = 2,
        ERR_PATH_NOT_FOUND = 3,
        ERR_ACCESS_DENIED = 5,
        ERR_OUT_OF_MEMORY = 8,
        ERR_BAD_FORMAT = 11,
        ERR_NO_ASSOCIATION = 31,
        ERR_UNKNOWN = 0,
    };

    // `verb` is ASCII or GB2312; `nativePath` is a UTF-8 file-system path.
    static int ShellExecute(std::string_view verb, const std::string& nativePath);
    // Opens a URI (web page, help file) with its default handler.
    static int OpenUri(const std::string& uri);
    // The verbs of the default handler and of the program's own editor.
    static constexpr const char* VERB_DEFAULT_HANDLER = "xdg-open";
    static constexpr const char* VERB_PAGE_EDITOR = "quillmate";
    static bool IsDefaultHandlerVerb(std::string_view verb);

    // "xdg-open", "quillmate", "edit", then the ids of the applications
    // registered for HTML files, each once, in GIO's order.
    static std::vector<std::string> EnumHtmlVerbs();
    // The name the desktop shows for the application a verb names (UTF-8),
    // or empty for the verbs of no one application and unknown verbs.
    static std::string GetVerbApplicationName(std::string_view verb);
    // The application's icon as the desktop names it: a theme icon name or an
    // absolute file path; empty where there is none.
    static std::string GetVerbIconName(std::string_view verb);
};
