#include "ContentsUndo.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "AppText.h"
#include "GbText.h"
#include "model/ContTreeNodeManual.h"
#include "project/ChapterFiles.h"
#include "project/ContentsCommands.h"
#include "project/QuillmateDoc.h"

namespace {

// A node by its place: the child numbers from the root down, and what it
// was there (title and kind) to tell a node that took its place.
class CNodePlace
{
public:
    CNodePlace() = default;
    explicit CNodePlace(const CContTreeNode& node) { Take(node); }

    void Take(const CContTreeNode& node)
    {
        m_path.clear();
        for (const CContTreeNode* n = &node; n->GetParent() != nullptr; n = n->GetParent())
            m_path.insert(m_path.begin(), n->GetParent()->IndexOf(n));
        m_strTitle = node.GetTitle();
        m_nKind = node.GetKind();
    }

    CContTreeNode* Find(const CQuillmateDoc& doc) const
    {
        CContTreeNode* node = doc.GetRoot();
        for (int i : m_path) {
            if (node == nullptr || i < 0 || i >= node->GetChildCount())
                return nullptr;
            node = node->GetChild(i);
        }
        if (node == nullptr || node->GetTitle() != m_strTitle || node->GetKind() != m_nKind)
            return nullptr;
        return node;
    }

    // The place of the node's parent; GetIndex is the node's number below it.
    CNodePlace Parent(const CQuillmateDoc& doc) const
    {
        CNodePlace parent;
        CContTreeNode* node = Find(doc);
        if (node != nullptr && node->GetParent() != nullptr)
            parent.Take(*node->GetParent());
        return parent;
    }
    int GetIndex() const { return m_path.empty() ? -1 : m_path.back(); }

private:
    std::vector<int> m_path;
    std::string m_strTitle;
    int m_nKind = -1;
};

QString TitleOf(const CContTreeNode& node)
{
    return FromGb(node.GetTitle());
}

class CContentsUndoCommand : public QUndoCommand
{
public:
    explicit CContentsUndoCommand(CQuillmateDoc& doc) : m_doc(doc) {}

protected:
    CQuillmateDoc& m_doc;
};

// The first redo inserts (and imports); later ones put the chapter back as
// the undo took it.
class CInsertCommand : public CContentsUndoCommand
{
public:
    CInsertCommand(CQuillmateDoc& doc, CContTreeNode* selected,
                   std::unique_ptr<CContTreeNodeManual> node, bool bTopLevel,
                   std::vector<CImportFailure>* pFailures)
        : CContentsUndoCommand(doc), m_pSelected(selected), m_pNew(std::move(node)),
          m_bTopLevel(bTopLevel), m_pFailures(pFailures)
    {
        setText(Tr(TXT_UNDO_INSERT).arg(FromGb(m_pNew->GetTitle())));
    }

    CContTreeNodeManual* GetInserted() const { return m_pInserted; }

    void redo() override
    {
        if (m_pNew) {
            m_pInserted = CContentsCommands::InsertChapter(m_doc, m_pSelected, std::move(m_pNew),
                                                           m_bTopLevel, m_pFailures);
            m_pSelected = nullptr;
            m_pFailures = nullptr;
            if (m_pInserted == nullptr) {
                setObsolete(true);
                return;
            }
            m_place.Take(*m_pInserted);
            m_parent.Take(*m_pInserted->GetParent());
            return;
        }
        if (CContTreeNode* parent = m_parent.Find(m_doc); parent != nullptr && m_pTaken)
            CContentsCommands::PutChapter(m_doc, *parent, m_place.GetIndex(), std::move(m_pTaken));
    }

    void undo() override
    {
        if (CContTreeNode* node = m_place.Find(m_doc))
            m_pTaken = CContentsCommands::TakeChapter(m_doc, *node);
    }

private:
    CContTreeNode* m_pSelected;
    std::unique_ptr<CContTreeNodeManual> m_pNew;
    bool m_bTopLevel;
    std::vector<CImportFailure>* m_pFailures;
    CContTreeNodeManual* m_pInserted = nullptr;
    CNodePlace m_place;
    CNodePlace m_parent;
    std::unique_ptr<CContTreeNode> m_pTaken;
};

class CDeleteCommand : public CContentsUndoCommand
{
public:
    CDeleteCommand(CQuillmateDoc& doc, CContTreeNode& node)
        : CContentsUndoCommand(doc), m_place(node), m_parent(m_place.Parent(doc))
    {
        setText(Tr(TXT_UNDO_DELETE).arg(TitleOf(node)));
    }

    void redo() override
    {
        CContTreeNode* node = m_place.Find(m_doc);
        if (node != nullptr)
            m_pTaken = CContentsCommands::TakeChapter(m_doc, *node);
        if (!m_pTaken && !m_bDone)
            setObsolete(true);
        m_bDone = true;
    }

    void undo() override
    {
        if (CContTreeNode* parent = m_parent.Find(m_doc); parent != nullptr && m_pTaken)
            CContentsCommands::PutChapter(m_doc, *parent, m_place.GetIndex(), std::move(m_pTaken));
    }

private:
    CNodePlace m_place;
    CNodePlace m_parent;
    std::unique_ptr<CContTreeNode> m_pTaken;
    bool m_bDone = false;
};

// The chapter's properties before and after, each a copy without children;
// each way moves the pages' folders and imports as the dialog's OK does.
class CPropertiesCommand : public CContentsUndoCommand
{
public:
    CPropertiesCommand(CQuillmateDoc& doc, CContTreeNodeManual& chapter,
                       const CContTreeNodeManual& edited, std::vector<CImportFailure>* pFailures)
        : CContentsUndoCommand(doc), m_place(chapter), m_pBefore(chapter.Clone(true)),
          m_pAfter(edited.Clone(true)), m_pFailures(pFailures)
    {
        const bool bRenamed = chapter.GetTitle() != edited.GetTitle();
        setText(Tr(bRenamed ? TXT_UNDO_RENAME : TXT_UNDO_PROPERTIES).arg(TitleOf(chapter)));
    }

    void redo() override { Apply(*m_pAfter); }
    void undo() override { Apply(*m_pBefore); }

private:
    void Apply(const CContTreeNode& properties)
    {
        CContTreeNode* node = m_place.Find(m_doc);
        if (node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
            return;
        auto& chapter = static_cast<CContTreeNodeManual&>(*node);
        std::vector<CImportFailure> failures = CContentsCommands::ApplyChapterProperties(
            m_doc, chapter, static_cast<const CContTreeNodeManual&>(properties));
        if (m_pFailures != nullptr)
            *m_pFailures = std::move(failures);
        m_pFailures = nullptr;
        m_place.Take(chapter);
    }

    CNodePlace m_place;
    std::unique_ptr<CContTreeNode> m_pBefore;
    std::unique_ptr<CContTreeNode> m_pAfter;
    // The caller's, for the first redo only: undo and redo show no message.
    std::vector<CImportFailure>* m_pFailures;
};

// A move or a sort: the children's order as numbers, so that undo and redo
// put the same children back in the same places whatever their addresses.
class COrderCommand : public CContentsUndoCommand
{
public:
    using Operation = std::function<bool(CContTreeNode& parent)>;

    COrderCommand(CQuillmateDoc& doc, CContTreeNode& parent, const QString& text,
                  Operation operation)
        : CContentsUndoCommand(doc), m_parent(parent), m_operation(std::move(operation))
    {
        setText(text);
    }

    void redo() override
    {
        CContTreeNode* parent = m_parent.Find(m_doc);
        if (parent == nullptr)
            return;
        if (m_operation) {
            std::vector<const CContTreeNode*> before;
            for (const auto& child : parent->GetChildren())
                before.push_back(child.get());
            m_bSortedBefore = parent->GetSorted();
            const bool bChanged = m_operation(*parent);
            m_operation = nullptr;
            m_bSortedAfter = parent->GetSorted();
            for (const auto& child : parent->GetChildren())
                m_order.push_back(static_cast<int>(
                    std::find(before.begin(), before.end(), child.get()) - before.begin()));
            if (!bChanged)
                setObsolete(true);
            return;
        }
        std::vector<const CContTreeNode*> order;
        for (int i : m_order)
            order.push_back(i < parent->GetChildCount() ? parent->GetChild(i) : nullptr);
        CContentsCommands::SetChildOrder(m_doc, *parent, order, m_bSortedAfter);
    }

    void undo() override
    {
        CContTreeNode* parent = m_parent.Find(m_doc);
        if (parent == nullptr || static_cast<int>(m_order.size()) != parent->GetChildCount())
            return;
        std::vector<const CContTreeNode*> order(m_order.size());
        for (std::size_t k = 0; k < m_order.size(); ++k)
            order[static_cast<std::size_t>(m_order[k])] = parent->GetChild(static_cast<int>(k));
        CContentsCommands::SetChildOrder(m_doc, *parent, order, m_bSortedBefore);
    }

private:
    CNodePlace m_parent;
    Operation m_operation;
    // After the operation, child k is the one that stood at m_order[k].
    std::vector<int> m_order;
    bool m_bSortedBefore = false;
    bool m_bSortedAfter = false;
};

class CCheckCommand : public CContentsUndoCommand
{
public:
    CCheckCommand(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked)
        : CContentsUndoCommand(doc), m_place(node), m_bChecked(bChecked)
    {
        setText(Tr(bChecked ? TXT_UNDO_CHECK : TXT_UNDO_UNCHECK).arg(TitleOf(node)));
    }

    void redo() override
    {
        CContTreeNode* node = m_place.Find(m_doc);
        if (node != nullptr && !CContentsCommands::SetCheck(m_doc, *node, m_bChecked) && !m_bDone)
            setObsolete(true);
        m_bDone = true;
    }

    void undo() override
    {
        if (CContTreeNode* node = m_place.Find(m_doc))
            CContentsCommands::SetCheck(m_doc, *node, !m_bChecked);
    }

private:
    CNodePlace m_place;
    bool m_bChecked;
    bool m_bDone = false;
};

class CIncludeCommand : public CContentsUndoCommand
{
public:
    CIncludeCommand(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int nIndex, bool bInclude)
        : CContentsUndoCommand(doc), m_place(chapter), m_nIndex(nIndex), m_bInclude(bInclude)
    {
        const auto& files = chapter.GetSourceFiles();
        const QString file =
            nIndex >= 0 && nIndex < static_cast<int>(files.size())
                ? NativeFromModel(files[static_cast<std::size_t>(nIndex)].m_strPath)
                : QString();
        setText(Tr(bInclude ? TXT_UNDO_INCLUDE : TXT_UNDO_EXCLUDE).arg(file));
    }

    void redo() override { Set(m_bInclude); }
    void undo() override { Set(!m_bInclude); }

private:
    void Set(bool bInclude)
    {
        CContTreeNode* node = m_place.Find(m_doc);
        if (node == nullptr || node->GetKind() != NODE_KIND_MANUAL)
            return;
        auto& chapter = static_cast<CContTreeNodeManual&>(*node);
        const auto& files = chapter.GetSourceFiles();
        const bool bChanged = m_nIndex >= 0 && m_nIndex < static_cast<int>(files.size()) &&
                              files[static_cast<std::size_t>(m_nIndex)].IsIncluded() != bInclude;
        CChapterFiles::SetIncluded(m_doc, chapter, m_nIndex, bInclude);
        if (!bChanged && !m_bDone)
            setObsolete(true);
        m_bDone = true;
    }

    CNodePlace m_place;
    int m_nIndex;
    bool m_bInclude;
    bool m_bDone = false;
};

} // namespace

CContentsUndo::CContentsUndo(QObject* parent) : QObject(parent) {}

bool CContentsUndo::Push(QUndoCommand* command)
{
    const int nBefore = m_stack.index();
    // The stack runs the command and drops it when it changed nothing.
    m_stack.push(command);
    return m_stack.index() != nBefore;
}

CContTreeNodeManual* CContentsUndo::InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                                  std::unique_ptr<CContTreeNodeManual> node,
                                                  bool bTopLevel,
                                                  std::vector<CImportFailure>* pFailures)
{
    if (!node)
        return nullptr;
    auto* command = new CInsertCommand(doc, selected, std::move(node), bTopLevel, pFailures);
    // A refused insert leaves no command behind to ask.
    return Push(command) ? command->GetInserted() : nullptr;
}

std::vector<CImportFailure> CContentsUndo::ApplyChapterProperties(CQuillmateDoc& doc,
                                                                  CContTreeNodeManual& chapter,
                                                                  const CContTreeNodeManual& edited)
{
    std::vector<CImportFailure> failures;
    Push(new CPropertiesCommand(doc, chapter, edited, &failures));
    return failures;
}

bool CContentsUndo::DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node)
{
    if (node.GetKind() != NODE_KIND_MANUAL || node.GetParent() == nullptr)
        return false;
    return Push(new CDeleteCommand(doc, node));
}

bool CContentsUndo::MoveTo(CQuillmateDoc& doc, CContTreeNode& node, int nIndex)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    // A move that cannot be made still clears the sorted flag and marks the
    // project, as the command always has; it leaves no history.
    const int nFrom = parent->IndexOf(&node);
    return Push(new COrderCommand(doc, *parent, Tr(TXT_UNDO_MOVE).arg(TitleOf(node)),
                                  [&doc, nFrom, nIndex](CContTreeNode& p) {
                                      CContTreeNode* moved = p.GetChild(nFrom);
                                      return CContentsCommands::MoveTo(doc, *moved, nIndex);
                                  }));
}

void CContentsUndo::SortChildren(CQuillmateDoc& doc, CContTreeNode& node)
{
    Push(new COrderCommand(doc, node, Tr(TXT_UNDO_SORT).arg(TitleOf(node)),
                           [&doc](CContTreeNode& parent) {
                               const bool bSorted = parent.GetSorted();
                               std::vector<const CContTreeNode*> before;
                               for (const auto& child : parent.GetChildren())
                                   before.push_back(child.get());
                               CContentsCommands::SortChildren(doc, parent);
                               for (int i = 0; i < parent.GetChildCount(); ++i) {
                                   if (parent.GetChild(i) != before[static_cast<std::size_t>(i)])
                                       return true;
                               }
                               return bSorted != parent.GetSorted();
                           }));
}

bool CContentsUndo::SetCheck(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked)
{
    if (node.GetCheck() == bChecked)
        return false;
    return Push(new CCheckCommand(doc, node, bChecked));
}

bool CContentsUndo::SetIncluded(CQuillmateDoc& doc, CContTreeNodeManual& chapter, int nIndex,
                                bool bInclude)
{
    const auto& files = chapter.GetSourceFiles();
    if (nIndex < 0 || nIndex >= static_cast<int>(files.size()))
        return false;
    Push(new CIncludeCommand(doc, chapter, nIndex, bInclude));
    return true;
}
