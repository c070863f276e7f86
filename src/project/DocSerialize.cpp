#include <string>
#include <vector>

#include "model/BuildState.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/PlatformPath.h"
#include "project/ProjectTexts.h"
#include "project/QuillmateDoc.h"

namespace {

constexpr std::uint32_t PROJECT_MAGIC = 0x12AB;
constexpr std::uint32_t PROJECT_VERSION = 2;
// A file with what only the clang engine records (enum, typedef, macro and
// variable nodes, a class's data members): a reader that knows only version
// 2 refuses it rather than misread it.
constexpr std::uint32_t PROJECT_VERSION_ENTITIES = 3;

// Kind code, flag word, two empty text records, table index and child count:
// no node entry is shorter, so a count above remaining / this cannot be true.
constexpr std::size_t MIN_NODE_ENTRY_BYTES = 24;

using NodePtr = std::unique_ptr<CContTreeNode>;

NodePtr CreateNode(std::uint32_t kind)
{
    switch (kind) {
    case NODE_KIND_MANUAL:
        return std::make_unique<CContTreeNodeManual>();
    case NODE_KIND_CLASS:
        return std::make_unique<CContTreeNodeClass>();
    case NODE_KIND_FUNCTION:
        return std::make_unique<CContTreeNodeFunction>();
    case NODE_KIND_ENTITY:
        return std::make_unique<CContTreeNodeEntity>();
    default:
        throw CArchiveException(CArchiveException::badIndex,
                                "unknown node kind " + std::to_string(kind));
    }
}

// Counts up to 65534 take two bytes. From 65535 on, 0xFFFF stands as a marker and the count
// follows in four bytes, so 65535 itself is written in the long form. ReadCount depends on this.
void WriteCount(CArchive& ar, std::size_t count)
{
    if (count < 0xFFFF) {
        ar.WriteU16(static_cast<std::uint16_t>(count));
    } else {
        ar.WriteU16(0xFFFF);
        ar.WriteU32(static_cast<std::uint32_t>(count));
    }
}

std::uint32_t ReadCount(CArchive& ar)
{
    std::uint32_t count = ar.ReadU16();
    if (count == 0xFFFF)
        count = ar.ReadU32();
    return count;
}

// Whether a node of kind `childKind` may hang below one of kind `parentKind`.
// Chapters go anywhere the insert command can put them; class nodes come only
// from a chapter's import and function nodes only from their class.
bool IsChildKindAllowed(int parentKind, int childKind)
{
    switch (childKind) {
    case NODE_KIND_MANUAL:
        return true;
    case NODE_KIND_CLASS:
        return parentKind == NODE_KIND_MANUAL;
    case NODE_KIND_FUNCTION:
    case NODE_KIND_ENTITY:
        return parentKind == NODE_KIND_CLASS;
    default:
        return false;
    }
}

// Holds the help settings while a file is being read, so that one refused later has not touched
// the document's own. Stays unused for version 1, which has no such block.
struct CHelpSettings
{
    std::string m_strTitle;
    std::string m_strDefaultTopic;
    std::string m_strDefaultWindow;
    std::string m_strCompatibility;
    std::string m_strFontName;
    std::uint8_t m_nCharset = 0;
    std::int32_t m_nFontSize = 0;
    std::uint32_t m_dwCompilerFlags = 0;
    std::int32_t m_lcid = 0;
};

} // namespace

void CQuillmateDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_nodeTable.clear();
        AddSubtree(m_pRoot.get());
        for (std::size_t i = 0; i < m_nodeTable.size(); ++i)
            m_nodeTable[i]->SetTableIndex(static_cast<std::int32_t>(i));
        if (m_pRoot)
            m_pRoot->PrepareChildIds();
        bool bEntities = false;
        for (const CContTreeNode* node : m_nodeTable) {
            bEntities = bEntities || node->GetKind() == NODE_KIND_ENTITY ||
                        (node->GetKind() == NODE_KIND_CLASS &&
                         static_cast<const CContTreeNodeClass*>(node)->HasMembers());
        }

        ar.WriteU32(PROJECT_MAGIC);
        ar.WriteU32(bEntities ? PROJECT_VERSION_ENTITIES : PROJECT_VERSION);
        WriteArchiveString(ar, m_strHhpFile);
        WriteArchiveString(ar, m_strHhcFile);
        WriteArchiveString(ar, m_strHhkFile);

        ar.WriteI32(static_cast<std::int32_t>(m_nodeTable.size()));
        for (CContTreeNode* node : m_nodeTable) {
            ar.WriteU32(static_cast<std::uint32_t>(node->GetKind()));
            node->Serialize(ar);
        }

        WriteArchiveString(ar, m_strTitle);
        WriteArchiveString(ar, m_strDefaultTopic);
        WriteArchiveString(ar, m_strDefaultWindow);
        WriteArchiveString(ar, m_strCompatibility);
        WriteArchiveString(ar, m_strFontName);
        ar.WriteU8(m_nCharset);
        ar.WriteI32(m_nFontSize);
        ar.WriteU32(m_dwCompilerFlags);
        ar.WriteI32(m_lcid);

        WriteCount(ar, m_indexList.size());
        for (std::uint32_t entry : m_indexList)
            ar.WriteU32(entry);
        return;
    }

    // Everything is read into locals and handed to the document only when the
    // whole file has been accepted.
    unsigned char header[8];
    if (ar.ReadAtMost(header, sizeof header) < sizeof header)
        throw CArchiveException(CArchiveException::endOfFile, "project file header is short");
    auto headerWord = [&header](int at) {
        return static_cast<std::uint32_t>(header[at]) |
               static_cast<std::uint32_t>(header[at + 1]) << 8 |
               static_cast<std::uint32_t>(header[at + 2]) << 16 |
               static_cast<std::uint32_t>(header[at + 3]) << 24;
    };
    if (headerWord(0) != PROJECT_MAGIC)
        throw CArchiveException(CArchiveException::badIndex, "not a project file");
    std::uint32_t version = headerWord(4);
    if (version != 1 && version != 2 && version != PROJECT_VERSION_ENTITIES)
        throw CArchiveException(CArchiveException::badSchema,
                                "project file version " + std::to_string(version));

    std::string hhpFile, hhcFile, hhkFile;
    ReadArchiveString(ar, hhpFile);
    ReadArchiveString(ar, hhcFile);
    ReadArchiveString(ar, hhkFile);

    std::int32_t count = ar.ReadI32();
    if (count <= 0)
        throw CArchiveException(CArchiveException::badIndex,
                                "impossible node count " + std::to_string(count));
    if (static_cast<std::size_t>(count) > ar.Remaining() / MIN_NODE_ENTRY_BYTES)
        throw CArchiveException(CArchiveException::endOfFile,
                                std::to_string(count) + " nodes do not fit in the data left");
    std::vector<NodePtr> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        nodes.push_back(CreateNode(ar.ReadU32()));
        nodes.back()->Serialize(ar);
        const CContTreeNode& node = *nodes.back();
        if (version != PROJECT_VERSION_ENTITIES &&
            (node.GetKind() == NODE_KIND_ENTITY ||
             (node.GetKind() == NODE_KIND_CLASS &&
              static_cast<const CContTreeNodeClass&>(node).HasMembers())))
            throw CArchiveException(CArchiveException::badIndex,
                                    "entities in a project file of version " +
                                        std::to_string(version));
    }

    CHelpSettings settings;
    if (version >= 2) {
        ReadArchiveString(ar, settings.m_strTitle);
        ReadArchiveString(ar, settings.m_strDefaultTopic);
        ReadArchiveString(ar, settings.m_strDefaultWindow);
        ReadArchiveString(ar, settings.m_strCompatibility);
        ReadArchiveString(ar, settings.m_strFontName);
        settings.m_nCharset = ar.ReadU8();
        settings.m_nFontSize = ar.ReadI32();
        settings.m_dwCompilerFlags = ar.ReadU32();
        settings.m_lcid = ar.ReadI32();
    }

    // This system never adds keywords; entries in a file are passed over.
    std::uint32_t keywords = ReadCount(ar);
    if (keywords > ar.Remaining() / 4)
        throw CArchiveException(CArchiveException::endOfFile, "keyword list is cut short");
    ar.ReadBytes(std::size_t{keywords} * 4);

    std::vector<CContTreeNode*> table;
    table.reserve(nodes.size());
    for (const NodePtr& node : nodes)
        table.push_back(node.get());
    std::unique_ptr<CContTreeNodeManual> root = LinkNodes(nodes);

    m_strHhpFile = std::move(hhpFile);
    m_strHhcFile = std::move(hhcFile);
    m_strHhkFile = std::move(hhkFile);
    m_pRoot = std::move(root);
    m_pRoot->SetWindowHost(m_pWindowHost);
    m_pRoot->SetBookName(m_strProjName);
    m_nodeTable = std::move(table);
    m_indexList.clear();
    if (version >= 2) {
        m_strTitle = std::move(settings.m_strTitle);
        m_strDefaultTopic = std::move(settings.m_strDefaultTopic);
        m_strDefaultWindow = std::move(settings.m_strDefaultWindow);
        m_strCompatibility = std::move(settings.m_strCompatibility);
        m_strFontName = std::move(settings.m_strFontName);
        m_nCharset = settings.m_nCharset;
        m_nFontSize = settings.m_nFontSize;
        m_dwCompilerFlags = settings.m_dwCompilerFlags;
        m_lcid = settings.m_lcid;
    } else {
        SetDefaultSettings(m_strProjName);
    }
}

// Appends a node before its children, depth first: the root gets 0, its first child 1, and
// everything below that child is numbered before the second child. The caller clears the table
// first, since each index is the table's size at that moment.
void CQuillmateDoc::AddSubtree(CContTreeNode* node)
{
    if (node == nullptr)
        return;
    node->SetTableIndex(static_cast<std::int32_t>(m_nodeTable.size()));
    m_nodeTable.push_back(node);
    for (const auto& child : node->GetChildren())
        AddSubtree(child.get());
}

// Joins the flat list into a tree and returns its root. All checks run before the first node is
// moved, so when it throws, `nodes` still owns every node; on success `nodes` is left empty.
std::unique_ptr<CContTreeNodeManual> CQuillmateDoc::LinkNodes(std::vector<NodePtr>& nodes)
{
    auto damaged = [](const std::string& what) {
        return CArchiveException(CArchiveException::badIndex, what);
    };
    if (nodes.empty() || nodes[0]->GetKind() != NODE_KIND_MANUAL)
        throw damaged("the root is not a chapter");

    // Every index must be in range, never the root's, and named only once;
    // then a walk from the root must meet every node, which leaves no room
    // for cycles or for nodes outside the tree.
    const std::size_t count = nodes.size();
    std::vector<bool> named(count, false);
    for (const NodePtr& node : nodes) {
        for (std::int32_t id : node->GetChildIds()) {
            // Index 0 is the root, which may be nobody's child. With 3 nodes only the ids 1 and 2
            // pass.
            if (id <= 0 || static_cast<std::size_t>(id) >= count)
                throw damaged("child index " + std::to_string(id) + " out of range");
            auto index = static_cast<std::size_t>(id);
            if (named[index])
                throw damaged("node " + std::to_string(id) + " named as a child twice");
            if (!IsChildKindAllowed(node->GetKind(), nodes[index]->GetKind()))
                throw damaged("node " + std::to_string(id) + " under a node of the wrong kind");
            named[index] = true;
        }
    }
    // The walk also measures how deep chapters nest; nothing recurses over a
    // tree before this has bounded its depth.
    std::size_t reached = 1;
    // Pairs of node index and depth, with the root at depth 0 and top-level chapters at 1. The
    // walk ends because no id is named twice, so each node is pushed at most once. Of four nodes
    // where 2 and 3 name only each other, it reaches just 0 and 1, and the count below exposes the
    // loop.
    std::vector<std::pair<std::size_t, int>> pending{{0, 0}};
    while (!pending.empty()) {
        auto [index, depth] = pending.back();
        pending.pop_back();
        // Testing chapters is enough to bound the whole tree: a class hangs only below a chapter
        // and a function only below a class, which adds at most two levels.
        if (depth > MAX_CHAPTER_DEPTH && nodes[index]->GetKind() == NODE_KIND_MANUAL)
            throw CArchiveException(CArchiveException::tooDeep,
                                    "chapters nested deeper than " +
                                        std::to_string(MAX_CHAPTER_DEPTH) + " levels");
        for (std::int32_t id : nodes[index]->GetChildIds()) {
            pending.emplace_back(static_cast<std::size_t>(id), depth + 1);
            ++reached;
        }
    }
    if (reached != count)
        throw damaged("nodes outside the tree");

    // From here on nothing throws: the nodes move into their parents.
    std::vector<CContTreeNode*> table;
    // Entries of `nodes` turn null as they are moved into their parents, so the loop below goes
    // over these pointers instead.
    table.reserve(count);
    for (const NodePtr& node : nodes)
        table.push_back(node.get());
    // The cast holds because the first check made sure that entry 0 is a chapter.
    std::unique_ptr<CContTreeNodeManual> root(
        static_cast<CContTreeNodeManual*>(nodes[0].release()));
    for (CContTreeNode* node : table) {
        for (std::int32_t id : node->GetChildIds()) {
            auto index = static_cast<std::size_t>(id);
            CContTreeNode* child = node->AddChild(std::move(nodes[index]));
            child->SetParent(node);
        }
    }
    nodes.clear();
    return root;
}

std::string CQuillmateDoc::StoreProjectData()
{
    CArchive ar;
    Serialize(ar);
    return ar.TakeBuffer();
}

// Hands the record to `sink` instead of returning it whole. The result is what Flush reports, so
// it must be called after the last write.
bool CQuillmateDoc::StoreProjectData(const std::function<bool(std::string_view)>& sink)
{
    CArchive ar(sink);
    Serialize(ar);
    return ar.Flush();
}

// Hashes the same bytes a store would write, so whatever changes the stored project changes the
// fingerprint.
std::uint64_t CQuillmateDoc::GetInputFingerprint()
{
    CArchive ar{CArchive::SHashOnly()};
    Serialize(ar);
    // Adds what Serialize does not write itself: project folder, name and the version of the
    // generated text. The zero bytes keep neighbours apart, so "ab" with "c" differs from "a" with
    // "bc".
    std::string where;
    where += '\0';
    where += m_projSetting.m_strProjectDir;
    where += '\0';
    where += m_strProjName;
    where += '\0';
    where += std::to_string(CBuildState::GENERATED_TEXT_VERSION);
    ar.WriteBytes(where);
    return ar.GetHash();
}

// Turns exceptions from reading into false and a message made of the path and the cause. A file
// refused by the checks leaves the former project content in place.
bool CQuillmateDoc::LoadProjectData(std::string_view data, std::string_view path,
                                    std::string& strError)
{
    try {
        CArchive ar(data);
        Serialize(ar);
    } catch (const CArchiveException& e) {
        strError = MSG_OPEN_FAILED;
        strError += ToNativePathText(path);
        strError += MSG_COLON;
        switch (e.m_cause) {
        case CArchiveException::endOfFile:
            strError += MSG_CAUSE_END_OF_FILE;
            break;
        case CArchiveException::badSchema:
            strError += MSG_CAUSE_BAD_SCHEMA;
            break;
        case CArchiveException::tooDeep:
            strError += MSG_CAUSE_TOO_DEEP;
            strError += std::to_string(MAX_CHAPTER_DEPTH);
            strError += MSG_CAUSE_TOO_DEEP_END;
            break;
        // Takes badIndex and any cause without a text of its own.
        default:
            strError += MSG_CAUSE_BAD_INDEX;
            break;
        }
        return false;
    } catch (const std::exception&) {
        // A damaged count inside a node record can ask for more memory than
        // there is; such a file is as unreadable as any other damaged one.
        strError = MSG_OPEN_FAILED;
        strError += ToNativePathText(path);
        strError += MSG_COLON;
        strError += MSG_CAUSE_BAD_INDEX;
        return false;
    }
    m_bModified = false;
    return true;
}
