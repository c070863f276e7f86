#include "project/CommentRecord.h"

#include <vector>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeFunction.h"
#include "model/RecordFields.h"
#include "platform/ByteHash.h"

namespace {

constexpr std::string_view HEADER = "Quillmate comments 1";

// Keeps each text on one line: a CR LF inside a comment becomes "%0D%0A", so Apply can split on CR
// LF, and '%' itself becomes "%25". The unsigned cast matters because GB2312 bytes from 0x80 up
// are negative in a signed char: they would pass as below 0x20 and index outside HEX.
void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || ch == '%') {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += ch;
        }
    }
}

bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must be there: "%41" gives 'A', while a text ending in "%4" fails.
        if (i + 2 >= text.size() || !ParseNumber(text.substr(i + 1, 2), value, 16))
            return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

// A child's whole subtree is numbered before the next child: root 0, first child 1, its child 2,
// second child 3. The const_cast lets Format and Apply share the walk; Format only reads through
// the pointers, and Apply starts from a root it may change.
void Number(const CContTreeNode& node, std::vector<CContTreeNode*>& nodes)
{
    nodes.push_back(const_cast<CContTreeNode*>(&node));
    for (const auto& child : node.GetChildren())
        Number(*child, nodes);
}

// A declaration whose access its node does not give.
bool HasOwnAccess(const CContTreeNodeFunction& function, const CFunctionDecl& decl)
{
    return decl.m_nAccess != 0 && decl.m_nAccess != function.GetAccess();
}

struct SLine
{
    std::size_t nNode = 0;
    bool bBase = false;
    bool bAccess = false;
    std::uint32_t nAccess = 0;
    bool bClass = false;
    std::size_t nDecl = 0;
    std::string strText;
};

} // namespace

std::string CCommentRecord::PathFor(std::string_view projectFilePath)
{
    const std::size_t slash = projectFilePath.find_last_of('\\');
    // A dot starts an extension only after the last backslash: "D:\v1.2\book" has none and gives
    // "D:\v1.2\book.qmcomments", as does "D:\v1.2\book.prj".
    const std::size_t dot = projectFilePath.rfind('.');
    std::string path(projectFilePath.substr(
        0, dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
               ? dot
               : projectFilePath.size()));
    return path + ".qmcomments";
}

bool CCommentRecord::HasContent(const CContTreeNode& root)
{
    if (root.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(root);
        if (!cls.GetComment().empty() || !cls.GetBases().empty())
            return true;
    } else if (root.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(root);
        for (const CFunctionDecl& decl : function.GetDeclarations()) {
            if (!decl.m_strComment.empty() || HasOwnAccess(function, decl))
                return true;
        }
    }
    for (const auto& child : root.GetChildren()) {
        if (HasContent(*child))
            return true;
    }
    return false;
}

std::string CCommentRecord::Format(const CContTreeNode& root, std::uint64_t nProjectHash)
{
    std::vector<CContTreeNode*> nodes;
    Number(root, nodes);
    std::string text(HEADER);
    text += "\r\nQ " + Hex16(nProjectHash) + "\r\n";
    std::size_t count = 0;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const CContTreeNode& node = *nodes[n];
        if (node.GetKind() == NODE_KIND_CLASS) {
            const auto& cls = static_cast<const CContTreeNodeClass&>(node);
            if (!cls.GetComment().empty()) {
                text += "C " + std::to_string(n) + " - ";
                AppendEscaped(text, cls.GetComment());
                text += "\r\n";
                ++count;
            }
            for (const std::string& base : cls.GetBases()) {
                text += "B " + std::to_string(n) + ' ';
                AppendEscaped(text, base);
                text += "\r\n";
                ++count;
            }
        } else if (node.GetKind() == NODE_KIND_FUNCTION) {
            const auto& function = static_cast<const CContTreeNodeFunction&>(node);
            const auto& decls = function.GetDeclarations();
            for (std::size_t d = 0; d < decls.size(); ++d) {
                if (!decls[d].m_strComment.empty()) {
                    text += "C " + std::to_string(n) + ' ' + std::to_string(d) + ' ';
                    AppendEscaped(text, decls[d].m_strComment);
                    text += "\r\n";
                    ++count;
                }
                if (HasOwnAccess(function, decls[d])) {
                    text += "A " + std::to_string(n) + ' ' + std::to_string(d) + ' ' +
                            std::to_string(decls[d].m_nAccess) + "\r\n";
                    ++count;
                }
            }
        }
    }
    text += "E " + std::to_string(count) + ' ' + Hex16(HashBytes(text)) + "\r\n";
    return text;
}

bool CCommentRecord::Apply(std::string_view bytes, CContTreeNode& root, std::uint64_t nProjectHash)
{
    std::vector<CContTreeNode*> nodes;
    Number(root, nodes);
    std::vector<SLine> lines;
    std::size_t pos = 0;
    std::size_t nLine = 0;
    bool bEnded = false;
    while (pos < bytes.size() && !bEnded) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string_view::npos)
            return false;
        std::string_view line = bytes.substr(pos, end - pos);
        const std::size_t lineStart = pos;
        pos = end + 2;
        if (nLine++ == 0) {
            if (line != HEADER)
                return false;
            continue;
        }
        const std::string_view tag = NextField(line);
        if (nLine == 2) {
            std::uint64_t hash = 0;
            if (tag != "Q" || !ParseNumber(NextField(line), hash, 16) || !line.empty() ||
                hash != nProjectHash)
                return false;
            continue;
        }
        if (tag == "E") {
            std::size_t count = 0;
            std::uint64_t hash = 0;
            if (!ParseNumber(NextField(line), count) || !ParseNumber(NextField(line), hash, 16) ||
                !line.empty() || count != lines.size() ||
                hash != HashBytes(bytes.substr(0, lineStart)) || pos != bytes.size())
                return false;
            bEnded = true;
            continue;
        }
        SLine parsed;
        if ((tag != "C" && tag != "B" && tag != "A") ||
            !ParseNumber(NextField(line), parsed.nNode) || parsed.nNode >= nodes.size())
            return false;
        parsed.bBase = tag == "B";
        parsed.bAccess = tag == "A";
        const int kind = nodes[parsed.nNode]->GetKind();
        if (parsed.bAccess) {
            std::uint32_t& access = parsed.nAccess;
            if (kind != NODE_KIND_FUNCTION || !ParseNumber(NextField(line), parsed.nDecl) ||
                parsed.nDecl >= static_cast<const CContTreeNodeFunction*>(nodes[parsed.nNode])
                                    ->GetDeclarations()
                                    .size() ||
                !ParseNumber(NextField(line), access) || !line.empty() ||
                (access != ACCESS_PUBLIC && access != ACCESS_PROTECTED && access != ACCESS_PRIVATE))
                return false;
            lines.push_back(std::move(parsed));
            continue;
        }
        if (!parsed.bBase) {
            const std::string_view decl = NextField(line);
            parsed.bClass = decl == "-";
            if (parsed.bClass ? kind != NODE_KIND_CLASS
                              : kind != NODE_KIND_FUNCTION || !ParseNumber(decl, parsed.nDecl) ||
                                    parsed.nDecl >= static_cast<const CContTreeNodeFunction*>(
                                                        nodes[parsed.nNode])
                                                        ->GetDeclarations()
                                                        .size())
                return false;
        } else if (kind != NODE_KIND_CLASS) {
            return false;
        }
        if (!Unescape(line, parsed.strText))
            return false;
        lines.push_back(std::move(parsed));
    }
    if (!bEnded)
        return false;
    for (SLine& line : lines) {
        CContTreeNode* node = nodes[line.nNode];
        if (line.bBase) {
            auto* cls = static_cast<CContTreeNodeClass*>(node);
            std::vector<std::string> bases = cls->GetBases();
            bases.push_back(std::move(line.strText));
            cls->SetBases(std::move(bases));
        } else if (line.bAccess) {
            static_cast<CContTreeNodeFunction*>(node)
                ->GetDeclarationsForUpdate()[line.nDecl]
                .m_nAccess = line.nAccess;
        } else if (line.bClass) {
            static_cast<CContTreeNodeClass*>(node)->SetComment(line.strText);
        } else {
            static_cast<CContTreeNodeFunction*>(node)
                ->GetDeclarationsForUpdate()[line.nDecl]
                .m_strComment = std::move(line.strText);
        }
    }
    return true;
}
