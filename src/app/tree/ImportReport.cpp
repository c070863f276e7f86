#include "ImportReport.h"

#include <QMessageBox>

#include "AppText.h"
#include "CoreTextView.h"
#include "GbText.h"
#include "project/ContentsCommands.h"

void ShowImportFailures(QWidget* parent, const std::vector<CImportFailure>& failures)
{
    if (failures.empty())
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Quillmate"),
                    CCoreTextView::Show(CContentsCommands::FormatImportFailures(failures)),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("ImportFailures"));
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}
