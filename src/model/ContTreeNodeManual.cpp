#include "model/ContTreeNodeManual.h"

#include <string>
#include <vector>

#include "model/ContTreeNodeClass.h"
#include "model/ModelTexts.h"
#include "model/SourceKinds.h"
#include "model/TextMatch.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/LogSink.h"
#include "platform/PlatformPath.h"

// ImportSources and ImportFile live in SourceImport.cpp.

namespace {

// An entry holds at least its flags and the length of its path.
constexpr std::size_t MIN_ENTRY_BYTES = 2 * 4;

} // namespace

CContTreeNodeManual::CContTreeNodeManual() : CContTreeNode(NODE_KIND_MANUAL) {}

CContTreeNodeManual::~CContTreeNodeManual() = default;

void CContTreeNodeManual::SetBookName(std::string_view name)
{
    // An equal name returns early, so the child index is dropped only on a real change.
    if (m_strBookName == name)
        return;
    m_strBookName = name;
    // The top-level chapters' folder names may follow it.
    DropChildIndex();
}

void CContTreeNodeManual::SetShortPathNames(bool bShort)
{
    if (m_bShortPathNames == bShort)
        return;
    m_bShortPathNames = bShort;
    DropChildIndex();
}

CContTreeNode::NodePtr CContTreeNodeManual::Clone(bool bWithoutChildren) const
{
    auto node = std::make_unique<CContTreeNodeManual>();
    node->CopyFrom(*this, bWithoutChildren);
    return node;
}

void CContTreeNodeManual::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    CContTreeNode::CopyFrom(source, bWithoutChildren);
    if (source.GetKind() == NODE_KIND_MANUAL) {
        m_sourceFiles = static_cast<const CContTreeNodeManual&>(source).m_sourceFiles;
        m_bShortPathNames = static_cast<const CContTreeNodeManual&>(source).m_bShortPathNames;
    }
}

void CContTreeNodeManual::Serialize(CArchive& ar)
{
    CContTreeNode::Serialize(ar);

    // Both directions use the same order: base part, count, then flags and path for each entry. A
    // change on one side needs the same change on the other.
    if (ar.IsStoring()) {
        ar.WriteI32(static_cast<std::int32_t>(m_sourceFiles.size()));
        for (const CSourceFileEntry& entry : m_sourceFiles) {
            ar.WriteI32(entry.m_nFlags);
            WriteArchiveString(ar, entry.m_strPath);
        }
        return;
    }

    const std::int32_t count = ar.ReadI32();
    if (count < 0)
        throw CArchiveException(CArchiveException::badIndex,
                                "negative source file count " + std::to_string(count));
    // With 20 bytes left, a count of 3 is refused because 20 / 8 is 2, so a damaged count cannot
    // start a huge loop. Dividing the rest instead of multiplying the count cannot overflow, and
    // the cast relies on the negative check above.
    if (static_cast<std::size_t>(count) > ar.Remaining() / MIN_ENTRY_BYTES)
        throw CArchiveException(CArchiveException::badIndex, "source file count " +
                                                                 std::to_string(count) +
                                                                 " larger than the data left");
    for (std::int32_t i = 0; i < count; ++i) {
        CSourceFileEntry entry;
        entry.m_nFlags = ar.ReadI32();
        ReadArchiveString(ar, entry.m_strPath);
        m_sourceFiles.push_back(std::move(entry));
    }
}

// A class is known by its name within the chapter; its source file follows
// the last header that defines it.
CContTreeNodeClass* CContTreeNodeManual::FindOrAddClass(std::string_view file,
                                                        std::string_view name)
{
    const int kind = GetSourceFileKind(file);
    static const std::vector<CContTreeNode*> s_none;
    // A null result means no child has this title; the loop then runs over the empty static list.
    const std::vector<CContTreeNode*>* titled = FindChildrenTitled(name);
    for (CContTreeNode* child : titled != nullptr ? *titled : s_none) {
        if (child->GetKind() != NODE_KIND_CLASS)
            continue;
        auto* cls = static_cast<CContTreeNodeClass*>(child);
        // Compared before SetSourceFile below, since the message needs the path recorded so far.
        // The same header met again, even in other letter case, logs nothing.
        if (kind == 2 && GetSourceFileKind(cls->GetSourceFile()) == 2 &&
            !EqualNoCase(file, cls->GetSourceFile())) {
            const std::string strName(name);
            const std::string strFile = ToNativePathText(file);
            const std::string shownOther = ToNativePathText(cls->GetSourceFile());
            LogLine(MSG_CLASS_IN_TWO_HEADERS, strName.c_str(), strFile.c_str(), shownOther.c_str());
        }
        if (kind == 2)
            cls->SetSourceFile(file);
        cls->SetFound(true);
        return cls;
    }

    auto cls = std::make_unique<CContTreeNodeClass>();
    // A new class records whatever file it was first met in; if that is no header, a later header
    // replaces it without a message.
    cls->SetSourceFile(file);
    cls->SetTitle(name);
    cls->SetFound(true);
    cls->SetParent(this);
    return static_cast<CContTreeNodeClass*>(AddChild(std::move(cls)));
}

CContTreeNodeClass* CContTreeNodeManual::GetGlobalNode()
{
    if (CContTreeNode* found = FindGlobalChild()) {
        auto* cls = static_cast<CContTreeNodeClass*>(found);
        cls->SetFound(true);
        return cls;
    }

    auto cls = std::make_unique<CContTreeNodeClass>();
    cls->SetTitle("Global");
    // ClassPage in DocPageText.cpp goes by this flag, not by the title, when it chooses the
    // "Global Functions" heading.
    cls->SetGlobal(true);
    cls->SetFound(true);
    cls->SetParent(this);
    return static_cast<CContTreeNodeClass*>(AddChild(std::move(cls)));
}
