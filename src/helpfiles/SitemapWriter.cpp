#include "helpfiles/SitemapWriter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/MarkupText.h"
#include "platform/TextFile.h"

namespace {

void AppendIndent(std::string& line, int level)
{
    // -1 means no indentation; no other negative level is passed.
    if (level > 0)
        line.append(static_cast<std::size_t>(level), '\t');
}

} // namespace

void CSitemapWriter::WriteElement(int level, std::string_view text)
{
    std::string line;
    AppendIndent(line, level);
    line.append(text);
    m_file.Write(line);
}

void CSitemapWriter::Indent(int level)
{
    WriteElement(level, {});
}

void CSitemapWriter::ObjectBegin(std::string_view type, int level)
{
    std::string line;
    AppendIndent(line, level);
    line += "<OBJECT type=\"";
    line.append(type);
    line += "\">\n";
    m_file.Write(line);
}

void CSitemapWriter::ObjectEnd(int level)
{
    WriteElement(level, "</OBJECT>\n");
}

void CSitemapWriter::ListBegin(int level)
{
    WriteElement(level, "<UL>\n");
}

void CSitemapWriter::ListEnd(int level)
{
    WriteElement(level, "</UL>\n");
}

void CSitemapWriter::Param(std::string_view name, std::string_view value, int level)
{
    std::string line;
    AppendIndent(line, level);
    line += "<param name=\"";
    line.append(name);
    line += "\" value=\"";
    line.append(value);
    line += "\">\n";
    m_file.Write(line);
}

void CSitemapWriter::ListItem(int level)
{
    WriteElement(level, "<LI> ");
}

void CSitemapWriter::WriteContentsEntry(const CContTreeNode& node, int level)
{
    // Recursion is bounded: chapters nest MAX_CHAPTER_DEPTH deep at most.
    if (!node.GetCheck())
        return;
    ListItem(level);
    ObjectBegin("text/sitemap", 0);
    Param("Name", EscapeMarkup(node.GetDisplayName()), level + 1);
    // The help compiler takes "Local" values as they are, character references
    // included; page paths hold none of "<>\"" (SafePathComponent).
    const std::string docFile = node.GetDocFile();
    if (!docFile.empty())
        Param("Local", docFile, level + 1);
    ObjectEnd(level + 1);
    if (!node.GetChildren().empty()) {
        ListBegin(level);
        for (const CContTreeNode::NodePtr& child : node.GetChildren())
            WriteContentsEntry(*child, level + 1);
        ListEnd(level);
    }
}

void CSitemapWriter::WriteIndexEntries(const CContTreeNode& node, int level)
{
    if (!node.GetCheck())
        return;
    if (!node.GetDocFileField().empty()) {
        const std::string name = EscapeMarkup(node.GetName());
        ListItem(level);
        ObjectBegin("text/sitemap", 0);
        Param("Name", name, level);
        Param("Name", name, level);
        Param("Local", node.GetDocFileField(), level);
        ObjectEnd(level);
    }
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        WriteIndexEntries(*child, level);
    if (node.GetKind() != NODE_KIND_FUNCTION)
        return;

    const auto& function = static_cast<const CContTreeNodeFunction&>(node);
    const std::string keyword = EscapeMarkup(function.GetTitle());
    const std::string displayName = EscapeMarkup(function.GetDisplayName());
    const std::string local = function.GetDocFile();
    for (std::size_t i = 0; i < function.GetDeclarations().size(); ++i) {
        ListItem(level);
        ObjectBegin("text/sitemap", 0);
        // The bare title is the keyword, so a destructor is indexed under its class name.
        Param("Name", keyword, level);
        Param("Name", displayName, level);
        Param("Local", local, level);
        ObjectEnd(level);
    }
}

namespace {

struct SIndexEntry
{
    std::string strKeyword;
    std::string strName;
    std::string strLocal;
};

void AddEntry(std::vector<SIndexEntry>& entries, std::string_view keyword, std::string_view name,
              const std::string& local)
{
    entries.push_back({EscapeMarkup(keyword), EscapeMarkup(name), local});
}

// An entity under its name; the rows of a page (fields, enumerators) under
// their name and their parent's, "next_in (z_stream_s)", leading to the page
// that lists them. The Global node's loose enumerators are indexed by name.
void CollectMemberEntries(const CContTreeNode& node, std::vector<SIndexEntry>& entries)
{
    const std::string local = node.GetDocFile();
    if (node.GetKind() == NODE_KIND_ENTITY) {
        const auto& entity = static_cast<const CContTreeNodeEntity&>(node);
        AddEntry(entries, entity.GetTitle(), entity.GetDisplayName(), local);
        for (const SEnumeratorRow& row : entity.GetEnumerators())
            AddEntry(entries, row.m_strName + " (" + entity.GetTitle() + ")",
                     entity.GetDisplayName() + "::" + row.m_strName, local);
        return;
    }
    const auto& cls = static_cast<const CContTreeNodeClass&>(node);
    for (const SFieldRow& field : cls.GetFields())
        AddEntry(entries, field.m_strName + " (" + cls.GetTitle() + ")",
                 cls.GetTitle() + "::" + field.m_strName, local);
    for (const SEnumeratorRow& row : cls.GetConstants()) {
        if (cls.IsGlobal())
            AddEntry(entries, row.m_strName, row.m_strName, local);
        else
            AddEntry(entries, row.m_strName + " (" + cls.GetTitle() + ")",
                     cls.GetTitle() + "::" + row.m_strName, local);
    }
}

void CollectIndexEntries(const CContTreeNode& node, std::vector<SIndexEntry>& entries)
{
    if (!node.GetCheck())
        return;
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(node);
        if (!function.GetDeclarations().empty())
            entries.push_back({EscapeMarkup(function.GetTitle()),
                               EscapeMarkup(function.GetDisplayName()), function.GetDocFile()});
    } else if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        if (!cls.IsGlobal())
            entries.push_back({EscapeMarkup(cls.GetName()), EscapeMarkup(cls.GetDisplayName()),
                               cls.GetDocFile()});
        CollectMemberEntries(node, entries);
    } else if (node.GetKind() == NODE_KIND_ENTITY) {
        CollectMemberEntries(node, entries);
    } else if (!node.GetDocFileField().empty()) {
        const std::string name = EscapeMarkup(node.GetName());
        entries.push_back({name, name, node.GetDocFileField()});
    }
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        CollectIndexEntries(*child, entries);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void CSitemapWriter::WriteSortedIndexEntries(const CContTreeNode& node, int level)
{
    std::vector<SIndexEntry> entries;
    CollectIndexEntries(node, entries);
    // Case first ignored, then kept, so that the order is total and the file
    // the same whatever order the tree holds its nodes in.
    auto tie = [](const SIndexEntry& entry) {
        return std::tie(entry.strKeyword, entry.strName, entry.strLocal);
    };
    std::sort(entries.begin(), entries.end(), [&](const SIndexEntry& a, const SIndexEntry& b) {
        if (const int c = CompareNoCase(a.strKeyword, b.strKeyword); c != 0)
            return c < 0;
        return tie(a) < tie(b);
    });
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [&](const SIndexEntry& a, const SIndexEntry& b) { return tie(a) == tie(b); }),
        entries.end());
    for (const SIndexEntry& entry : entries) {
        ListItem(level);
        ObjectBegin("text/sitemap", 0);
        Param("Name", entry.strKeyword, level);
        Param("Name", entry.strName, level);
        Param("Local", entry.strLocal, level);
        ObjectEnd(level);
    }
}
