#include "TreeMessage.h"

#include "AppText.h"

void ShowTreeMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QStringLiteral("Quillmate"), text, QMessageBox::NoButton, parent);
    box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.exec();
}
