#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <QElapsedTimer>

#include "platform/LogSink.h"

class COutputForm;
class CLogGenerateDocForm;
class CRunCancelButton;
class QTabWidget;
class QStatusBar;

// The log sink of the desktop application: the two panes of the output bar.
// Parsing and generation run on the user-interface thread, so while a long
// run is under way (BeginLongRun/EndLongRun) the lines are gathered and
// handed to the panes in one piece at each repaint, every 80 ms and at the
// end of the run, together with the latest line for the status bar. Outside
// a run every line reaches its pane at once. During a run that can be
// cancelled the status bar shows a Cancel button, the only control that
// takes input until the run ends; in any other run user input waits.
class CLogPanes : public ILogSink
{
public:
    CLogPanes(COutputForm* log, CLogGenerateDocForm* generateDoc, QTabWidget* tabs,
              QStatusBar* statusBar, CRunCancelButton* cancelButton);

    void AppendLog(std::string_view text) override;
    void ShowLog() override;
    void AppendGenerateDoc(std::string_view text) override;
    void ClearShowGenerateDoc() override;

    void SelectTab(int nIndex);
    // bCancellable: an import or a generation, which stops between files or
    // pages when the Cancel button is clicked.
    void BeginLongRun(bool bCancellable = false);
    void EndLongRun();
    bool IsInLongRun() const { return m_nLongRun > 0; }
    // A run on another thread (a compile): the Cancel button shows until
    // WithdrawCancel, the window stays usable, and a click calls `cancel`.
    void OfferCancel(std::function<void()> cancel);
    void WithdrawCancel();
    // Hands the gathered lines to the panes.
    void Flush();

private:
    void Progress(std::string_view text);

    COutputForm* m_pLog;
    CLogGenerateDocForm* m_pGenerateDoc;
    QTabWidget* m_pTabs;
    QStatusBar* m_pStatusBar;
    CRunCancelButton* m_pCancelButton;
    int m_nLongRun = 0;
    bool m_bCancellable = false;
    bool m_bRepaintDue = false;
    QElapsedTimer m_lastPaint;
    std::string m_strPendingLog;
    std::string m_strPendingGenerateDoc;
};
