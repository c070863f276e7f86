#include "BuildCommand.h"

#include <sys/stat.h>

#include <optional>

#include <CLI/CLI.hpp>

#include "ClangImport/ClangImporter.h"
#include "ClangImport/SourceReadAhead.h"
#include "CliLogSink.h"
#include "CliSupport.h"
#include "InterruptGuard.h"
#include "OutputRecorder.h"
#include "SiteCommand.h"
#include "book/BookRecord.h"
#include "helpfiles/CompilerLocale.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "model/PagePrestat.h"
#include "platform/ByteHash.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/BuildMark.h"
#include "project/CommentRecord.h"
#include "project/ContentsCommands.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

namespace {

// What a compile would be judged by besides the files: the compiler and the
// environment it runs in.
std::uint64_t CompilerDigest()
{
    std::uint64_t hash = HashBytes("chmcmd\n");
    for (const std::string& entry : CCompilerLocale::Environment())
        hash = HashBytes(entry + '\n', hash);
    return hash;
}

// The book as it stands: a compile that finds it current leaves it so.
std::optional<struct stat> StatBook(const std::string& modelBook)
{
    std::string native;
    struct stat st;
    if (!ToNativePath(modelBook, native) || lstat(native.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

bool SameFile(const std::optional<struct stat>& a, const std::optional<struct stat>& b)
{
    return a && b && a->st_ino == b->st_ino && a->st_dev == b->st_dev && a->st_size == b->st_size &&
           a->st_mtim.tv_sec == b->st_mtim.tv_sec && a->st_mtim.tv_nsec == b->st_mtim.tv_nsec;
}

// Whether the build the mark records took in what the project holds now.
bool IsCurrent(const CBuildMark& mark, const std::string& modelProject,
               const std::string& nativeCache)
{
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(modelProject, error) ||
        settings.m_nEngine != CImportSettings::ENGINE_CLANG)
        return false;
    const std::optional<std::uint64_t> inputs = mark.DigestInputs();
    if (!inputs || *inputs != mark.m_nInputs)
        return false;
    CClangImporter importer(settings.m_clang, nativeCache);
    importer.Prepare();
    // A problem with the options is printed by each chapter's import.
    if (!importer.GetProblems().empty())
        return false;
    for (const CBuildMark::SChapter& chapter : mark.m_chapters) {
        std::uint64_t key = 0;
        if (!importer.KeyFiles(chapter.paths, key) || key != chapter.nFilesKey)
            return false;
    }
    return true;
}

} // namespace

CLI::App* CBuildCommand::Register(CLI::App& parent)
{
    CLI::App* sub = parent.add_subcommand(
        "build", "Import every chapter, generate all pages, write the help files and save");
    sub->add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
    sub->add_flag("--chm", m_bCompile,
                  "Then compile the help files into DocFiles/<project name>.chm (as compile "
                  "does)");
    sub->add_flag("--site", m_bSite,
                  "Then write the web help into Site beside the project file (as site does)");
    return sub;
}

int CBuildCommand::Execute(std::ostream& out, std::ostream& err)
{
    const int nCode = Build(out, err);
    if (nCode != EXIT_OK || !m_bSite)
        return nCode;
    CQuillmateDoc doc;
    if (!OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    CCliLogSink log(out, err);
    return CSiteCommand::WriteSite(doc, m_strProject, std::string(), err) ? EXIT_OK : EXIT_FAILED;
}

int CBuildCommand::Build(std::ostream& realOut, std::ostream& realErr)
{
    const std::string nativeCache = CImportSettings::CachePathFor(m_strProject);
    // The sources the last build imported are read while the project opens.
    CSourceReadAhead sources(nativeCache);
    COutputRecorder recorder(realOut, realErr);
    std::ostream& out = recorder.Out();
    std::ostream& err = recorder.Err();
    CQuillmateDoc doc;
    std::string model;
    if (!LockProjectForChange(m_strProject, doc, model, err))
        return EXIT_FAILED;

    // A build of what the last good build left has nothing to do.
    CBuildMark mark;
    if (mark.Load(m_strProject) && IsCurrent(mark, model, nativeCache)) {
        COutputRecorder::Replay(mark.m_output, realOut, realErr);
        if (!m_bCompile)
            return EXIT_OK;
        if (!mark.m_bookOutput.empty() && mark.m_nCompiler == CompilerDigest()) {
            COutputRecorder::Replay(mark.m_bookOutput, realOut, realErr);
            return EXIT_OK;
        }
        recorder.Take();
        CHelpCompiler compiler(mark.m_strDocFiles, mark.m_strProjName);
        return CompileAndMark(compiler, mark, recorder) ? EXIT_OK : EXIT_FAILED;
    }

    if (!OpenLockedProject(model, doc, err))
        return EXIT_FAILED;
    CCliLogSink log(out, err);
    // The pages of the tree as it stands are looked at during the import,
    // on a thread of their own: an unchanged project's pages are then known
    // to be current when the import ends.
    CPagePrestat ahead(*doc.GetRoot(), doc.GetDocFilesFolder());
    std::vector<CImportFailure> failures;
    const std::vector<CContTreeNodeManual*> chapters = CollectChapters(*doc.GetRoot());
    for (CContTreeNodeManual* chapter : chapters) {
        std::vector<CImportFailure> more = CContentsCommands::ImportChapter(doc, *chapter);
        failures.insert(failures.end(), more.begin(), more.end());
    }
    sources.Remember();
    // The generation leaves the inputs as they were: the help files are
    // judged by the same fingerprint.
    std::optional<std::uint64_t> inputs;
    bool bGenerated =
        CContentsCommands::GenerateDocuments(&doc, doc.GetRoot(), nullptr, &inputs, &ahead);
    bool bHelpFiles = CStarterPage::WriteIfMissing(doc);
    bHelpFiles = CHelpFiles::Generate(doc, inputs) && bHelpFiles;
    // DocFiles holds all it will: the compile looks at it while the project
    // is saved (next to DocFiles, not inside).
    CHelpCompiler compiler(doc);
    compiler.SetSkipUnchanged(true);
    if (m_bCompile)
        compiler.StartCollecting();
    // The page times recorded by the generation are saved even when a page or
    // a help file could not be written.
    bool bSaved = SaveProject(doc, err);
    bool bImported = !ReportImportFailures(failures, err);
    // A mark is left only by a good build of a clang-engine project whose
    // every chapter the clang engine read whole.
    std::vector<CBuildMark::SChapter> noted;
    for (const CSourceReadAhead::SChapter& chapter : sources.GetChapters())
        noted.push_back({chapter.paths, chapter.nFilesKey});
    bool bMarkable = bGenerated && bHelpFiles && bSaved && bImported &&
                     noted.size() == chapters.size() && !chapters.empty();
    for (const CBuildMark::SChapter& chapter : noted)
        bMarkable = bMarkable && chapter.nFilesKey != 0;
    CBuildMark::Remove(m_strProject);
    if (!bGenerated || !bHelpFiles || !bSaved || !bImported)
        return EXIT_FAILED;
    CBuildMark next;
    next.m_output = recorder.Take();
    if (bMarkable) {
        const std::string project = doc.GetProjectFilePath();
        next.m_files = {project, doc.GetLocalOptFilePath(),
                        CImportSettings::SettingsPathFor(project),
                        CCommentRecord::PathFor(project)};
        next.m_strDocFiles = doc.GetDocFilesFolder();
        next.m_strProjName = doc.m_strProjName;
        next.m_chapters = std::move(noted);
    }
    if (m_bCompile) {
        if (!bMarkable) {
            CInterruptGuard interrupt;
            return compiler.Run(LogText) ? EXIT_OK : EXIT_FAILED;
        }
        return CompileAndMark(compiler, next, recorder) ? EXIT_OK : EXIT_FAILED;
    }
    if (bMarkable)
        StoreMark(next);
    return EXIT_OK;
}

bool CBuildCommand::CompileAndMark(CHelpCompiler& compiler, CBuildMark& mark,
                                   COutputRecorder& recorder)
{
    CCliLogSink log(recorder.Out(), recorder.Err());
    const std::string book = mark.m_strDocFiles + mark.m_strProjName + ".chm";
    const std::optional<struct stat> before = StatBook(book);
    bool bCompiled = false;
    {
        CInterruptGuard interrupt;
        compiler.SetSkipUnchanged(true);
        bCompiled = compiler.Run(LogText);
    }
    CBuildMark::Remove(m_strProject);
    if (!bCompiled)
        return false;
    // Only a compile that found the book current printed what the next one
    // with nothing to do prints.
    mark.m_bookOutput.clear();
    std::string record;
    if (SameFile(before, StatBook(book)) &&
        ToNativePath(mark.m_strDocFiles + CBookRecord::FILE_NAME, record) &&
        access(record.c_str(), F_OK) == 0) {
        mark.m_bookOutput = recorder.Take();
        mark.m_nCompiler = CompilerDigest();
    }
    StoreMark(mark);
    return true;
}

void CBuildCommand::StoreMark(CBuildMark& mark) const
{
    const std::optional<std::uint64_t> inputs = mark.DigestInputs();
    if (!inputs)
        return;
    mark.m_nInputs = *inputs;
    mark.Store(m_strProject);
}
