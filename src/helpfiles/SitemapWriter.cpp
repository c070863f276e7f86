#include "helpfiles/SitemapWriter.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "helpfiles/IndexEntries.h"
#include "model/ContTreeNode.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "platform/MarkupText.h"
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
    // No line end here: the object tag that follows is written with level 0 and continues this
    // line.
    WriteElement(level, "<LI> ");
}

void CSitemapWriter::WriteContentsEntry(const CContTreeNode& node, int level)
{
    // Recursion is bounded: chapters nest MAX_CHAPTER_DEPTH deep at most.
    if (!node.GetCheck())
        return;
    // At level 2 the item tag gets two tabs, its object tag none because it shares that line, and
    // the parameters and closing tag three.
    ListItem(level);
    ObjectBegin("text/sitemap", 0);
    Param("Name", EscapeMarkup(node.GetDisplayName()), level + 1);
    // The help compiler takes "Local" values as they are, character references
    // included; page paths hold none of "<>\"" (SafePathComponent).
    const std::string docFile = node.GetDocFile();
    // A node without a page still gets its entry, only with no link.
    if (!docFile.empty())
        Param("Local", docFile, level + 1);
    ObjectEnd(level + 1);
    if (!node.GetChildren().empty()) {
        // The nested list must follow its item directly, because its place is all that ties it to
        // the item.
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
        // Name is written twice on purpose: the first is the keyword, the second the title of the
        // topic.
        Param("Name", name, level);
        Param("Name", name, level);
        Param("Local", node.GetDocFileField(), level);
        ObjectEnd(level);
    }
    // Children keep the same level and get no list of their own, so the index stays flat.
    for (const CContTreeNode::NodePtr& child : node.GetChildren())
        WriteIndexEntries(*child, level);
    if (node.GetKind() != NODE_KIND_FUNCTION)
        return;

    // The kind test above is what makes this cast valid.
    const auto& function = static_cast<const CContTreeNodeFunction&>(node);
    const std::string keyword = EscapeMarkup(function.GetTitle());
    const std::string displayName = EscapeMarkup(function.GetDisplayName());
    const std::string local = function.GetDocFile();
    // One entry per declaration, all with the same text: three overloads give three equal entries.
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

void CSitemapWriter::WriteSortedIndexEntries(const std::vector<CIndexEntries::SEntry>& entries,
                                             int level)
{
    for (const CIndexEntries::SEntry& entry : entries) {
        ListItem(level);
        ObjectBegin("text/sitemap", 0);
        Param("Name", EscapeMarkup(entry.strKeyword), level);
        Param("Name", EscapeMarkup(entry.strName), level);
        Param("Local", entry.strLocal, level);
        ObjectEnd(level);
    }
}
