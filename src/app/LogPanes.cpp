#include "LogPanes.h"

#include <QApplication>
#include <QStatusBar>
#include <QTabWidget>

#include "GbText.h"
#include "LogGenerateDocForm.h"
#include "OutputForm.h"

namespace {

// Often enough to look alive, rarely enough not to slow a run down.
constexpr qint64 PAINT_INTERVAL_MS = 80;

} // namespace

CLogPanes::CLogPanes(COutputForm* log, CLogGenerateDocForm* generateDoc, QTabWidget* tabs,
                     QStatusBar* statusBar)
    : m_pLog(log), m_pGenerateDoc(generateDoc), m_pTabs(tabs), m_pStatusBar(statusBar)
{
}

void CLogPanes::AppendLog(std::string_view text)
{
    m_pLog->AppendText(text);
    Progress(text);
}

void CLogPanes::ShowLog()
{
    SelectTab(0);
}

void CLogPanes::AppendGenerateDoc(std::string_view text)
{
    m_pGenerateDoc->AppendText(text);
    Progress(text);
}

void CLogPanes::ClearShowGenerateDoc()
{
    m_pGenerateDoc->Clear();
    SelectTab(1);
}

void CLogPanes::SelectTab(int nIndex)
{
    if (nIndex >= 0 && nIndex < m_pTabs->count())
        m_pTabs->setCurrentIndex(nIndex);
}

void CLogPanes::BeginLongRun()
{
    if (m_nLongRun++ == 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_lastPaint.start();
    }
}

void CLogPanes::EndLongRun()
{
    if (m_nLongRun == 0)
        return;
    if (--m_nLongRun == 0) {
        m_pStatusBar->clearMessage();
        QApplication::restoreOverrideCursor();
    }
}

void CLogPanes::Progress(std::string_view text)
{
    if (m_nLongRun == 0)
        return;
    if (m_lastPaint.elapsed() < PAINT_INTERVAL_MS)
        return;
    QString line = FromGb(text).trimmed();
    if (!line.isEmpty())
        m_pStatusBar->showMessage(line);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_lastPaint.restart();
}
