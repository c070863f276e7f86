#include "NodeDeleteFlow.h"

#include <QPushButton>

#include "AppText.h"
#include "ContentsUndo.h"
#include "GbText.h"
#include "TreeMessage.h"
#include "model/ContTreeNode.h"

CNodeDeleteFlow::CNodeDeleteFlow(QWidget* parent, CQuillmateDoc& doc, CContentsUndo& undo)
    : m_pParent(parent), m_doc(doc), m_undo(undo)
{
}

void CNodeDeleteFlow::Run(CContTreeNode& node, const QString& shown)
{
    if (node.GetKind() != NODE_KIND_MANUAL) {
        ShowTreeMessage(m_pParent, QMessageBox::Information,
                        Tr(node.GetKind() == NODE_KIND_CLASS ? TXT_DELETE_IMPORTED_CLASS
                                                             : TXT_DELETE_IMPORTED_FUNCTION)
                            .arg(shown));
        return;
    }

    QMessageBox box(QMessageBox::Question, Tr(TXT_DELETE_CAPTION),
                    Tr(TXT_DELETE_CONFIRM_NODE).arg(FromGb(node.GetTitle())), QMessageBox::NoButton,
                    m_pParent);
    QPushButton* ok = box.addButton(Tr(TXT_BTN_OK), QMessageBox::AcceptRole);
    box.addButton(Tr(TXT_BTN_CANCEL), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    if (box.clickedButton() == ok)
        m_undo.DeleteChapter(m_doc, node);
}
