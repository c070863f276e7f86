#pragma once

#include <QTextEdit>

class CHtmlDoc;

// An HTML page shown editable in place. The edits stay on the screen: the
// page's document never writes them back.
class CMyHtmlView : public QTextEdit
{
    Q_OBJECT

public:
    explicit CMyHtmlView(CHtmlDoc* doc, QWidget* parent = nullptr);

    CHtmlDoc* GetDocument() const { return m_pDoc; }
    // Loads the document's page; false when it cannot be read (the view then
    // says so in place of the page).
    bool InitialUpdate();

private:
    CHtmlDoc* m_pDoc;
};
