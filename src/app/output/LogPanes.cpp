#include "LogPanes.h"

#include <QApplication>
#include <QStatusBar>
#include <QTabWidget>

#include "CoreTextView.h"
#include "GbText.h"
#include "LogGenerateDocForm.h"
#include "OutputForm.h"
#include "RunCancelButton.h"

namespace {

// Often enough to look alive, rarely enough not to slow a run down.
constexpr qint64 PAINT_INTERVAL_MS = 80;

} // namespace

CLogPanes::CLogPanes(COutputForm* log, CLogGenerateDocForm* generateDoc, QTabWidget* tabs,
                     QStatusBar* statusBar, CRunCancelButton* cancelButton)
    : m_pLog(log), m_pGenerateDoc(generateDoc), m_pTabs(tabs), m_pStatusBar(statusBar),
      m_pCancelButton(cancelButton)
{
}

void CLogPanes::AppendLog(std::string_view text)
{
    if (m_nLongRun == 0) {
        m_pLog->AppendText(text);
        return;
    }
    m_strPendingLog.append(text);
    Progress(text);
}

void CLogPanes::ShowLog()
{
    SelectTab(0);
}

void CLogPanes::AppendGenerateDoc(std::string_view text)
{
    if (m_nLongRun == 0) {
        m_pGenerateDoc->AppendText(text);
        return;
    }
    m_strPendingGenerateDoc.append(text);
    Progress(text);
}

void CLogPanes::ClearShowGenerateDoc()
{
    m_strPendingGenerateDoc.clear();
    m_pGenerateDoc->Clear();
    SelectTab(1);
}

void CLogPanes::SelectTab(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_pTabs->count())
        m_pTabs->setCurrentIndex(nIndex);
}

void CLogPanes::BeginLongRun(bool bCancellable)
{
    if (m_nLongRun++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_lastPaint.start();
        // The first line repaints at once, so that the Cancel button shows.
        m_bRepaintDue = true;
        m_bCancellable = bCancellable;
        if (m_bCancellable && m_pCancelButton != nullptr)
            m_pCancelButton->Arm();
    }
}

void CLogPanes::EndLongRun()
{
    if (m_nLongRun == 0)
        return;
    if (--m_nLongRun == 0) {
        Flush();
        if (m_pCancelButton != nullptr)
            m_pCancelButton->Disarm();
        m_bCancellable = false;
        m_pStatusBar->clearMessage();
        QApplication::restoreOverrideCursor();
    }
}

void CLogPanes::OfferCancel(std::function<void()> cancel)
{
    if (m_pCancelButton != nullptr)
        m_pCancelButton->Offer(std::move(cancel));
}

void CLogPanes::WithdrawCancel()
{
    if (m_pCancelButton != nullptr)
        m_pCancelButton->Withdraw();
}

void CLogPanes::Flush()
{
    if (!m_strPendingLog.empty()) {
        m_pLog->AppendText(m_strPendingLog);
        m_strPendingLog.clear();
    }
    if (!m_strPendingGenerateDoc.empty()) {
        m_pGenerateDoc->AppendText(m_strPendingGenerateDoc);
        m_strPendingGenerateDoc.clear();
    }
}

void CLogPanes::Progress(std::string_view text)
{
    if (!m_bRepaintDue && m_lastPaint.elapsed() < PAINT_INTERVAL_MS)
        return;
    m_bRepaintDue = false;
    Flush();
    QString line = CCoreTextView::Show(text).trimmed();
    if (!line.isEmpty())
        m_pStatusBar->showMessage(line);
    QApplication::processEvents(m_bCancellable ? QEventLoop::AllEvents
                                               : QEventLoop::ExcludeUserInputEvents);
    m_lastPaint.restart();
}
