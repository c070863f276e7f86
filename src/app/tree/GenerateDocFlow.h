#pragma once

class CContTreeNode;
class CQuillmateDoc;
class QWidget;

// Generate documents: the pages of `node` and all below it are written while
// the Cancel button shows (with no node, the Generate Doc pane asks for a
// selection); pages that could not be written are counted in a warning over
// `parent`.
class CGenerateDocFlow
{
public:
    explicit CGenerateDocFlow(QWidget* parent);

    void Run(CQuillmateDoc* doc, CContTreeNode* node);

private:
    QWidget* m_pParent;
};
