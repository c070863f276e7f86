#include "LogPaneForm.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "CoreTextView.h"
#include "GbText.h"

CLogPaneForm::CLogPaneForm(int nTextLimit, QWidget* parent)
    : QWidget(parent), m_pEdit(new QPlainTextEdit(this)), m_nTextLimit(nTextLimit)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit);
    m_pEdit->setReadOnly(true);
    m_pEdit->setUndoRedoEnabled(false);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CLogPaneForm::AppendText(std::string_view text)
{
    QString line = CCoreTextView::Show(text);
    line.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The document counts one character for its final paragraph end.
    int nUsed = m_pEdit->document()->characterCount() - 1;
    int nRoom = m_nTextLimit - nUsed;
    if (nRoom <= 0)
        return;
    if (line.size() > nRoom)
        line.truncate(nRoom);

    QTextCursor cursor(m_pEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
    m_pEdit->setTextCursor(cursor);
    m_pEdit->ensureCursorVisible();
}

void CLogPaneForm::Clear()
{
    m_pEdit->clear();
}

QString CLogPaneForm::GetText() const
{
    return m_pEdit->toPlainText();
}
