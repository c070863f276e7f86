#include "ProjectCommand.h"

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "project/QuillmateDoc.h"

int CProjectCommand::Execute(std::ostream& out, std::ostream& err)
{
    CQuillmateDoc doc;
    if (ChangesProject() ? !OpenProjectForChange(m_strProject, doc, err)
                         : !OpenProject(m_strProject, doc, err))
        return EXIT_FAILED;
    return Run(doc, out, err);
}

void CProjectCommand::AddProjectArg(CLI::App& sub)
{
    sub.add_option("PROJECT", m_strProject, "The project file (.qmp)")->required();
}

int CProjectCommand::SaveAndReport(CQuillmateDoc& doc, std::ostream& err, bool bDone,
                                   const std::vector<CImportFailure>& failures)
{
    const bool bSaved = SaveProject(doc, err);
    const bool bFailures = ReportImportFailures(failures, err);
    return bDone && bSaved && !bFailures ? EXIT_OK : EXIT_FAILED;
}

CLI::Option* CNodeCommand::AddPathArg(CLI::App& sub, const std::string& description)
{
    return sub.add_option("PATH", m_strPath, description);
}

int CNodeCommand::Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err)
{
    int nExitCode = EXIT_OK;
    CContTreeNode* node = m_nTarget == CHAPTER ? FindChapterArg(doc, m_strPath, nExitCode, err)
                                               : FindNodeArg(doc, m_strPath, nExitCode, err);
    if (node == nullptr)
        return nExitCode;
    return RunOn(doc, *node, out, err);
}
