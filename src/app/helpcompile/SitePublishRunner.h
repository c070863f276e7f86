#pragma once

#include <atomic>
#include <string>

#include <QObject>
#include <QString>

class CQuillmateDoc;
class QThread;

// Publishes the web help of a project without freezing the window: the help
// files are written on the user-interface thread, since they read the tree;
// the site is then written on a worker thread, its Log lines and progress
// reaching the window as they come. Finished follows the last line.
class CSitePublishRunner : public QObject
{
    Q_OBJECT

public:
    explicit CSitePublishRunner(QObject* parent = nullptr);
    // Stops a writing that is still running and waits for it.
    ~CSitePublishRunner() override;
    CSitePublishRunner(const CSitePublishRunner&) = delete;
    CSitePublishRunner& operator=(const CSitePublishRunner&) = delete;

    // The folder the site of `doc` goes to: Site beside the project file.
    static QString SiteFolderFor(const CQuillmateDoc& doc);

    // False, starting nothing, while a writing runs or when the help files
    // cannot be written (the Log pane says why).
    bool Start(CQuillmateDoc& doc);
    bool IsRunning() const { return m_pThread != nullptr; }
    // Stops after the files being written; what was written stays.
    void Cancel();
    bool WasCancelled() const { return m_bCancelled; }

signals:
    void Progress(int nDone, int nTotal);
    // bOk: the site is written and its contents and index targets resolve.
    // site: the site's folder (native).
    void Finished(bool bOk, const QString& site);

private:
    void OnThreadFinished();

    QThread* m_pThread = nullptr;
    std::atomic<bool> m_bStop{false};
    bool m_bCancelled = false;
    bool m_bOk = false;
    QString m_strSite;
};
