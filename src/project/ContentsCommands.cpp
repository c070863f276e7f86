#include "project/ContentsCommands.h"

#include <algorithm>

#include "model/BuildState.h"

#include "model/ContTreeNodeManual.h"
#include "model/ModelTexts.h"
#include "model/NodeWindowHost.h"
#include "model/PageGeneration.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"
#include "project/ChapterFolders.h"
#include "project/ChapterImport.h"
#include "project/ContentsObserver.h"
#include "project/ProjectPageTexts.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace {

// Inserting a chapter ends its import with "\nParsing source file(s)
// completed.\n", changing a chapter's properties with the same line in CR LF:
// the two flows have always written them so, and logs compared across
// versions stay byte for byte equal.
constexpr const char* PARSING_BANNER =
    "----------------------------- Parsing File(s) -----------------------------\r\n";
constexpr const char* GENERATING_BANNER =
    "----------------------------- Generating documents -----------------------------";

// File list windows are not closed by the nodes themselves; a chapter that
// goes away must not leave one showing it, nor one of its sub-chapters.
void CloseFileListWindows(CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_MANUAL) {
        NodeWindow window = static_cast<CContTreeNodeManual&>(node).GetFileListWindow();
        INodeWindowHost* host = node.GetWindowHost();
        if (window != nullptr && host != nullptr && host->IsWindow(window))
            host->RequestClose(window);
    }
    for (const auto& child : node.GetChildren())
        CloseFileListWindows(*child);
}

// Guards one command: the command starts without a cancel request left from
// before it and leaves none behind, whenever the Cancel button was clicked.
class CCancelScope
{
public:
    explicit CCancelScope(const CQuillmateDoc* doc)
        : m_pRun(doc != nullptr ? &doc->GetRun() : nullptr)
    {
        Clear();
    }
    ~CCancelScope() { Clear(); }
    CCancelScope(const CCancelScope&) = delete;
    CCancelScope& operator=(const CCancelScope&) = delete;
    bool IsCancelled() const { return m_pRun != nullptr && m_pRun->IsCancelRequested(); }

private:
    void Clear()
    {
        if (m_pRun != nullptr)
            m_pRun->ClearCancel();
    }

    CRunContext* m_pRun;
};

template <typename Call> void Tell(CQuillmateDoc& doc, Call call)
{
    if (IContentsObserver* observer = doc.GetContentsObserver())
        call(*observer);
}

} // namespace

const char* const CContentsCommands::EMPTY_TITLE_MESSAGE = MSG_EMPTY_TITLE;
const char* const CContentsCommands::DUPLICATE_TITLE_MESSAGE = MSG_DUPLICATE_TITLE;
const char* const CContentsCommands::DUPLICATE_TITLE_CAPTION = MSG_CAPTION_ERROR;

CContTreeNodeManual* CContentsCommands::InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                                      std::unique_ptr<CContTreeNodeManual> node,
                                                      bool bTopLevel,
                                                      std::vector<CImportFailure>* pFailures)
{
    CCancelScope cancel(&doc);
    // Classes and functions hold no chapters: a chapter selected below one
    // goes into the chapter that holds it.
    CContTreeNode* parent = selected;
    while (parent != nullptr && parent->GetKind() != NODE_KIND_MANUAL)
        parent = parent->GetParent();
    if (bTopLevel || parent == nullptr)
        parent = doc.GetRoot();
    if (parent == nullptr || !node || !IsDepthAllowed(parent))
        return nullptr;
    auto* chapter = static_cast<CContTreeNodeManual*>(parent->AddChild(std::move(node)));
    chapter->SetParent(parent);

    ShowLog();
    LogText(PARSING_BANNER);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnNodeAdded(doc, *chapter); });
    std::vector<CImportFailure> failures = CChapterImport::Run(doc, *chapter);
    Tell(doc, [&](IContentsObserver& o) { o.OnChapterImported(doc, *chapter); });
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
    else
        LogLine("\nParsing source file(s) completed.\n");
    if (pFailures != nullptr)
        *pFailures = std::move(failures);
    return chapter;
}

bool CContentsCommands::IsDepthAllowed(const CContTreeNode* parent)
{
    return parent == nullptr || parent->GetDepth() + 1 <= MAX_CHAPTER_DEPTH;
}

std::string CContentsCommands::GetTooDeepMessage()
{
    return MSG_INSERT_TOO_DEEP + std::to_string(MAX_CHAPTER_DEPTH) + MSG_INSERT_TOO_DEEP_END;
}

std::vector<CImportFailure>
CContentsCommands::ApplyChapterProperties(CQuillmateDoc& doc, CContTreeNodeManual& node,
                                          const CContTreeNodeManual& edited)
{
    CCancelScope cancel(&doc);
    // The pages go with a renamed chapter. Should their folders not move
    // (another program made the target since the check), the chapter keeps
    // its title and its pages with it.
    std::vector<CChapterFolders::SMove> moves;
    std::string error;
    const std::string title = node.GetTitle();
    // The moves are written down first: until the project is saved with the
    // new title, a close without saving (or a crash) puts them back.
    bool bMoved = CChapterFolders::Plan(doc, node, edited.GetTitle(), moves, error) &&
                  doc.m_moveJournal.Record(doc, moves, error);
    if (bMoved && !CChapterFolders::Apply(doc, moves, error)) {
        doc.m_moveJournal.DropLast();
        bMoved = false;
    }
    node.CopyFrom(edited, true);
    if (!bMoved) {
        moves.clear();
        node.SetTitle(title);
        LogText("Error: " + error + "\r\n");
    }
    if (CContTreeNode* root = doc.GetRoot())
        CChapterFolders::FollowMoves(*root, moves);
    Tell(doc, [&](IContentsObserver& o) { o.OnNodeRenamed(doc, node); });
    ShowLog();
    LogText(PARSING_BANNER);
    std::vector<CImportFailure> failures = CChapterImport::Run(doc, node);
    Tell(doc, [&](IContentsObserver& o) { o.OnChapterImported(doc, node); });
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
    else
        LogLine("\r\nParsing source file(s) completed.\r\n");
    doc.SetModifiedFlag();
    return failures;
}

bool CContentsCommands::CheckChapterProperties(const CQuillmateDoc& doc,
                                               const CContTreeNodeManual& node,
                                               const CContTreeNodeManual& edited,
                                               std::string& strError)
{
    std::vector<CChapterFolders::SMove> moves;
    return CChapterFolders::Plan(doc, node, edited.GetTitle(), moves, strError);
}

std::vector<CImportFailure> CContentsCommands::ImportChapter(CQuillmateDoc& doc,
                                                             CContTreeNodeManual& node)
{
    CCancelScope cancel(&doc);
    std::vector<CImportFailure> failures = CChapterImport::Run(doc, node);
    Tell(doc, [&](IContentsObserver& o) { o.OnChapterImported(doc, node); });
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
    return failures;
}

std::string CContentsCommands::FormatImportFailures(const std::vector<CImportFailure>& failures)
{
    if (failures.empty())
        return {};
    std::string text = MSG_IMPORT_FAILURES;
    for (const CImportFailure& failure : failures) {
        text += '\n';
        text += ToNativePathText(failure.m_strPath);
        text += MSG_IMPORT_COLON;
        text += failure.m_strReason;
    }
    return text;
}

bool CContentsCommands::DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node)
{
    return TakeChapter(doc, node) != nullptr;
}

std::unique_ptr<CContTreeNode> CContentsCommands::TakeChapter(CQuillmateDoc& doc,
                                                              CContTreeNode& node)
{
    CContTreeNode* parent = node.GetParent();
    if (node.GetKind() != NODE_KIND_MANUAL || parent == nullptr)
        return nullptr;
    CContTreeNode::NodePtr owned = parent->RemoveChild(&node);
    if (!owned)
        return nullptr;
    owned->CloseWindow();
    CloseFileListWindows(*owned);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnNodeRemoved(doc, *parent, owned.get()); });
    return owned;
}

CContTreeNode* CContentsCommands::PutChapter(CQuillmateDoc& doc, CContTreeNode& parent, int nIndex,
                                             std::unique_ptr<CContTreeNode> node)
{
    if (!node || node->GetKind() != NODE_KIND_MANUAL || parent.GetKind() != NODE_KIND_MANUAL)
        return nullptr;
    CContTreeNode* put = parent.AddChild(std::move(node));
    put->SetParent(&parent);
    for (int i = parent.GetChildCount() - 1; i > nIndex && i > 0; --i)
        parent.SwapChildren(i - 1, i);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnNodeAdded(doc, *put); });
    return put;
}

bool CContentsCommands::MoveUp(CQuillmateDoc& doc, CContTreeNode& node)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    return MoveTo(doc, node, parent->IndexOf(&node) - 1);
}

bool CContentsCommands::MoveDown(CQuillmateDoc& doc, CContTreeNode& node)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    return MoveTo(doc, node, parent->IndexOf(&node) + 1);
}

bool CContentsCommands::MoveTo(CQuillmateDoc& doc, CContTreeNode& node, int nIndex)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    const int nFrom = parent->IndexOf(&node);
    const bool bMoved =
        nFrom >= 0 && nIndex >= 0 && nIndex < parent->GetChildCount() && nIndex != nFrom;
    if (bMoved) {
        for (int i = nFrom; i < nIndex; ++i)
            parent->SwapChildren(i, i + 1);
        for (int i = nFrom; i > nIndex; --i)
            parent->SwapChildren(i - 1, i);
    }
    parent->SetSorted(false);
    doc.SetModifiedFlag();
    if (bMoved)
        Tell(doc, [&](IContentsObserver& o) { o.OnNodeMoved(doc, node); });
    return bMoved;
}

bool CContentsCommands::SetChildOrder(CQuillmateDoc& doc, CContTreeNode& node,
                                      const std::vector<const CContTreeNode*>& order, bool bSorted)
{
    if (static_cast<int>(order.size()) != node.GetChildCount())
        return false;
    std::vector<const CContTreeNode*> wanted = order;
    std::vector<const CContTreeNode*> present;
    for (const auto& child : node.GetChildren())
        present.push_back(child.get());
    std::sort(wanted.begin(), wanted.end());
    std::sort(present.begin(), present.end());
    if (wanted != present || std::adjacent_find(wanted.begin(), wanted.end()) != wanted.end())
        return false;
    for (int i = 0; i < node.GetChildCount(); ++i) {
        const int j = node.IndexOf(order[static_cast<std::size_t>(i)]);
        if (j != i)
            node.SwapChildren(i, j);
    }
    node.SetSorted(bSorted);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnChildrenReordered(doc, node); });
    return true;
}

bool CContentsCommands::SetCheck(CQuillmateDoc& doc, CContTreeNode& node, bool bChecked)
{
    if (node.GetCheck() == bChecked)
        return false;
    node.SetCheck(bChecked);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnNodeChecked(doc, node); });
    return true;
}

void CContentsCommands::SortChildren(CQuillmateDoc& doc, CContTreeNode& node)
{
    node.SortChildren(SORT_THIS_ONLY);
    node.SetSorted(true);
    doc.SetModifiedFlag();
    Tell(doc, [&](IContentsObserver& o) { o.OnChildrenReordered(doc, node); });
}

bool CContentsCommands::GenerateDocuments(CQuillmateDoc* doc, CContTreeNode* node,
                                          CPageWriter::SCounts* pCounts,
                                          std::optional<std::uint64_t>* pInputs,
                                          CPagePrestat* pAhead, bool bThreads)
{
    CCancelScope cancel(doc);
    ClearShowGenerateDoc();
    if (node == nullptr) {
        GenerateDocText(SELECT_NODE_PROMPT);
        return false;
    }
    if (doc == nullptr)
        return false;
    std::string settingsError;
    // Documented pages also derive from what the project file does not hold.
    const CPageTexts texts = CProjectPageTexts::For(*doc, &settingsError);
    if (!settingsError.empty()) {
        GenerateDocLine("Error: %s\r\n", settingsError.c_str());
        return false;
    }
    GenerateDocText(GENERATING_BANNER);

    CPageWriter writer(doc->GetDocFilesFolder(), CPageWriter::PANE_GENERATE_DOC);
    // Pages made from the inputs of the last complete generation of this node
    // (or of one above it) need no text: a stat shows whether each is still
    // the file that generation left.
    const std::string nodePath = CBuildState::NodePathOf(*node);
    const std::uint64_t nProjectInputs = doc->GetInputFingerprint();
    if (pInputs != nullptr)
        *pInputs = nProjectInputs;
    const std::uint64_t nInputs = texts.MixInputs(nProjectInputs);
    CBuildState* state = writer.GetBuildState();
    const bool bServes = pAhead != nullptr && pAhead->Serves(*node, doc->GetDocFilesFolder());
    CPageGeneration generation(writer, bServes ? pAhead : nullptr);
    generation.SetPageTexts(&texts);
    generation.SetRun(&doc->GetRun());
    generation.SetThreads(bThreads);
    generation.SetInputsUnchanged(state != nullptr && state->ArePagesFrom(nInputs, nodePath));
    generation.Generate(*node);
    // Only the folders along the document path: its last component names a
    // page, which is never to become a folder.
    std::string folder = node->GetDocFile();
    folder.erase(folder.find_last_of('\\') + 1);
    writer.EnsureFolder(folder);
    if (state != nullptr) {
        // The page times the run recorded are no input of any page.
        if (writer.GetCounts().nFailed == 0 && !cancel.IsCancelled())
            state->SetPages(nInputs, nodePath);
        else
            state->ClearPages();
    }
    const bool bOk = writer.Finish();
    const CPageWriter::SCounts& counts = writer.GetCounts();
    if (pCounts != nullptr)
        *pCounts = counts;

    if (cancel.IsCancelled()) {
        GenerateDocText(GENERATION_CANCELLED);
    } else if (counts.nFailed > 0) {
        GenerateDocLine("\r\nGeneration failed: %d file(s) could not be written, %d page(s) kept "
                        "by the tracking rule.\r\n",
                        counts.nFailed, counts.nRefused);
    } else if (counts.nRefused > 0) {
        GenerateDocLine("\r\nGeneration complete! %d page(s) kept by the tracking rule.\r\n",
                        counts.nRefused);
    } else {
        GenerateDocText("\r\nGeneration complete!\r\n");
    }
    // Pages written before a cancel have new times to be saved all the same.
    doc->SetModifiedFlag();
    Tell(*doc, [&](IContentsObserver& o) { o.OnPagesWritten(*doc, *node, counts); });
    return bOk;
}

bool CContentsCommands::IsTitleAllowed(const CContTreeNode* parent, const CContTreeNode* existing,
                                       std::string_view title)
{
    if (parent == nullptr)
        return true;
    const CContTreeNode* match = parent->FindChild(title);
    return match == nullptr || match == existing;
}

bool CContentsCommands::IsTitleBlank(std::string_view title)
{
    for (std::size_t i = 0; i < title.size(); ++i) {
        const auto byte = static_cast<unsigned char>(title[i]);
        if (byte == ' ' || (byte >= '\t' && byte <= '\r'))
            continue;
        // GB2312's full-width space.
        if (byte == 0xA1 && i + 1 < title.size() &&
            static_cast<unsigned char>(title[i + 1]) == 0xA1) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}
