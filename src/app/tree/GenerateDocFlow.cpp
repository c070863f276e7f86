#include "GenerateDocFlow.h"

#include "AppText.h"
#include "LongRun.h"
#include "TreeMessage.h"
#include "project/ContentsCommands.h"

CGenerateDocFlow::CGenerateDocFlow(QWidget* parent) : m_pParent(parent) {}

void CGenerateDocFlow::Run(CQuillmateDoc* doc, CContTreeNode* node)
{
    CPageWriter::SCounts counts;
    {
        CLongRun run(true);
        CContentsCommands::GenerateDocuments(doc, node, &counts);
    }
    if (counts.nFailed != 0)
        ShowTreeMessage(m_pParent, QMessageBox::Warning,
                        Tr(TXT_GENERATE_FAILED).arg(counts.nFailed));
}
