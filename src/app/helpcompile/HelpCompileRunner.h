#pragma once

#include "helpfiles/HelpCompiler.h"

#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "platform/RunContext.h"

class CHelpCompiler;
class CQuillmateDoc;
class QThread;

// Compiles the help book of a project without freezing the window. The start
// page and the help files are written on the user-interface thread, since
// they read the tree (CBuildOperation::PrepareCompile); the compiler then
// runs on a worker thread, leaves a current book alone as a build does, and
// its lines reach the Log pane as they come. Finished follows the last line.
class CHelpCompileRunner : public QObject
{
    Q_OBJECT

public:
    explicit CHelpCompileRunner(QObject* parent = nullptr);
    // Waits for a compile that is still running.
    ~CHelpCompileRunner() override;
    CHelpCompileRunner(const CHelpCompileRunner&) = delete;
    CHelpCompileRunner& operator=(const CHelpCompileRunner&) = delete;

    // False, starting nothing, while a compile runs or when the help files
    // cannot be written (the Log pane says why).
    bool Start(CQuillmateDoc& doc,
               CHelpCompiler::ECompiler compiler = CHelpCompiler::ECompiler::Own);
    bool IsRunning() const { return m_pThread != nullptr; }
    // Stops the compiler (the previous book stays, the staging folder
    // goes); Finished follows.
    void Cancel();
    // Whether the last or running compile was asked to stop.
    bool WasCancelled() const { return m_bCancelled; }

signals:
    // bOk: the book is compiled with every page inside. detail (GB2312)
    // is the first error line of the run, if any, and its closing line.
    void Finished(bool bOk, const QByteArray& detail);

private:
    void OnThreadFinished();

    QThread* m_pThread = nullptr;
    std::unique_ptr<CHelpCompiler> m_pCompiler;
    CRunContext m_run;
    bool m_bOk = false;
    bool m_bCancelled = false;
    std::string m_strFirstError;
    std::string m_strLastLine;
};
