/*
 * Implements the contents-tree node that stands for a class, or for a chapter's free functions
 * when its global flag is set. The import fills it through FindOrAddFunction, which reuses or
 * appends child function nodes. Page generation then reads the node and its checked children to
 * build an index page linking to their pages. Serialize serves saving, loading and hashing with
 * one record layout, so its read and write halves must stay in step.
 */
#include "model/ContTreeNodeClass.h"

#include <string>

#include "model/ContTreeNodeFunction.h"
#include "model/MarkupText.h"
#include "model/TextRecord.h"
#include "platform/Archive.h"
#include "platform/LogSink.h"

namespace {

// Every class page has this same name, so only the folder tells two class pages apart.
const char CLASS_PAGE_NAME[] = "index.htm";

} // namespace

CContTreeNodeClass::CContTreeNodeClass() : CContTreeNode(NODE_KIND_CLASS) {}

CContTreeNodeClass::~CContTreeNodeClass() = default;

CContTreeNode::NodePtr CContTreeNodeClass::Clone(bool bWithoutChildren) const
{
    auto node = std::make_unique<CContTreeNodeClass>();
    node->CopyFrom(*this, bWithoutChildren);
    return node;
}

void CContTreeNodeClass::CopyFrom(const CContTreeNode& source, bool bWithoutChildren)
{
    CContTreeNode::CopyFrom(source, bWithoutChildren);
    // A source of another kind gives only its base fields. Page flags and time are not copied, so
    // a clone starts without a recorded page time.
    if (source.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(source);
        m_strSourceFile = cls.m_strSourceFile;
        m_strComment = cls.m_strComment;
        m_bases = cls.m_bases;
    }
}

void CContTreeNodeClass::Serialize(CArchive& ar)
{
    CContTreeNode::Serialize(ar);

    if (ar.IsStoring()) {
        WriteArchiveString(ar, m_strSourceFile);
        // A page's time is no input of its text.
        ar.WriteU32(ar.IsHashing() ? m_dwPageFlags & ~CLASS_PAGE_TIME : m_dwPageFlags);
        // The time is present only when its flag bit is set; the reader relies on having read the
        // flags first.
        if (IsPageTimeRecorded() && !ar.IsHashing())
            ar.WriteU64(m_pageTime);
        return;
    }

    ReadArchiveString(ar, m_strSourceFile);
    m_dwPageFlags = ar.ReadU32();
    if (IsPageTimeRecorded())
        m_pageTime = ar.ReadU64();
}

std::string CContTreeNodeClass::GetDocFile() const
{
    return GetFolder() + CLASS_PAGE_NAME;
}

std::string CContTreeNodeClass::GetPageText() const
{
    const bool bGlobal = IsGlobal();

    const std::string title = EscapeMarkup(m_strTitle);
    std::string page;
    page += "<html><head><title>" + title +
            "</title><meta http-equiv=\"Content-Type\" content=\"text/html; "
            "charset=gb2312\"><meta name=\"keywords\" content=\"" +
            title + "\"></head>\n";
    page += "<body bgcolor=#FFFFFF><h1><font face=\"Verdana, Arial, Helvetica, sans-serif\">" +
            (bGlobal ? std::string("Global Functions") : title) + "</font></h1>\n";
    page += bGlobal ? "<p>##Description of the class.</p>\n<h3>Functions</h3>\n"
                    : "<p>##Description of the class.</p>\n<h3>Member Functions</h3>\n";
    page += "<table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n";
    // Unchecked children get no row. A bare file name works as the link because a function's
    // folder is its parent's folder.
    for (const NodePtr& child : m_children) {
        if (child->GetCheck())
            page += "\t<td><a href=\"" + EscapeMarkup(child->GetFileName()) + "\">" +
                    EscapeMarkup(child->GetName()) + "</a></td><tr>\n";
    }
    page += "</table>\n";
    page += "<h3>Quick Info</h3><table border=1 bordercolorlight=#FFFFFF bgcolor=#CCCCFF>\n";
    page += "<td>Header File</td><td>" + EscapeMarkup(m_strSourceFile) + "</td><tr>\n";
    page += "<td>Import Library</td><td>&nbsp;</td></table>\n";
    page += "<h3>See Also</h3><br></body></html>\n";
    return page;
}

std::string CContTreeNodeClass::GetTargetPath(std::string_view docFilesFolder) const
{
    std::string path(docFilesFolder);
    path += GetFolder() + CLASS_PAGE_NAME;
    return path;
}

std::string CContTreeNodeClass::GetFileName() const
{
    return CLASS_PAGE_NAME;
}

void CContTreeNodeClass::SetGlobal(bool bGlobal)
{
    m_dwFlags = bGlobal ? (m_dwFlags | NODE_GLOBAL) : (m_dwFlags & ~NODE_GLOBAL);
    // The parent's child index also answers which child is the global one, so a flag change makes
    // it stale.
    DropParentIndex();
}

CContTreeNodeFunction* CContTreeNodeClass::FindOrAddFunction(std::string_view name,
                                                             bool bDestructor)
{
    // A constructor and destructor share a title: with only constructor "A" present, asking for
    // "A" with bDestructor true skips it and appends a second "A".
    if (const auto* titled = FindChildrenTitled(name)) {
        for (CContTreeNode* child : *titled) {
            if (child->GetKind() != NODE_KIND_FUNCTION)
                continue;
            auto* function = static_cast<CContTreeNodeFunction*>(child);
            if (function->IsDestructor() == bDestructor)
                return function;
        }
    }
    // The new node carries no destructor mark; until the caller sets it, another search with
    // bDestructor true would miss this node and add one more.
    auto function = std::make_unique<CContTreeNodeFunction>();
    function->SetTitle(name);
    function->SetParent(this);
    return static_cast<CContTreeNodeFunction*>(AddChild(std::move(function)));
}
