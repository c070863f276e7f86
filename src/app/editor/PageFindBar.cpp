#include "PageFindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

CPageFindBar::CPageFindBar(QPlainTextEdit* editor, QWidget* parent)
    : QWidget(parent), m_pEditor(editor), m_pFindEdit(new QLineEdit(this)),
      m_pReplaceEdit(new QLineEdit(this)), m_pMatchCase(new QCheckBox(tr("区分大小写"), this)),
      m_pReplaceButton(new QPushButton(tr("替换"), this)),
      m_pReplaceAllButton(new QPushButton(tr("全部替换"), this)),
      m_pReplaceLabel(new QLabel(tr("替换为："), this)), m_pStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("PageFindBar"));
    m_pFindEdit->setObjectName(QStringLiteral("findEdit"));
    m_pReplaceEdit->setObjectName(QStringLiteral("replaceEdit"));
    m_pMatchCase->setObjectName(QStringLiteral("matchCaseCheck"));
    m_pReplaceButton->setObjectName(QStringLiteral("replaceButton"));
    m_pReplaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    m_pStatus->setObjectName(QStringLiteral("findStatus"));
    m_pFindEdit->setClearButtonEnabled(true);

    auto* next = new QPushButton(tr("下一个"), this);
    next->setObjectName(QStringLiteral("findNextButton"));
    auto* previous = new QPushButton(tr("上一个"), this);
    previous->setObjectName(QStringLiteral("findPreviousButton"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeFindButton"));
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    close->setToolTip(tr("关闭"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(new QLabel(tr("查找："), this), 0, 0);
    grid->addWidget(m_pFindEdit, 0, 1);
    grid->addWidget(previous, 0, 2);
    grid->addWidget(next, 0, 3);
    grid->addWidget(m_pMatchCase, 0, 4);
    grid->addWidget(m_pStatus, 0, 5);
    grid->addWidget(close, 0, 6, Qt::AlignRight);
    grid->addWidget(m_pReplaceLabel, 1, 0);
    grid->addWidget(m_pReplaceEdit, 1, 1);
    grid->addWidget(m_pReplaceButton, 1, 2);
    grid->addWidget(m_pReplaceAllButton, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);

    connect(m_pFindEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(m_pReplaceEdit, &QLineEdit::returnPressed, this, &CPageFindBar::ReplaceOne);
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(m_pReplaceButton, &QPushButton::clicked, this, &CPageFindBar::ReplaceOne);
    connect(m_pReplaceAllButton, &QPushButton::clicked, this, &CPageFindBar::ReplaceAll);
    connect(close, &QToolButton::clicked, this, &CPageFindBar::Close);
    connect(m_pFindEdit, &QLineEdit::textChanged, this, &CPageFindBar::OnSearchEdited);
    connect(m_pMatchCase, &QCheckBox::toggled, this, &CPageFindBar::OnSearchEdited);
    ShowReplaceRow(false);
    hide();
}

void CPageFindBar::Open(bool bReplace)
{
    const QString selected = m_pEditor->textCursor().selectedText();
    // A selection of several lines holds paragraph separators, which no
    // one-line field can look for.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_pFindEdit->setText(selected);
    ShowReplaceRow(bReplace);
    show();
    m_pStatus->clear();
    m_pFindEdit->setFocus();
    m_pFindEdit->selectAll();
    emit SearchChanged(GetFindText(), IsMatchCase());
}

void CPageFindBar::SetFindText(const QString& text)
{
    m_pFindEdit->setText(text);
}

QString CPageFindBar::GetFindText() const
{
    return m_pFindEdit->text();
}

bool CPageFindBar::IsMatchCase() const
{
    return m_pMatchCase->isChecked();
}

void CPageFindBar::SetMatchCase(bool bMatchCase)
{
    m_pMatchCase->setChecked(bMatchCase);
}

bool CPageFindBar::FindNext(bool bBackward)
{
    const QString text = GetFindText();
    m_pStatus->clear();
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (IsMatchCase())
        flags |= QTextDocument::FindCaseSensitively;
    if (bBackward)
        flags |= QTextDocument::FindBackward;
    QTextDocument* document = m_pEditor->document();
    QTextCursor found = document->find(text, m_pEditor->textCursor(), flags);
    if (found.isNull()) {
        QTextCursor wrap(document);
        if (bBackward)
            wrap.movePosition(QTextCursor::End);
        found = document->find(text, wrap, flags);
    }
    if (found.isNull()) {
        m_pStatus->setText(tr("找不到“%1”。").arg(text));
        return false;
    }
    m_pEditor->setTextCursor(found);
    m_pEditor->ensureCursorVisible();
    return true;
}

bool CPageFindBar::IsSelectionHit() const
{
    const QString selected = m_pEditor->textCursor().selectedText();
    return !selected.isEmpty() &&
           selected.compare(GetFindText(),
                            IsMatchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool CPageFindBar::ReplaceOne()
{
    if (GetFindText().isEmpty())
        return false;
    bool bReplaced = false;
    if (IsSelectionHit()) {
        m_pEditor->textCursor().insertText(m_pReplaceEdit->text());
        bReplaced = true;
    }
    return FindNext() || bReplaced;
}

int CPageFindBar::ReplaceAll()
{
    const QString text = GetFindText();
    if (text.isEmpty())
        return 0;
    QTextDocument::FindFlags flags;
    if (IsMatchCase())
        flags |= QTextDocument::FindCaseSensitively;
    QTextDocument* document = m_pEditor->document();
    QTextCursor edit(document);
    edit.beginEditBlock();
    int nCount = 0;
    QTextCursor found = document->find(text, QTextCursor(document), flags);
    while (!found.isNull()) {
        found.insertText(m_pReplaceEdit->text());
        ++nCount;
        // Onward from the end of the replacement: a replacement that holds
        // the text is not replaced again.
        found = document->find(text, found, flags);
    }
    edit.endEditBlock();
    m_pStatus->setText(tr("已替换 %n 处。", nullptr, nCount));
    return nCount;
}

void CPageFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPageFindBar::Close()
{
    hide();
    m_pEditor->setFocus();
    emit SearchChanged(QString(), false);
}

void CPageFindBar::ShowReplaceRow(bool bShow)
{
    m_pReplaceLabel->setVisible(bShow);
    m_pReplaceEdit->setVisible(bShow);
    m_pReplaceButton->setVisible(bShow);
    m_pReplaceAllButton->setVisible(bShow);
}

void CPageFindBar::OnSearchEdited()
{
    m_pStatus->clear();
    if (isVisible())
        emit SearchChanged(GetFindText(), IsMatchCase());
}
