#pragma once

#include <string_view>

#include <QElapsedTimer>

#include "platform/LogSink.h"

class COutputForm;
class CLogGenerateDocForm;
class QTabWidget;
class QStatusBar;

// The log sink of the desktop application: the two panes of the output bar.
// Parsing and generation run on the user-interface thread, so while a long
// run is under way (BeginLongRun/EndLongRun) each line also goes to the
// status bar and the window is repainted now and then; user input waits
// until the run ends.
class CLogPanes : public ILogSink
{
public:
    CLogPanes(COutputForm* log, CLogGenerateDocForm* generateDoc, QTabWidget* tabs,
              QStatusBar* statusBar);

    void AppendLog(std::string_view text) override;
    void ShowLog() override;
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override;

    void SelectTab(int nIndex);
    void BeginLongRun();
    void EndLongRun();
    bool IsInLongRun() const { return m_nLongRun > 0; }

private:
    void Progress(std::string_view text);

    COutputForm* m_pLog;
    CLogGenerateDocForm* m_pGenerateDoc;
    QTabWidget* m_pTabs;
    QStatusBar* m_pStatusBar;
    int m_nLongRun = 0;
    QElapsedTimer m_lastPaint;
};
