#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuildReport.h"
#include "helpfiles/HelpCompiler.h"

class CBuildMark;
class CContTreeNode;
class CContTreeNodeManual;
class CImportSettings;
class COutputRecorder;
class CQuillmateDoc;
class CRunContext;

// The build of a project, as the command line's build and compile and the
// desktop application's compile run it: import every chapter, generate the
// pages of the whole tree, write the help files, save, and compile the book.
// It holds the project's writer lock from reading the project to its last
// write. What it does and what fails is told to the report it is given.
//
// A build of a clang-engine project that finds everything as its last good
// build left it (CBuildMark) does nothing and reports again what that build
// reported; a compile that finds the book current leaves it alone and keeps
// what it reported in the mark too.
class CBuildOperation
{
public:
    explicit CBuildOperation(IBuildReport& report) : m_report(report) {}

    // The compiler of a build's --chm; unless told, the one the project's
    // settings name (our own writer where they name none).
    void SetCompiler(CHelpCompiler::ECompiler compiler) { m_eCompiler = compiler; }

    // Builds the project at the model path `modelProject`; with bCompile then
    // compiles the book and checks it. True when every step succeeded.
    bool Build(const std::string& modelProject, bool bCompile);
    // Writes the start page (when missing) and the help files of the project
    // and compiles them with `compiler` (unless given, the one the project's
    // settings name), whether or not the book is current.
    bool Compile(const std::string& modelProject,
                 std::optional<CHelpCompiler::ECompiler> compiler = std::nullopt);
    // The compiler the settings name.
    static CHelpCompiler::ECompiler CompilerOf(const CImportSettings& settings);

    // Writes the start page (when missing), the help files and then the web
    // help of the book into `nativeSite` (empty: the folder Site beside the
    // project file; never inside DocFiles). The site writer's lines about
    // broken links in the author's pages (UTF-8) go to `brokenLinks`. False
    // when the site could not be written or a contents or index target is
    // missing.
    bool Site(const std::string& modelProject, const std::string& nativeSite,
              std::vector<std::string>& brokenLinks);
    // The web help's folder when none is given: Site beside the project file.
    static std::string DefaultSiteFolder(const std::string& nativeProject);

    // For a project open elsewhere (the desktop application): writes the
    // start page (when missing) and the help files, and makes the compiler
    // for them, which leaves a current book alone; null when a file could not
    // be written (the Log says why).
    static std::unique_ptr<CHelpCompiler>
    PrepareCompile(CQuillmateDoc& doc,
                   CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own);

    // Every chapter below `root` in pre-order (parents before children).
    static std::vector<CContTreeNodeManual*> CollectChapters(const CContTreeNode& root);

private:
    // Compiles; a compile that finds the book current has its output kept in
    // the mark, which is then stored with the inputs as they are after it.
    bool CompileAndMark(CHelpCompiler& compiler, CBuildMark& mark, COutputRecorder& recorder,
                        CRunContext& run, const std::string& nativeProject);
    bool RunCompiler(CHelpCompiler& compiler, CRunContext& run);

    IBuildReport& m_report;
    std::optional<CHelpCompiler::ECompiler> m_eCompiler;
};
