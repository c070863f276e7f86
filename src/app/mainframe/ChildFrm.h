#pragma once

#include <QMdiSubWindow>

class CQuillmateDoc;
class CQuillmateView;

// The project's own window inside the multiple-document area, holding the
// project view, captioned "工程". It is kept hidden after a project opens (the
// workspace bar shows the project); the Window menu brings it up. Closing it
// destroys only the window, never the project.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit CChildFrame(CQuillmateDoc* doc, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CQuillmateDoc* GetDocument() const { return m_pDoc; }
    CQuillmateView* GetView() const { return m_pView; }

    // The project window made last that still exists, or null.
    static CChildFrame* GetProjectFrame();

private:
    CQuillmateDoc* m_pDoc;
    CQuillmateView* m_pView;
};
