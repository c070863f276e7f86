#pragma once

#include <QWidget>

#include "CommandTarget.h"

class CQuillmateDoc;
class QPainter;
class QPrinter;

// The project's own view: the project file's path and the project folder as
// two lines of text, on the screen and on paper (print, print directly, print
// preview).
class CQuillmateView : public QWidget, public ICommandTarget
{
    Q_OBJECT

public:
    // Print directly, without the print dialog.
    static constexpr int ID_FILE_PRINT_DIRECT = 57608;

    explicit CQuillmateView(CQuillmateDoc* doc, QWidget* parent = nullptr);

    CQuillmateDoc* GetDocument() const { return m_pDoc; }
    QString GetPathText() const;
    QString GetFolderText() const;

    // The two lines at (50, 10) and (50, 60) in the device's units, with the
    // painter's font; the screen and the printer draw the same.
    void Draw(QPainter& painter) const;
    void Print(QPrinter& printer) const;
    // The printer that Print Setup prepared, shared by every print; without
    // one each print makes its own.
    void SetPrinter(QPrinter* printer) { m_pPrinter = printer; }
    QPrinter* GetPrinter() const { return m_pPrinter; }

    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    bool IsCommandEnabled(int nId) const override;
    bool OnCommand(int nId) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPrinter* m_pPrinter = nullptr;
    CQuillmateDoc* m_pDoc;
};
