#include "CliSupport.h"

#include <filesystem>
#include <vector>

#include "CliCommand.h"
#include "NodePath.h"
#include "model/ContTreeNodeManual.h"
#include "model/TextMatch.h"
#include "platform/CodePage.h"
#include "platform/PlatformPath.h"
#include "project/ChapterFiles.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

bool ArgToModelText(std::string_view utf8, std::string& gb, std::ostream& err)
{
    if (!Utf8ToGb2312(utf8, gb)) {
        err << "quillmate-cli: \"" << utf8 << "\" cannot be written in GB2312\n";
        return false;
    }
    return true;
}

std::string ToUtf8(std::string_view gb)
{
    return Gb2312ToUtf8Lossy(gb);
}

bool NativeToModelPath(std::string_view native, std::string& model, std::ostream& err)
{
    std::error_code ec;
    // The error_code overload reports a failure, such as a working directory that is gone, instead
    // of throwing.
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(native), ec);
    if (ec) {
        err << "quillmate-cli: " << native << ": " << ec.message() << "\n";
        return false;
    }
    // Normalising works on the text alone, so the file need not exist and symbolic links are not
    // followed. From /home/u, "docs/../src/" becomes "/home/u/src/"; the trailing slash is then
    // dropped, while the size test keeps "/" itself intact.
    std::string normal = path.lexically_normal().string();
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    if (!FromNativePath(normal, model)) {
        err << "quillmate-cli: " << native
            << ": the path cannot be written in the project's form (GB2312, no backslash)\n";
        return false;
    }
    return true;
}

std::string ToNativeForDisplay(std::string_view model)
{
    std::string native;
    // A path with no native form is still shown, as plain converted text, so this function has no
    // failure to report.
    if (ToNativePath(model, native))
        return native;
    return ToUtf8(model);
}

void PrintError(std::ostream& err, std::string_view gbMessage)
{
    err << ToUtf8(gbMessage) << "\n";
}

bool OpenProject(std::string_view nativePath, CQuillmateDoc& doc, std::ostream& err)
{
    std::string model;
    return NativeToModelPath(nativePath, model, err) && OpenLockedProject(model, doc, err);
}

bool OpenProjectForChange(std::string_view nativePath, CQuillmateDoc& doc, std::ostream& err)
{
    std::string model;
    // The order matters: the first call fills `model` and takes the lock, and && keeps the project
    // from being read when either fails.
    return LockProjectForChange(nativePath, doc, model, err) && OpenLockedProject(model, doc, err);
}

bool LockProjectForChange(std::string_view nativePath, CQuillmateDoc& doc, std::string& model,
                          std::ostream& err)
{
    if (!NativeToModelPath(nativePath, model, err))
        return false;
    std::string error;
    if (!doc.LockProject(model, error)) {
        PrintError(err, error);
        return false;
    }
    return true;
}

// Takes no lock itself; a command that will save must call LockProjectForChange first, with the
// same `doc`, and pass on the model path it produced.
bool OpenLockedProject(const std::string& model, CQuillmateDoc& doc, std::ostream& err)
{
    std::string error;
    if (!doc.OnOpenDocument(model, error)) {
        PrintError(err, error);
        return false;
    }
    if (!doc.GetLocalOptProblem().empty())
        PrintError(err, doc.GetLocalOptProblem());
    return true;
}

bool SaveProject(CQuillmateDoc& doc, std::ostream& err)
{
    std::string error;
    if (!doc.DoFileSave(error)) {
        PrintError(err, error);
        return false;
    }
    return true;
}

bool ToSourceEntryPath(std::string_view native, const CQuillmateDoc& doc, std::string& path,
                       std::ostream& err)
{
    std::string model;
    if (!NativeToModelPath(native, model, err))
        return false;
    path = CChapterFiles::MakeListedPath(doc, model);
    return true;
}

bool ToSourceEntries(const std::vector<std::string>& natives, const CQuillmateDoc& doc,
                     std::vector<CSourceFileEntry>& entries, std::ostream& err)
{
    // All paths are converted before `entries` is assigned, so one bad argument leaves the
    // caller's list untouched. On success the old list is replaced, not extended.
    std::vector<std::string> paths;
    for (const std::string& native : natives) {
        std::string model;
        if (!NativeToModelPath(native, model, err))
            return false;
        paths.push_back(std::move(model));
    }
    entries = CChapterFiles::MakeFileList(doc.m_localOpt.m_strSourceRoot, paths);
    return true;
}

bool ToDocFile(std::string_view arg, const CQuillmateDoc& doc, std::string& docFile,
               std::ostream& err)
{
    // Only a leading "/" marks a native path. Anything else is taken as relative to the
    // documentation folder, not to the working directory, and is not normalised.
    if (!arg.empty() && arg.front() == '/') {
        std::string model;
        if (!NativeToModelPath(arg, model, err))
            return false;
        StripPathPrefix(doc.GetDocFilesFolder(), model);
        docFile = model;
        return true;
    }
    std::string gb;
    if (!ArgToModelText(arg, gb, err))
        return false;
    // "guide/intro.htm" becomes "guide\intro.htm". Replacing byte by byte cannot damage Chinese
    // text, since both bytes of a GB2312 character have the high bit set and never equal "/".
    for (char& c : gb) {
        if (c == '/')
            c = '\\';
    }
    docFile = gb;
    return true;
}

// On success nExitCode is left alone, so callers set it to EXIT_OK beforehand and read it only
// when null comes back. The returned node belongs to the document's tree.
CContTreeNode* FindNodeArg(CQuillmateDoc& doc, std::string_view path, int& nExitCode,
                           std::ostream& err)
{
    std::string gb;
    std::vector<std::string> names;
    if (!ArgToModelText(path, gb, err)) {
        nExitCode = EXIT_USAGE;
        return nullptr;
    }
    if (!CNodePath::Parse(gb, names)) {
        err << "quillmate-cli: \"" << path
            << "\" is no node path (a backslash must be followed by \"/\" or \"\\\")\n";
        nExitCode = EXIT_USAGE;
        return nullptr;
    }
    CContTreeNode* node = CNodePath::Find(doc.GetRoot(), names);
    if (node == nullptr) {
        err << "quillmate-cli: no node at \"" << path << "\"\n";
        nExitCode = EXIT_FAILED;
    }
    return node;
}

CContTreeNodeManual* FindChapterArg(CQuillmateDoc& doc, std::string_view path, int& nExitCode,
                                    std::ostream& err)
{
    CContTreeNode* node = FindNodeArg(doc, path, nExitCode, err);
    if (node == nullptr)
        return nullptr;
    // The kind test is what makes the static_cast below valid.
    if (node->GetKind() != NODE_KIND_MANUAL) {
        err << "quillmate-cli: \"" << path << "\" is not a chapter\n";
        nExitCode = EXIT_FAILED;
        return nullptr;
    }
    return static_cast<CContTreeNodeManual*>(node);
}

// True means that something failed, so callers negate the result when they work out the exit code.
bool ReportImportFailures(const std::vector<CImportFailure>& failures, std::ostream& err)
{
    if (failures.empty())
        return false;
    PrintError(err, CContentsCommands::FormatImportFailures(failures));
    return true;
}

// Expects model text; a command-line title has to pass through ArgToModelText first.
bool RefuseBlankTitle(std::string_view title, std::ostream& err)
{
    if (!CContentsCommands::IsTitleBlank(title))
        return false;
    PrintError(err, CContentsCommands::EMPTY_TITLE_MESSAGE);
    return true;
}
