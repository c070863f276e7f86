#include "project/ContentsCommands.h"

#include "model/ContTreeNodeManual.h"
#include "model/NodeWindowHost.h"
#include "model/QuillmateAPI.h"
#include "platform/CancelRequest.h"
#include "platform/LogSink.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr const char* PARSING_BANNER =
    "----------------------------- Parsing File(s) -----------------------------\r\n";
constexpr const char* GENERATING_BANNER =
    "----------------------------- Generating documents -----------------------------";
// 解析已取消，没有删除任何类或函数。
constexpr const char* IMPORT_CANCELLED =
    "\r\n\xBD\xE2\xCE\xF6\xD2\xD1\xC8\xA1\xCF\xFB\xA3\xAC\xC3\xBB\xD3\xD0\xC9\xBE\xB3\xFD\xC8\xCE"
    "\xBA\xCE\xC0\xE0\xBB\xF2\xBA\xAF\xCA\xFD\xA1\xA3\r\n";
// 生成已取消。
constexpr const char* GENERATION_CANCELLED =
    "\r\n\xC9\xFA\xB3\xC9\xD2\xD1\xC8\xA1\xCF\xFB\xA1\xA3\r\n";
// 请选择一个结点。
constexpr const char* SELECT_NODE_PROMPT =
    "\xC7\xEB\xD1\xA1\xD4\xF1\xD2\xBB\xB8\xF6\xBD\xE1\xB5\xE3\xA1\xA3";

// File list windows are not closed by the nodes themselves; a chapter that
// goes away must not leave one showing it, nor one of its sub-chapters.
void CloseFileListWindows(CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_MANUAL) {
        NodeWindow window = static_cast<CContTreeNodeManual&>(node).GetFileListWindow();
        INodeWindowHost* host = GetNodeWindowHost();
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
    CCancelScope() { CCancelRequest::Clear(); }
    ~CCancelScope() { CCancelRequest::Clear(); }
    CCancelScope(const CCancelScope&) = delete;
    CCancelScope& operator=(const CCancelScope&) = delete;
    bool IsCancelled() const { return CCancelRequest::IsSet(); }
};

} // namespace

CContTreeNodeManual* CContentsCommands::InsertChapter(CQuillmateDoc& doc, CContTreeNode* selected,
                                                      std::unique_ptr<CContTreeNodeManual> node,
                                                      bool bTopLevel)
{
    CCancelScope cancel;
    CContTreeNode* parent = selected;
    if (bTopLevel || parent == nullptr)
        parent = doc.GetRoot();
    if (parent == nullptr || !node)
        return nullptr;
    auto* chapter = static_cast<CContTreeNodeManual*>(parent->AddChild(std::move(node)));
    chapter->SetParent(parent);

    ShowLog();
    LogText(PARSING_BANNER);
    doc.SetModifiedFlag();
    chapter->ImportSources();
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
    else
        LogLine("\nParsing source file(s) completed.\n");
    return chapter;
}

void CContentsCommands::ApplyChapterProperties(CQuillmateDoc& doc, CContTreeNodeManual& node,
                                               const CContTreeNodeManual& edited)
{
    CCancelScope cancel;
    node.CopyFrom(edited, true);
    ShowLog();
    LogText(PARSING_BANNER);
    node.ImportSources();
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
    else
        LogLine("\r\nParsing source file(s) completed.\r\n");
    doc.SetModifiedFlag();
}

void CContentsCommands::ImportChapter(CQuillmateDoc& doc, CContTreeNodeManual& node)
{
    (void)doc;
    CCancelScope cancel;
    node.ImportSources();
    if (cancel.IsCancelled())
        LogText(IMPORT_CANCELLED);
}

bool CContentsCommands::DeleteChapter(CQuillmateDoc& doc, CContTreeNode& node)
{
    (void)doc;
    CContTreeNode* parent = node.GetParent();
    if (node.GetKind() != NODE_KIND_MANUAL || parent == nullptr)
        return false;
    CContTreeNode::NodePtr owned = parent->RemoveChild(&node);
    if (!owned)
        return false;
    owned->CloseWindow();
    CloseFileListWindows(*owned);
    owned.reset();
    return true;
}

bool CContentsCommands::MoveUp(CQuillmateDoc& doc, CContTreeNode& node)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    bool bMoved = parent->MoveUp(&node);
    parent->SetSorted(false);
    doc.SetModifiedFlag();
    return bMoved;
}

bool CContentsCommands::MoveDown(CQuillmateDoc& doc, CContTreeNode& node)
{
    CContTreeNode* parent = node.GetParent();
    if (parent == nullptr)
        return false;
    bool bMoved = parent->MoveDown(&node);
    parent->SetSorted(false);
    doc.SetModifiedFlag();
    return bMoved;
}

void CContentsCommands::SortChildren(CQuillmateDoc& doc, CContTreeNode& node)
{
    node.SortChildren(SORT_THIS_ONLY);
    node.SetSorted(true);
    doc.SetModifiedFlag();
}

bool CContentsCommands::GenerateDocuments(CQuillmateDoc* doc, CContTreeNode* node)
{
    CCancelScope cancel;
    ClearShowGenerateDoc();
    if (node == nullptr) {
        GenerateDocText(SELECT_NODE_PROMPT);
        return false;
    }
    if (doc == nullptr)
        return false;
    GenerateDocText(GENERATING_BANNER);
    node->Generate(doc->GetProjSetting());
    const bool bCancelled = cancel.IsCancelled();

    // Only the folders along the document path: its last component names a
    // page, which is never to become a folder.
    std::string path = doc->GetDocFilesFolder() + node->GetDocFile();
    path.erase(path.find_last_of('\\') + 1);
    MakeFolderPath(path);

    GenerateDocText(bCancelled ? GENERATION_CANCELLED : "\r\nGeneration complete!\r\n");
    // Pages written before a cancel have new times to be saved all the same.
    doc->SetModifiedFlag();
    return true;
}

bool CContentsCommands::IsTitleAllowed(const CContTreeNode* parent, const CContTreeNode* existing,
                                       std::string_view title)
{
    if (parent == nullptr)
        return true;
    const CContTreeNode* match = parent->FindChild(title);
    return match == nullptr || match == existing;
}
