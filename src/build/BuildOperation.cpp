#include "BuildOperation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "ClangImport/ClangImporter.h"
#include "ClangImport/SourceReadAhead.h"
#include "OutputRecorder.h"
#include "book/BookRecord.h"
#include "book/SiteWriter.h"
#include "helpfiles/HelpCompiler.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "model/ContTreeNodeManual.h"
#include "model/PagePrestat.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/BuildMark.h"
#include "project/CommentRecord.h"
#include "project/ContentsCommands.h"
#include "project/ImportSettings.h"
#include "project/QuillmateDoc.h"

namespace {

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

// Whether the build the mark records took in what the project at
// `modelProject` holds now.
bool IsCurrent(const CBuildMark& mark, const std::string& modelProject,
               const std::string& nativeCache)
{
    // A mark that came along with a copy of the project's folder describes
    // the original's files, output and book.
    if (mark.m_files.empty() || mark.m_files.front() != modelProject)
        return false;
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
    // A problem with the options is reported by each chapter's import.
    if (!importer.GetProblems().empty())
        return false;
    for (const CBuildMark::SChapter& chapter : mark.m_chapters) {
        std::uint64_t key = 0;
        if (!importer.KeyFiles(chapter.paths, key) || key != chapter.nFilesKey)
            return false;
    }
    return true;
}

// The compiler `told`, else the one the project's settings name.
bool ChooseCompiler(IBuildReport& report, const std::string& modelProject,
                    const std::optional<CHelpCompiler::ECompiler>& told,
                    CHelpCompiler::ECompiler& compiler)
{
    if (told) {
        compiler = *told;
        return true;
    }
    CImportSettings settings;
    std::string error;
    if (!settings.ReadForProject(modelProject, error)) {
        report.Error(CImportSettings::DescribeProjectFailure(modelProject, error));
        return false;
    }
    compiler = CBuildOperation::CompilerOf(settings);
    return true;
}

void StoreMark(CBuildMark& mark, const std::string& nativeProject)
{
    const std::optional<std::uint64_t> inputs = mark.DigestInputs();
    if (!inputs)
        return;
    mark.m_nInputs = *inputs;
    mark.Store(nativeProject);
}

// The compile step as the report sees it: it ends however the compile does.
class CCompileStep
{
public:
    CCompileStep(IBuildReport& report, CRunContext& run) : m_report(report), m_run(run)
    {
        m_report.OnStep(IBuildReport::STEP_COMPILE, m_run);
    }
    ~CCompileStep() { m_report.OnStep(IBuildReport::STEP_DONE, m_run); }
    CCompileStep(const CCompileStep&) = delete;
    CCompileStep& operator=(const CCompileStep&) = delete;

private:
    IBuildReport& m_report;
    CRunContext& m_run;
};

bool Lock(IBuildReport& report, const std::string& modelProject, CQuillmateDoc& doc)
{
    std::string error;
    if (!doc.LockProject(modelProject, error)) {
        report.Error(error);
        return false;
    }
    return true;
}

bool Open(IBuildReport& report, const std::string& modelProject, CQuillmateDoc& doc)
{
    std::string error;
    if (!doc.OnOpenDocument(modelProject, error)) {
        report.Error(error);
        return false;
    }
    if (!doc.GetLocalOptProblem().empty())
        report.Error(doc.GetLocalOptProblem());
    return true;
}

bool Save(IBuildReport& report, CQuillmateDoc& doc)
{
    std::string error;
    if (!doc.DoFileSave(error)) {
        report.Error(error);
        return false;
    }
    return true;
}

} // namespace

bool CBuildOperation::RunCompiler(CHelpCompiler& compiler, CRunContext& run)
{
    compiler.SetRun(&run);
    CCompileStep step(m_report, run);
    return compiler.Run(LogText);
}

bool CBuildOperation::Build(const std::string& modelProject, bool bCompile)
{
    std::string nativeProject;
    if (!ToNativePath(modelProject, nativeProject))
        nativeProject = modelProject;
    const std::string nativeCache = CImportSettings::CachePathFor(nativeProject);
    // The sources the last build imported are read while the project opens.
    CSourceReadAhead sources(nativeCache);
    CQuillmateDoc doc;
    CRunContext& run = doc.GetRun();
    doc.SetReadAhead(&sources);
    COutputRecorder recorder(m_report, run);
    if (!Lock(recorder, modelProject, doc))
        return false;
    CHelpCompiler::ECompiler eCompiler = CHelpCompiler::ECompiler::Own;
    if (bCompile && !ChooseCompiler(recorder, modelProject, m_eCompiler, eCompiler))
        return false;

    // A build of what the last good build left has nothing to do.
    CBuildMark mark;
    if (mark.Load(nativeProject) && IsCurrent(mark, modelProject, nativeCache)) {
        COutputRecorder::Replay(mark.m_output, m_report);
        if (!bCompile)
            return true;
        CHelpCompiler compiler(mark.m_strDocFiles, mark.m_strProjName);
        compiler.SetCompiler(eCompiler);
        if (!mark.m_bookOutput.empty() && mark.m_nCompiler == compiler.GetCompilerDigest()) {
            COutputRecorder::Replay(mark.m_bookOutput, m_report);
            return true;
        }
        recorder.Take();
        return CompileAndMark(compiler, mark, recorder, run, nativeProject);
    }

    if (!Open(recorder, modelProject, doc))
        return false;
    recorder.InstallAsLogSink();
    m_report.OnStep(IBuildReport::STEP_IMPORT, run);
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
    m_report.OnStep(IBuildReport::STEP_GENERATE, run);
    std::optional<std::uint64_t> inputs;
    bool bGenerated =
        CContentsCommands::GenerateDocuments(&doc, doc.GetRoot(), nullptr, &inputs, &ahead, true);
    m_report.OnStep(IBuildReport::STEP_HELP_FILES, run);
    bool bHelpFiles = CStarterPage::WriteIfMissing(doc);
    bHelpFiles = CHelpFiles::Generate(doc, inputs) && bHelpFiles;
    // DocFiles holds all it will: the compile looks at it while the project
    // is saved (next to DocFiles, not inside).
    CHelpCompiler compiler(doc);
    compiler.SetCompiler(eCompiler);
    compiler.SetSkipUnchanged(true);
    if (bCompile)
        compiler.StartCollecting();
    // The page times recorded by the generation are saved even when a page or
    // a help file could not be written.
    bool bSaved = Save(recorder, doc);
    bool bImported = failures.empty();
    if (!bImported)
        recorder.Error(CContentsCommands::FormatImportFailures(failures));
    // A mark is left only by a good build of a clang-engine project whose
    // every chapter the clang engine read whole.
    std::vector<CBuildMark::SChapter> noted;
    for (const CSourceReadAhead::SChapter& chapter : sources.GetChapters())
        noted.push_back({chapter.paths, chapter.nFilesKey});
    bool bMarkable = bGenerated && bHelpFiles && bSaved && bImported &&
                     noted.size() == chapters.size() && !chapters.empty();
    for (const CBuildMark::SChapter& chapter : noted)
        bMarkable = bMarkable && chapter.nFilesKey != 0;
    CBuildMark::Remove(nativeProject);
    if (!bGenerated || !bHelpFiles || !bSaved || !bImported)
        return false;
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
    if (bCompile) {
        if (!bMarkable)
            return RunCompiler(compiler, run);
        return CompileAndMark(compiler, next, recorder, run, nativeProject);
    }
    if (bMarkable)
        StoreMark(next, nativeProject);
    return true;
}

bool CBuildOperation::CompileAndMark(CHelpCompiler& compiler, CBuildMark& mark,
                                     COutputRecorder& recorder, CRunContext& run,
                                     const std::string& nativeProject)
{
    recorder.InstallAsLogSink();
    const std::string book = mark.m_strDocFiles + mark.m_strProjName + ".chm";
    const std::optional<struct stat> before = StatBook(book);
    compiler.SetSkipUnchanged(true);
    const bool bCompiled = RunCompiler(compiler, run);
    CBuildMark::Remove(nativeProject);
    if (!bCompiled)
        return false;
    // Only a compile that found the book current reported what the next one
    // with nothing to do reports.
    mark.m_bookOutput.clear();
    std::string record;
    if (SameFile(before, StatBook(book)) &&
        ToNativePath(mark.m_strDocFiles + CBookRecord::FILE_NAME, record) &&
        access(record.c_str(), F_OK) == 0) {
        mark.m_bookOutput = recorder.Take();
        mark.m_nCompiler = compiler.GetCompilerDigest();
    }
    StoreMark(mark, nativeProject);
    return true;
}

bool CBuildOperation::Compile(const std::string& modelProject,
                              std::optional<CHelpCompiler::ECompiler> told)
{
    CQuillmateDoc doc;
    CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own;
    if (!Lock(m_report, modelProject, doc) ||
        !ChooseCompiler(m_report, modelProject, told, compiler) ||
        !Open(m_report, modelProject, doc))
        return false;
    // Nothing of a compile is replayed: the recorder only passes it on.
    COutputRecorder log(m_report, doc.GetRun());
    log.InstallAsLogSink();
    CCompileStep step(m_report, doc.GetRun());
    if (!CStarterPage::WriteIfMissing(doc))
        return false;
    return CHelpCompiler::CompileProject(doc, LogText, compiler);
}

bool CBuildOperation::Site(const std::string& modelProject, const std::string& nativeSite,
                           std::vector<std::string>& brokenLinks)
{
    CQuillmateDoc doc;
    if (!Lock(m_report, modelProject, doc) || !Open(m_report, modelProject, doc))
        return false;
    COutputRecorder log(m_report, doc.GetRun());
    log.InstallAsLogSink();
    bool bOk = CStarterPage::WriteIfMissing(doc);
    bOk = CHelpFiles::Generate(doc) && bOk;
    if (!bOk)
        return false;
    std::string book;
    std::string project;
    if (!ToNativePath(doc.GetDocFilesFolder(), book) ||
        !ToNativePath(doc.GetProjectFilePath(), project)) {
        m_report.Error("Error: the DocFiles folder has no name on this system");
        return false;
    }
    std::error_code ec;
    const std::string site = nativeSite.empty()
                                 ? DefaultSiteFolder(project)
                                 : std::filesystem::absolute(nativeSite, ec).string();
    CSiteWriter::SHooks hooks;
    const CRunContext& run = doc.GetRun();
    hooks.cancelled = [&run] { return run.IsCancelRequested(); };
    CSiteWriter::SResult result = CSiteWriter::Write(book, site, hooks);
    brokenLinks = std::move(result.brokenLinks);
    return result.bOk;
}

CHelpCompiler::ECompiler CBuildOperation::CompilerOf(const CImportSettings& settings)
{
    return settings.m_nHelpCompiler == CImportSettings::HELP_COMPILER_CHMCMD
               ? CHelpCompiler::ECompiler::Chmcmd
               : CHelpCompiler::ECompiler::Own;
}

std::string CBuildOperation::DefaultSiteFolder(const std::string& nativeProject)
{
    std::error_code ec;
    return (std::filesystem::absolute(nativeProject, ec).parent_path() / "Site").string();
}

std::unique_ptr<CHelpCompiler> CBuildOperation::PrepareCompile(CQuillmateDoc& doc,
                                                               CHelpCompiler::ECompiler eCompiler)
{
    if (!CStarterPage::WriteIfMissing(doc) || !CHelpFiles::Generate(doc))
        return nullptr;
    auto compiler = std::make_unique<CHelpCompiler>(doc);
    compiler->SetCompiler(eCompiler);
    compiler->SetSkipUnchanged(true);
    return compiler;
}

std::vector<CContTreeNodeManual*> CBuildOperation::CollectChapters(const CContTreeNode& root)
{
    std::vector<CContTreeNodeManual*> chapters;
    std::vector<CContTreeNode*> pending;
    // Pushed last to first, so that the first child comes off first.
    auto pushChapters = [&pending](const CContTreeNode& node) {
        const auto& children = node.GetChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->GetKind() == NODE_KIND_MANUAL)
                pending.push_back(it->get());
        }
    };
    pushChapters(root);
    while (!pending.empty()) {
        CContTreeNode* node = pending.back();
        pending.pop_back();
        chapters.push_back(static_cast<CContTreeNodeManual*>(node));
        pushChapters(*node);
    }
    return chapters;
}
