#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "model/ImportFailure.h"

class CContTreeNode;
class CQuillmateDoc;

namespace CLI {
class Option;
}

// A command on an existing project: the base opens it (a command that changes
// the project or writes its files takes the writer lock first and holds it
// until its own step has saved, so a concurrent writer's change is never
// lost), runs the command's own step, and turns the save into the exit code.
class CProjectCommand : public CCliCommand
{
public:
    int Execute(std::ostream& out, std::ostream& err) final;

protected:
    // The PROJECT argument of the subcommand.
    void AddProjectArg(CLI::App& sub);
    // Whether this run changes the project or writes its files.
    virtual bool ChangesProject() const { return true; }
    // The command's own step on the open project; returns the exit code.
    virtual int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) = 0;

    // Saves and reports: the exit code of a step that did (bDone) what it set
    // out to, with the source files an import could not read printed after
    // the save's own message.
    static int SaveAndReport(CQuillmateDoc& doc, std::ostream& err, bool bDone = true,
                             const std::vector<CImportFailure>& failures = {});

    std::string m_strProject;
};

// A project command on the node a PATH argument names.
class CNodeCommand : public CProjectCommand
{
protected:
    enum ETarget
    {
        ANY_NODE,
        CHAPTER, // a class or function node is refused
    };
    explicit CNodeCommand(ETarget nTarget) : m_nTarget(nTarget) {}

    CLI::Option* AddPathArg(CLI::App& sub, const std::string& description);
    // The command's own step on the node (a CContTreeNodeManual for CHAPTER).
    virtual int RunOn(CQuillmateDoc& doc, CContTreeNode& node, std::ostream& out,
                      std::ostream& err) = 0;

    std::string m_strPath;

private:
    int Run(CQuillmateDoc& doc, std::ostream& out, std::ostream& err) final;

    ETarget m_nTarget;
};
