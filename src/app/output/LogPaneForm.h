#pragma once

#include <string_view>

#include <QWidget>

class QPlainTextEdit;

// A form holding one read-only multi-line text box that fills it: the common
// part of the Log and Generate Doc panes of the output bar.
class CLogPaneForm : public QWidget
{
    Q_OBJECT

public:
    CLogPaneForm(int nTextLimit, QWidget* parent = nullptr);

    // Appends GB2312 text at the end and scrolls it into view. "\r\n" and a
    // lone "\n" end a line. Once the box holds its limit, further text is
    // refused (only the part that still fits is taken).
    void AppendText(std::string_view text);
    void Clear();
    QString GetText() const;
    int GetTextLimit() const { return m_nTextLimit; }
    QPlainTextEdit* GetEdit() const { return m_pEdit; }

private:
    QPlainTextEdit* m_pEdit;
    int m_nTextLimit;
};
