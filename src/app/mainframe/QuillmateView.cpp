#include "QuillmateView.h"

#include <memory>

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "CommandIds.h"
#include "GbText.h"
#include "project/QuillmateDoc.h"

CQuillmateView::CQuillmateView(CQuillmateDoc* doc, QWidget* parent) : QWidget(parent), m_pDoc(doc)
{
    setObjectName(QStringLiteral("QuillmateView"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QString CQuillmateView::GetPathText() const
{
    return m_pDoc != nullptr ? NativeFromModel(m_pDoc->GetPathName()) : QString();
}

QString CQuillmateView::GetFolderText() const
{
    return m_pDoc != nullptr ? NativeFromModel(m_pDoc->GetProjSetting().m_strProjectDir)
                             : QString();
}

void CQuillmateView::Draw(QPainter& painter) const
{
    // The positions name the top of the text, as on the Windows device.
    const int ascent = painter.fontMetrics().ascent();
    painter.drawText(QPoint(50, 10 + ascent), GetPathText());
    painter.drawText(QPoint(50, 60 + ascent), GetFolderText());
}

void CQuillmateView::Print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    Draw(painter);
    painter.end();
}

void CQuillmateView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
}

namespace {

// The printer handed to the view, otherwise one for this request only.
QPrinter& ChoosePrinter(QPrinter* shared, std::unique_ptr<QPrinter>& own)
{
    if (shared != nullptr)
        return *shared;
    own = std::make_unique<QPrinter>();
    return *own;
}

} // namespace

void CQuillmateView::OnFilePrint()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = ChoosePrinter(m_pPrinter, own);
    QPrintDialog dialog(&printer, window());
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

void CQuillmateView::OnFilePrintDirect()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = ChoosePrinter(m_pPrinter, own);
    Print(printer);
}

void CQuillmateView::OnFilePrintPreview()
{
    std::unique_ptr<QPrinter> own;
    QPrinter& printer = ChoosePrinter(m_pPrinter, own);
    QPrintPreviewDialog preview(&printer, window());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { Print(*target); });
    preview.exec();
}

bool CQuillmateView::IsCommandEnabled(int nId) const
{
    return nId == ID_FILE_PRINT || nId == ID_FILE_PRINT_DIRECT || nId == ID_FILE_PRINT_PREVIEW;
}

bool CQuillmateView::OnCommand(int nId)
{
    switch (nId) {
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrintDirect();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    default:
        return false;
    }
}
