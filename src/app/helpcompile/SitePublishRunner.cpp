#include "SitePublishRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "GbText.h"
#include "book/SiteWriter.h"
#include "helpfiles/HelpFiles.h"
#include "helpfiles/StarterPage.h"
#include "platform/LogSink.h"
#include "project/QuillmateDoc.h"

CSitePublishRunner::CSitePublishRunner(QObject* parent) : QObject(parent) {}

CSitePublishRunner::~CSitePublishRunner()
{
    if (m_pThread != nullptr) {
        Cancel();
        m_pThread->wait();
        delete m_pThread;
    }
}

QString CSitePublishRunner::SiteFolderFor(const CQuillmateDoc& doc)
{
    return QFileInfo(NativeFromModel(doc.GetProjectFilePath()))
        .absoluteDir()
        .filePath(QStringLiteral("Site"));
}

bool CSitePublishRunner::Start(CQuillmateDoc& doc)
{
    if (IsRunning())
        return false;
    CStarterPage::WriteIfMissing(doc);
    if (!CHelpFiles::Generate(doc))
        return false;
    m_bStop = false;
    m_bCancelled = false;
    m_bOk = false;
    m_strSite = SiteFolderFor(doc);
    const std::string book = NativeFromModel(doc.GetDocFilesFolder()).toStdString();
    const std::string site = m_strSite.toStdString();
    m_pThread = QThread::create([this, book, site] {
        CSiteWriter::SHooks hooks;
        // The log sink belongs to the user-interface thread.
        hooks.log = [this](std::string_view line) {
            QMetaObject::invokeMethod(
                this, [text = std::string(line)] { LogText(text); }, Qt::QueuedConnection);
        };
        hooks.progress = [this](std::size_t nDone, std::size_t nTotal) {
            // A step in a hundred is enough for a progress bar.
            if (nTotal < 100 || nDone % (nTotal / 100) == 0 || nDone == nTotal)
                emit Progress(static_cast<int>(nDone), static_cast<int>(nTotal));
        };
        hooks.cancelled = [this] { return m_bStop.load(); };
        const bool bOk = CSiteWriter::Write(book, site, hooks).bOk;
        QMetaObject::invokeMethod(
            this, [this, bOk] { m_bOk = bOk; }, Qt::QueuedConnection);
    });
    connect(m_pThread, &QThread::finished, this, &CSitePublishRunner::OnThreadFinished,
            Qt::QueuedConnection);
    ShowLog();
    m_pThread->start();
    return true;
}

void CSitePublishRunner::Cancel()
{
    if (!IsRunning())
        return;
    m_bCancelled = true;
    m_bStop = true;
}

void CSitePublishRunner::OnThreadFinished()
{
    m_pThread->wait();
    delete m_pThread;
    m_pThread = nullptr;
    emit Finished(m_bOk, m_strSite);
}
