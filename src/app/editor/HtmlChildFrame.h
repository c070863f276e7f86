#pragma once

#include <memory>

#include <QMdiSubWindow>

class CHtmlDoc;
class CMyHtmlView;

// The window of an HTML page, captioned with the page's title. It owns the
// page's document; closing it discards any edits without asking.
class CHtmlChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit CHtmlChildFrame(std::unique_ptr<CHtmlDoc> doc, QWidget* parent = nullptr);
    ~CHtmlChildFrame() override;

    CHtmlDoc* GetDocument() const { return m_pDoc.get(); }
    CMyHtmlView* GetView() const { return m_pView; }

private:
    std::unique_ptr<CHtmlDoc> m_pDoc;
    CMyHtmlView* m_pView;
};
