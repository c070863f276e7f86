#include "HelpCompileRunner.h"

#include <QThread>

#include "build/BuildOperation.h"
#include "helpfiles/HelpCompiler.h"
#include "platform/LogSink.h"
#include "project/QuillmateDoc.h"

CHelpCompileRunner::CHelpCompileRunner(QObject* parent) : QObject(parent) {}

CHelpCompileRunner::~CHelpCompileRunner()
{
    // Closing the program stops the compiler instead of waiting for it.
    if (m_pThread != nullptr) {
        Cancel();
        m_pThread->wait();
        delete m_pThread;
    }
}

bool CHelpCompileRunner::Start(CQuillmateDoc& doc, CHelpCompiler::ECompiler compiler)
{
    if (IsRunning())
        return false;
    // As the command line's compile within a build: a book that is current
    // is left alone.
    m_pCompiler = CBuildOperation::PrepareCompile(doc, compiler);
    if (m_pCompiler == nullptr)
        return false;
    // A run of its own: the window stays usable, and other commands run on
    // the document meanwhile.
    m_run.ClearCancel();
    m_pCompiler->SetRun(&m_run);
    m_bOk = false;
    m_bCancelled = false;
    m_strLastLine.clear();
    m_strFirstError.clear();
    CHelpCompiler* pCompiler = m_pCompiler.get();
    m_pThread = QThread::create([this, pCompiler] {
        const bool bOk = pCompiler->Run([this](std::string_view line) {
            // The log sink belongs to the user-interface thread.
            QMetaObject::invokeMethod(
                this,
                [this, text = std::string(line)] {
                    LogText(text);
                    if (m_strFirstError.empty() && text.compare(0, 5, "Error") == 0)
                        m_strFirstError = text;
                    m_strLastLine = text;
                },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this, [this, bOk] { m_bOk = bOk; }, Qt::QueuedConnection);
    });
    connect(m_pThread, &QThread::finished, this, &CHelpCompileRunner::OnThreadFinished,
            Qt::QueuedConnection);
    ShowLog();
    m_pThread->start();
    return true;
}

void CHelpCompileRunner::Cancel()
{
    if (!IsRunning())
        return;
    m_bCancelled = true;
    m_run.RequestCancel();
}

void CHelpCompileRunner::OnThreadFinished()
{
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
    m_pCompiler.reset();
    m_run.ClearCancel();
    std::string detail = m_strFirstError;
    if (m_strLastLine != m_strFirstError)
        detail += (detail.empty() ? "" : "\n") + m_strLastLine;
    emit Finished(m_bOk, QByteArray::fromStdString(detail));
}
