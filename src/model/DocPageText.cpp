#include "model/DocPageText.h"

#include "ClangImport/DocCommentParser.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/PageLinks.h"
#include "model/PageWords.h"
#include "model/TextMatch.h"
#include "platform/MarkupText.h"

namespace {

// Only the opening tag; each user appends the closing one itself.
const char TABLE[] = "<table>\n";
// Today's look (white page, Verdana heading, lilac tables) in a style sheet:
// the attributes that gave it are not HTML any more.
const char STYLE[] = "<style>body{background-color:#FFFFFF}"
                     "h1{font-family:Verdana,Arial,Helvetica,sans-serif}"
                     "table{background-color:#CCCCFF;border:1px solid #FFFFFF}"
                     "td{border:1px solid #FFFFFF}</style>";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "&#" digits ";" at `pos`: its length, or 0.
std::size_t ReferenceAt(std::string_view text, std::size_t pos)
{
    if (!text.substr(pos).starts_with("&#"))
        return 0;
    std::size_t end = pos + 2;
    // The bound allows at most eight digits. With nine, the scan stops on a digit instead of the
    // semicolon and the result is 0.
    while (end < text.size() && IsDigit(text[end]) && end - pos < 10)
        ++end;
    // At least one digit and the semicolon are required. For "&#20013;" end stops 7 past pos and
    // the length is 8; "&#;" and the hexadecimal "&#x4E2D;" give 0.
    return end > pos + 2 && end < text.size() && text[end] == ';' ? end + 1 - pos : 0;
}

std::string Paragraph(std::string_view text)
{
    return "<p>" + CDocPageText::EscapeText(text) + "</p>\n";
}

// The brief and details of a comment, each paragraph and code block in turn.
std::string Description(const SDocComment& comment)
{
    // Stays empty for a comment without brief and details; ClassPage relies on that to put in its
    // filler.
    std::string html;
    if (!comment.m_strBrief.empty())
        html += Paragraph(comment.m_strBrief);
    for (const SDocBlock& block : comment.m_details) {
        // A code block is written even when it is empty, while an empty paragraph is dropped.
        if (block.m_bCode)
            html += "<pre>" + CDocPageText::EscapeText(block.m_strText) + "</pre>\n";
        else if (!block.m_strText.empty())
            html += Paragraph(block.m_strText);
    }
    return html;
}

std::string Remarks(const std::vector<const SDocComment*>& comments, const CPageWords& words)
{
    std::string html;
    for (const SDocComment* comment : comments) {
        if (comment->m_bDeprecated)
            html += std::string("<p><b>") + words.m_pszDeprecated + "</b>" +
                    (comment->m_strDeprecated.empty()
                         ? std::string()
                         : " " + CDocPageText::EscapeText(comment->m_strDeprecated)) +
                    "</p>\n";
        for (const std::string& note : comment->m_notes)
            html += std::string("<p><b>") + words.m_pszNote + "</b> " +
                    CDocPageText::EscapeText(note) + "</p>\n";
        for (const std::string& warning : comment->m_warnings)
            html += std::string("<p><b>") + words.m_pszWarning + "</b> " +
                    CDocPageText::EscapeText(warning) + "</p>\n";
        if (!comment->m_strSince.empty())
            html += std::string("<p><b>") + words.m_pszSince + "</b> " +
                    CDocPageText::EscapeText(comment->m_strSince) + "</p>\n";
    }
    return std::string("<h3>") + words.m_pszRemarks + "</h3>\n" +
           (html.empty() ? std::string("<p>&nbsp;</p>\n") : html);
}

std::string SeeAlso(const std::vector<const SDocComment*>& comments, const CContTreeNode& from,
                    const CPageLinks& links, const CPageWords& words)
{
    std::string html;
    std::vector<std::string> seen;
    const std::string folder = from.GetFolder();
    for (const SDocComment* comment : comments) {
        for (const std::string& name : comment->m_seeAlso) {
            bool bSeen = false;
            for (const std::string& earlier : seen)
                bSeen = bSeen || earlier == name;
            if (bSeen)
                continue;
            seen.push_back(name);
            if (!html.empty())
                html += ", ";
            const CContTreeNode* target = links.FindSeeAlso(name, from);
            if (name.starts_with("http://") || name.starts_with("https://"))
                html += "<a href=\"" + EscapeMarkup(name) + "\">" + CDocPageText::EscapeText(name) +
                        "</a>";
            else if (target != nullptr && target != &from)
                html += "<a href=\"" +
                        EscapeMarkup(CPageLinks::RelativeLink(folder, target->GetDocFile())) +
                        "\">" + CDocPageText::EscapeText(name) + "</a>";
            else
                html += CDocPageText::EscapeText(name);
        }
    }
    return std::string("<h3>") + words.m_pszSeeAlso + "</h3>\n" +
           (html.empty() ? std::string("<p>&nbsp;</p>\n") : "<p>" + html + "</p>\n");
}

std::string Head(const std::string& title, const std::string& keywords)
{
    // Title and keywords are inserted unchanged, so the caller must pass them already escaped. The
    // page declares gb2312 but nothing is converted here; the stored bytes have to match that
    // charset.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"gb2312\"><title>" + title +
           "</title><meta name=\"keywords\" content=\"" + keywords + "\">" + STYLE + "</head>\n";
}

// The return type without what does not say what comes back.
std::string_view BareReturnType(std::string_view type)
{
    // Counting the brackets finds the end of a nested list: in "template<class T = A<int>> void"
    // the depth goes 1, 2, 1, 0 and " void" is left. A list that never closes leaves an empty
    // type.
    if (type.starts_with("template<")) {
        int depth = 0;
        std::size_t i = 0;
        for (; i < type.size(); ++i) {
            if (type[i] == '<')
                ++depth;
            else if (type[i] == '>' && --depth == 0)
                break;
        }
        type = i < type.size() ? type.substr(i + 1) : std::string_view();
    }
    // Runs until a pass removes nothing, since the words may come in any order. "inline static
    // void" loses "inline " in the first pass and "static " in the second; the third ends the
    // loop. The blank in each word keeps a type whose name merely begins with one of them whole.
    for (bool bMore = true; bMore;) {
        while (type.starts_with(" "))
            type.remove_prefix(1);
        bMore = false;
        for (std::string_view word : {"static ", "virtual ", "inline ", "constexpr ", "explicit ",
                                      "friend ", "extern ", "afx_msg "}) {
            if (type.starts_with(word)) {
                type.remove_prefix(word.size());
                bMore = true;
            }
        }
    }
    while (type.ends_with(" "))
        type.remove_suffix(1);
    return type;
}

std::string Cell(std::string_view text)
{
    return text.empty() ? std::string("&nbsp;") : CDocPageText::EscapeText(text);
}

std::string BriefOf(std::string_view comment)
{
    return comment.empty() ? std::string() : CDocCommentParser::Parse(comment).m_strBrief;
}

const char* AccessWord(std::uint32_t access)
{
    switch (access) {
    case ACCESS_PROTECTED:
        return "protected";
    case ACCESS_PRIVATE:
        return "private";
    default:
        return "public";
    }
}

// One row an enumerator: its name, its value as written and as computed
// when they differ, its brief.
std::string EnumeratorRows(const std::vector<SEnumeratorRow>& rows)
{
    std::string html;
    for (const SEnumeratorRow& row : rows) {
        std::string value = row.m_strValue.empty() ? row.m_strComputed : row.m_strValue;
        if (!row.m_strValue.empty() && row.m_strValue != row.m_strComputed &&
            !row.m_strComputed.empty())
            value += " (" + row.m_strComputed + ")";
        html += "<tr><td>" + EscapeMarkup(row.m_strName) + "</td><td>" + Cell(value) + "</td><td>" +
                Cell(BriefOf(row.m_strComment)) + "</td></tr>\n";
    }
    return html;
}

} // namespace

std::string CDocPageText::EscapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            // A numeric reference is copied whole, so its ampersand is not escaped a second time.
            // The index moves to the semicolon and the loop steps past it. Named references are
            // not recognised, so their ampersand is escaped and they show as typed.
            if (const std::size_t length = ReferenceAt(text, i); length != 0) {
                out += text.substr(i, length);
                i += length - 1;
                continue;
            }
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string CDocPageText::HeaderName(std::string_view sourceFile, std::string_view sourceRoot)
{
    // Works on a copy because StripPathPrefix changes its argument. A file outside the root, or an
    // empty root, gives the path back as it came, backslashes included; a remainder of ui\a.h
    // becomes ui/a.h.
    std::string path(sourceFile);
    if (sourceRoot.empty() || !StripPathPrefix(sourceRoot, path))
        return std::string(sourceFile);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

bool CDocPageText::HasReturnValue(const CContTreeNodeFunction& node)
{
    if (node.IsConstructor() || node.IsDestructor())
        return false;
    // One overload that returns something is enough. "static void" is reduced to "void" and does
    // not count, but "void*" does.
    for (const CFunctionDecl& decl : node.GetDeclarations()) {
        if (BareReturnType(decl.m_strReturnType) != "void")
            return true;
    }
    // Reached when no declaration returned anything: false if there are declarations, true if
    // there are none, as nothing then shows the function to be void.
    return node.GetDeclarations().empty();
}

std::string CDocPageText::FunctionPage(const CContTreeNodeFunction& node, const CPageLinks& links,
                                       std::vector<std::string>* warnings, const CPageWords& words)
{
    const std::string displayName = EscapeMarkup(node.GetDisplayName());
    const CContTreeNode* parent = node.GetParent();
    const std::string classPage = parent != nullptr ? EscapeMarkup(parent->GetFileName()) : "";

    std::vector<SDocComment> parsed;
    for (const CFunctionDecl& decl : node.GetDeclarations())
        parsed.push_back(CDocCommentParser::Parse(decl.m_strComment));
    std::vector<const SDocComment*> comments;
    for (const SDocComment& comment : parsed)
        comments.push_back(&comment);

    std::string page = Head(displayName, EscapeMarkup(node.GetName()));
    page += "<body>\n<p><a href=\"" + classPage + "\">" + words.m_pszClassHome + "</a></p>\n";
    page += "<h1>" + displayName + "</h1>\n";
    for (std::size_t i = 0; i < node.GetDeclarations().size(); ++i) {
        page += "<p><code>" +
                links.LinkNames(node.FormatDeclaration(node.GetDeclarations()[i]), node) +
                "</code></p>\n";
        page += Description(parsed[i]);
    }

    const std::vector<std::string> names = node.CollectParamNames();
    if (!names.empty()) {
        page += std::string("<h3>") + words.m_pszParameters + "</h3>\n";
        page += TABLE;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const SDocParam* documented = nullptr;
            for (const SDocComment& comment : parsed) {
                for (const SDocParam& param : comment.m_params) {
                    if (documented == nullptr && param.m_strName == names[i])
                        documented = &param;
                }
            }
            std::string text;
            if (documented != nullptr) {
                if (!documented->m_strDirection.empty())
                    text = "<i>[" + EscapeText(documented->m_strDirection) + "]</i> ";
                text += EscapeText(documented->m_strText);
            }
            if (text.empty())
                text = i == 0 ? words.m_pszDescriptionHere : "&nbsp;";
            page += "<tr><td>" + EscapeMarkup(names[i]) + "</td><td>" + text + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    if (warnings != nullptr) {
        for (const SDocComment& comment : parsed) {
            for (const SDocParam& param : comment.m_params) {
                bool bKnown = false;
                for (const std::string& name : names)
                    bKnown = bKnown || name == param.m_strName;
                if (!bKnown)
                    warnings->push_back(node.GetDisplayName() +
                                        ": the comment documents the parameter \"" +
                                        param.m_strName + "\", which the declaration lacks");
            }
        }
    }

    std::vector<const SDocParam*> tparams;
    for (const SDocComment& comment : parsed) {
        for (const SDocParam& param : comment.m_tparams)
            tparams.push_back(&param);
    }
    if (!tparams.empty()) {
        page += std::string("<h3>") + words.m_pszTemplateParameters + "</h3>\n";
        page += TABLE;
        for (const SDocParam* param : tparams)
            page +=
                "<tr><td>" + EscapeText(param->m_strName) + "</td><td>" +
                (param->m_strText.empty() ? std::string("&nbsp;") : EscapeText(param->m_strText)) +
                "</td></tr>\n";
        page += "</table>\n";
    }

    if (HasReturnValue(node)) {
        std::string text;
        std::string values;
        for (const SDocComment& comment : parsed) {
            if (!comment.m_strReturn.empty())
                text += Paragraph(comment.m_strReturn);
            for (const SDocRetval& retval : comment.m_retvals)
                values += "<tr><td>" + EscapeText(retval.m_strValue) + "</td><td>" +
                          (retval.m_strText.empty() ? std::string("&nbsp;")
                                                    : EscapeText(retval.m_strText)) +
                          "</td></tr>\n";
        }
        page += std::string("<h3>") + words.m_pszReturnValue + "</h3>\n";
        if (text.empty() && values.empty()) {
            page += std::string("<p>") + words.m_pszReturnValueHint + "</p>\n";
            page += TABLE;
            page += std::string("<tr><td>TRUE</td><td>") + words.m_pszSuccessful +
                    "</td></tr>\n<tr><td>FALSE</td><td>" + words.m_pszFailed +
                    "</td></tr>\n</table>\n";
        } else {
            page += text;
            if (!values.empty())
                page += TABLE + values + "</table>\n";
        }
    }

    page += Remarks(comments, words);
    page += SeeAlso(comments, node, links, words);
    page += "</body></html>\n";
    return page;
}

// The class page's sections beyond its functions: the data members, the
// enumerators of its anonymous enums, and a table per kind of its entity
// children (enums, typedefs, macros, variables) with their briefs. A
// section with nothing in it is left out.
std::string CDocPageText::MembersHtml(const CContTreeNodeClass& node, const CPageLinks& links,
                                      const CPageWords& words)
{
    std::string html;
    if (!node.GetFields().empty()) {
        html += std::string("<h3>") + words.m_pszDataMembers + "</h3>\n";
        html += TABLE;
        for (const SFieldRow& field : node.GetFields()) {
            std::string type = links.LinkNames(EscapeMarkup(field.m_strType), node);
            html +=
                "<tr><td>" + type + "</td><td>" + EscapeMarkup(field.m_strName) +
                (field.m_strBits.empty() ? std::string() : " : " + EscapeMarkup(field.m_strBits)) +
                "</td><td>" + AccessWord(field.m_nAccess) + "</td><td>" +
                Cell(BriefOf(field.m_strComment)) + "</td></tr>\n";
        }
        html += "</table>\n";
    }
    if (!node.GetConstants().empty())
        html += std::string("<h3>") + words.m_pszConstants + "</h3>\n" + TABLE +
                EnumeratorRows(node.GetConstants()) + "</table>\n";
    static constexpr struct
    {
        std::uint32_t nKind;
        const char* CPageWords::*pMember;
        const char* CPageWords::*pGlobal;
    } SECTIONS[] = {
        {ENTITY_ENUM, &CPageWords::m_pszMemberEnumerations, &CPageWords::m_pszEnumerations},
        {ENTITY_TYPEDEF, &CPageWords::m_pszMemberTypes, &CPageWords::m_pszTypes},
        {ENTITY_VARIABLE, &CPageWords::m_pszStaticDataMembers, &CPageWords::m_pszVariables},
        {ENTITY_MACRO, &CPageWords::m_pszMacros, &CPageWords::m_pszMacros},
    };
    for (const auto& section : SECTIONS) {
        std::string rows;
        for (const auto& child : node.GetChildren()) {
            if (!child->GetCheck() || child->GetKind() != NODE_KIND_ENTITY)
                continue;
            const auto& entity = static_cast<const CContTreeNodeEntity&>(*child);
            if (entity.GetEntityKind() != section.nKind)
                continue;
            rows += "<tr><td><a href=\"" + EscapeMarkup(entity.GetFileName()) + "\">" +
                    EscapeMarkup(entity.GetTitle()) + "</a></td><td>" +
                    Cell(BriefOf(entity.GetComment())) + "</td></tr>\n";
        }
        if (!rows.empty())
            html += std::string("<h3>") +
                    words.*(node.IsGlobal() ? section.pGlobal : section.pMember) + "</h3>\n" +
                    TABLE + rows + "</table>\n";
    }
    return html;
}

std::string CDocPageText::EntityPage(const CContTreeNodeEntity& node, const CPageLinks& links,
                                     std::string_view sourceRoot, const CPageWords& words)
{
    const std::string displayName = EscapeMarkup(node.GetDisplayName());
    const CContTreeNode* parent = node.GetParent();
    const std::string classPage = parent != nullptr ? EscapeMarkup(parent->GetFileName()) : "";
    const SDocComment comment = CDocCommentParser::Parse(node.GetComment());

    // The keywords: the name, and each enumerator's "name (Enum)".
    std::string keywords = EscapeMarkup(node.GetTitle());
    for (const SEnumeratorRow& row : node.GetEnumerators())
        keywords += ", " + EscapeMarkup(row.m_strName + " (" + node.GetTitle() + ")");
    std::string page = Head(displayName, keywords);
    page += "<body>\n<p><a href=\"" + classPage + "\">" + words.m_pszClassHome + "</a></p>\n";
    page += "<h1>" + displayName + "</h1>\n";
    std::string declaration = EscapeMarkup(node.FormatDeclaration());
    // The macro's replacement is no declaration of types.
    if (node.GetEntityKind() != ENTITY_MACRO)
        declaration = links.LinkNames(declaration, node);
    page += "<p><code>" + declaration + "</code></p>\n";
    const std::string description = Description(comment);
    page += description.empty() ? std::string("<p>") + words.m_pszDescriptionHere + "</p>\n"
                                : description;
    if (node.GetEntityKind() == ENTITY_ENUM) {
        page += std::string("<h3>") + words.m_pszEnumerators + "</h3>\n";
        page += TABLE;
        page += EnumeratorRows(node.GetEnumerators());
        page += "</table>\n";
    }
    if (node.GetEntityKind() == ENTITY_MACRO && !comment.m_params.empty()) {
        page += std::string("<h3>") + words.m_pszParameters + "</h3>\n";
        page += TABLE;
        for (const SDocParam& param : comment.m_params)
            page += "<tr><td>" + EscapeText(param.m_strName) + "</td><td>" + Cell(param.m_strText) +
                    "</td></tr>\n";
        page += "</table>\n";
    }
    page += std::string("<h3>") + words.m_pszQuickInfo + "</h3>\n";
    page += TABLE;
    page += std::string("<tr><td>") + words.m_pszHeaderFile + "</td><td>" +
            EscapeMarkup(HeaderName(node.GetSourceFile(), sourceRoot)) + "</td></tr>\n</table>\n";
    const std::vector<const SDocComment*> comments{&comment};
    page += Remarks(comments, words);
    page += SeeAlso(comments, node, links, words);
    page += "</body></html>\n";
    return page;
}

std::string CDocPageText::ClassPage(const CContTreeNodeClass& node, const CPageLinks& links,
                                    std::string_view sourceRoot, const CPageWords& words)
{
    const bool bGlobal = node.IsGlobal();
    const std::string title = EscapeMarkup(node.GetTitle());
    const SDocComment comment = CDocCommentParser::Parse(node.GetComment());

    // The keywords: the name, and each data member's "name (Class)".
    std::string keywords = title;
    for (const SFieldRow& field : node.GetFields())
        keywords += ", " + EscapeMarkup(field.m_strName + " (" + node.GetTitle() + ")");
    std::string page = Head(title, keywords);
    page += "<body>\n";
    page += "<h1>" + (bGlobal ? std::string(words.m_pszGlobalFunctions) : title) + "</h1>\n";
    const std::string description = Description(comment);
    page +=
        description.empty() ? std::string("<p>") + words.m_pszClassHint + "</p>\n" : description;
    const std::string members = MembersHtml(node, links, words);
    bool bFunctions = false;
    for (const auto& child : node.GetChildren())
        bFunctions = bFunctions || child->GetKind() == NODE_KIND_FUNCTION;
    // A class of data members or a header of constants has no functions to
    // list.
    const bool bFunctionTable = bFunctions || members.empty();
    if (bFunctionTable) {
        page += std::string("<h3>") +
                (bGlobal ? words.m_pszFunctions : words.m_pszMemberFunctions) + "</h3>\n";
        page += TABLE;
    }
    for (const auto& child : node.GetChildren()) {
        if (!child->GetCheck() || child->GetKind() == NODE_KIND_ENTITY)
            continue;
        std::string brief;
        if (child->GetKind() == NODE_KIND_FUNCTION) {
            for (const CFunctionDecl& decl :
                 static_cast<const CContTreeNodeFunction&>(*child).GetDeclarations()) {
                if (brief.empty() && !decl.m_strComment.empty())
                    brief = CDocCommentParser::Parse(decl.m_strComment).m_strBrief;
            }
        }
        page += "<tr><td><a href=\"" + EscapeMarkup(child->GetFileName()) + "\">" +
                EscapeMarkup(child->GetName()) + "</a></td><td>" +
                (brief.empty() ? std::string("&nbsp;") : EscapeText(brief)) + "</td></tr>\n";
    }
    if (bFunctionTable)
        page += "</table>\n";
    page += members;

    page += std::string("<h3>") + words.m_pszQuickInfo + "</h3>\n";
    page += TABLE;
    page += std::string("<tr><td>") + words.m_pszHeaderFile + "</td><td>" +
            EscapeMarkup(HeaderName(node.GetSourceFile(), sourceRoot)) + "</td></tr>\n";
    if (!node.GetBases().empty()) {
        std::string bases;
        const std::string folder = node.GetFolder();
        for (const std::string& base : node.GetBases()) {
            if (!bases.empty())
                bases += ", ";
            const CContTreeNode* target = links.FindClass(base, &node);
            if (target != nullptr && target != &node)
                bases += "<a href=\"" +
                         EscapeMarkup(CPageLinks::RelativeLink(folder, target->GetDocFile())) +
                         "\">" + EscapeMarkup(base) + "</a>";
            else
                bases += links.LinkNames(EscapeMarkup(base), node);
        }
        page +=
            std::string("<tr><td>") + words.m_pszBaseClasses + "</td><td>" + bases + "</td></tr>\n";
    }
    if (const auto& derived = links.GetDerived(node); !derived.empty()) {
        std::string names;
        const std::string folder = node.GetFolder();
        for (const CContTreeNode* cls : derived) {
            if (!names.empty())
                names += ", ";
            names += "<a href=\"" +
                     EscapeMarkup(CPageLinks::RelativeLink(folder, cls->GetDocFile())) + "\">" +
                     EscapeMarkup(cls->GetTitle()) + "</a>";
        }
        page += std::string("<tr><td>") + words.m_pszDerivedClasses + "</td><td>" + names +
                "</td></tr>\n";
    }
    page += std::string("<tr><td>") + words.m_pszImportLibrary +
            "</td><td>&nbsp;</td></tr>\n</table>\n";

    const std::vector<const SDocComment*> comments{&comment};
    page += Remarks(comments, words);
    page += SeeAlso(comments, node, links, words);
    page += "</body></html>\n";
    return page;
}
