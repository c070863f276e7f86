#include "model/PageLinks.h"

#include <cctype>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/RecordMerge.h"

namespace {

const CContTreeNode* ChapterOf(const CContTreeNode* node)
{
    while (node != nullptr && node->GetKind() != NODE_KIND_MANUAL)
        node = node->GetParent();
    return node;
}

// The result is a view into the argument. "::CFoo::Bar(int)." loses the full stop, then "(int)",
// then the leading "::", which leaves "CFoo::Bar". A bracket at position 0 stays, since cutting
// there would leave nothing.
std::string_view Trimmed(std::string_view name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ',' || name.back() == ';'))
        name.remove_suffix(1);
    // "Bar()" and "Bar(int)" name the function Bar.
    if (const std::size_t open = name.find('('); open != std::string_view::npos && open > 0)
        name = name.substr(0, open);
    if (name.starts_with("::"))
        name.remove_prefix(2);
    return name;
}

} // namespace

CPageLinks::CPageLinks(const CContTreeNode& root)
{
    Add(root);
    AddDerived(root);
}

void CPageLinks::AddDerived(const CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        for (const std::string& base : cls.GetBases()) {
            const CContTreeNode* target = FindClass(base, &cls);
            if (target != nullptr && target != &cls) {
                std::vector<const CContTreeNode*>& derived = m_derived[target];
                if (derived.empty() || derived.back() != &cls)
                    derived.push_back(&cls);
            }
        }
        return;
    }
    for (const auto& child : node.GetChildren())
        AddDerived(*child);
}

const std::vector<const CContTreeNode*>& CPageLinks::GetDerived(const CContTreeNode& cls) const
{
    static const std::vector<const CContTreeNode*> s_none;
    const auto found = m_derived.find(&cls);
    return found == m_derived.end() ? s_none : found->second;
}

const CContTreeNode* CPageLinks::FindType(std::string_view name, const CContTreeNode* near) const
{
    if (const CContTreeNode* cls = FindClass(name, near))
        return cls;
    // A bare name in a member's declaration is first a type of its class.
    const CContTreeNode* own = near;
    while (own != nullptr && own->GetKind() != NODE_KIND_CLASS)
        own = own->GetParent();
    if (own != nullptr && !static_cast<const CContTreeNodeClass*>(own)->IsGlobal() &&
        name.find("::") == std::string_view::npos) {
        const auto member = m_types.find(own->GetTitle() + "::" + std::string(name));
        if (member != m_types.end())
            return Pick(&member->second, near);
    }
    auto found = m_types.find(std::string(name));
    if (found == m_types.end()) {
        // "ns::Mode" for an enum titled "Mode", when only one has that title.
        const std::string_view last = CRecordMerge::LastComponent(name);
        if (last.size() == name.size())
            return nullptr;
        found = m_types.find(std::string(last));
        if (found == m_types.end() || found->second.size() != 1)
            return nullptr;
    }
    return Pick(&found->second, near);
}

bool CPageLinks::IsParameterName(std::string_view html, std::size_t start, std::size_t end)
{
    if (start < 2 || html[start - 1] != ' ')
        return false;
    std::size_t next = end;
    while (next < html.size() && html[next] == ' ')
        ++next;
    if (next < html.size() && std::string_view(",)=[").find(html[next]) == std::string_view::npos)
        return false;
    // Before the blank a type ends: a word that is no specifier, "*", or a
    // character reference ("&amp;", "&gt;").
    const char before = html[start - 2];
    if (before == '*' || before == ';')
        return true;
    std::size_t word = start - 1;
    while (word > 0 &&
           (std::isalnum(static_cast<unsigned char>(html[word - 1])) != 0 || html[word - 1] == '_'))
        --word;
    const std::string_view previous = html.substr(word, start - 1 - word);
    if (previous.empty())
        return false;
    for (const std::string_view specifier : {"const", "volatile", "struct", "class", "enum",
                                             "union", "typename", "unsigned", "signed"}) {
        if (previous == specifier)
            return false;
    }
    return true;
}

std::string CPageLinks::LinkNames(std::string_view html, const CContTreeNode& from) const
{
    const auto isStart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    const auto isWord = [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); };
    const std::string folder = from.GetFolder();
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        // A character reference ("&lt;") or a tag is no name.
        if (c == '&') {
            const std::size_t end = html.find(';', i);
            const std::size_t stop = end == std::string_view::npos ? html.size() : end + 1;
            out += html.substr(i, stop - i);
            i = stop;
            continue;
        }
        if (c == '<') {
            const std::size_t end = html.find('>', i);
            const std::size_t stop = end == std::string_view::npos ? html.size() : end + 1;
            out += html.substr(i, stop - i);
            i = stop;
            continue;
        }
        if (!isStart(c) || (i > 0 && isWord(html[i - 1]))) {
            out += c;
            ++i;
            continue;
        }
        // A name with its qualifiers: "ns::Outer::Inner".
        std::size_t end = i;
        while (true) {
            while (end < html.size() && isWord(html[end]))
                ++end;
            if (end + 2 < html.size() && html[end] == ':' && html[end + 1] == ':' &&
                isStart(html[end + 2]))
                end += 2;
            else
                break;
        }
        const std::string_view name = html.substr(i, end - i);
        // The declared name itself (a constructor's is its class's) is no
        // type of the declaration, nor is a parameter's name: a word after a
        // type and a blank, before ",", ")", "=", "[" or the end.
        const CContTreeNode* target = name == from.GetTitle() || IsParameterName(html, i, end)
                                          ? nullptr
                                          : FindType(name, &from);
        if (target != nullptr && target != &from)
            out += "<a href=\"" + CPageLinks::RelativeLink(folder, target->GetDocFile()) + "\">" +
                   std::string(name) + "</a>";
        else
            out += name;
        i = end;
    }
    return out;
}

void CPageLinks::Add(const CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        if (!cls.IsGlobal()) {
            m_classes[cls.GetTitle()].push_back(&cls);
            const std::string_view last = CRecordMerge::LastComponent(cls.GetTitle());
            if (last.size() != cls.GetTitle().size())
                m_classes[std::string(last)].push_back(&cls);
        }
        for (const auto& child : node.GetChildren()) {
            if (child->GetKind() == NODE_KIND_ENTITY && child->GetCheck()) {
                const auto& entity = static_cast<const CContTreeNodeEntity&>(*child);
                const std::uint32_t kind = entity.GetEntityKind();
                if (kind != ENTITY_ENUM && kind != ENTITY_TYPEDEF)
                    continue;
                // A member type is known by its class: many classes have a
                // `const_reference`.
                if (cls.IsGlobal())
                    m_types[entity.GetTitle()].push_back(&entity);
                else
                    m_types[cls.GetTitle() + "::" + entity.GetTitle()].push_back(&entity);
                if (!entity.GetQualified().empty() && entity.GetQualified() != entity.GetTitle())
                    m_types[entity.GetQualified()].push_back(&entity);
                continue;
            }
            if (child->GetKind() != NODE_KIND_FUNCTION || !child->GetCheck())
                continue;
            const auto& function = static_cast<const CContTreeNodeFunction&>(*child);
            if (cls.IsGlobal()) {
                m_functions[function.GetName()].push_back(&function);
                const std::string_view last = CRecordMerge::LastComponent(function.GetTitle());
                if (last.size() != function.GetTitle().size())
                    m_functions[std::string(last)].push_back(&function);
            } else {
                m_functions[cls.GetTitle() + "::" + function.GetName()].push_back(&function);
            }
        }
        return;
    }
    for (const auto& child : node.GetChildren())
        Add(*child);
}

const CContTreeNode* CPageLinks::Pick(const std::vector<const CContTreeNode*>* nodes,
                                      const CContTreeNode* near) const
{
    if (nodes == nullptr || nodes->empty())
        return nullptr;
    const CContTreeNode* chapter = ChapterOf(near);
    for (const CContTreeNode* node : *nodes) {
        // Without the null test, nodes that lie outside any chapter would count as sharing one.
        if (chapter != nullptr && ChapterOf(node) == chapter)
            return node;
    }
    return nodes->front();
}

const CContTreeNode* CPageLinks::FindClass(std::string_view name, const CContTreeNode* near) const
{
    name = Trimmed(name);
    auto found = m_classes.find(std::string(name));
    if (found == m_classes.end()) {
        // "ns::Base" for a class titled "Base" (its name is unique in its chapter).
        const std::string_view last = CRecordMerge::LastComponent(name);
        if (last.size() == name.size())
            return nullptr;
        found = m_classes.find(std::string(last));
        if (found == m_classes.end())
            return nullptr;
    }
    return Pick(&found->second, near);
}

const CContTreeNode* CPageLinks::FindSeeAlso(std::string_view name, const CContTreeNode& from) const
{
    std::string wanted(Trimmed(name));
    // In "CFoo#Bar" the hash at 4 becomes "::" and the search resumes at 6, behind the two
    // characters put in.
    for (std::size_t hash = wanted.find('#'); hash != std::string::npos;
         hash = wanted.find('#', hash + 2))
        wanted.replace(hash, 1, "::");
    // Trimmed has already taken off a leading "::"; one found here comes from a name such as
    // "#Bar".
    if (wanted.starts_with("::"))
        wanted.erase(0, 2);
    if (wanted.empty())
        return nullptr;

    auto findFunction = [&](const std::string& key) -> const CContTreeNode* {
        const auto found = m_functions.find(key);
        return found == m_functions.end() ? nullptr : Pick(&found->second, &from);
    };
    const std::string_view last = CRecordMerge::LastComponent(wanted);
    if (last.size() != wanted.size()) {
        // For "ns::CFoo::Bar", 13 characters less 3 for the last part and 2 for the "::" leave 8,
        // "ns::CFoo".
        const std::string_view scope =
            std::string_view(wanted).substr(0, wanted.size() - last.size() - 2);
        if (const CContTreeNode* cls = FindClass(scope, &from)) {
            // The class may be titled just "CFoo", so the key is made from the title found, not
            // from the scope as written.
            if (const CContTreeNode* function =
                    findFunction(cls->GetTitle() + "::" + std::string(last)))
                return function;
        }
        if (const CContTreeNode* cls = FindClass(wanted, &from))
            return cls;
        return findFunction(wanted);
    }
    // A bare name: a member of the page's own class first.
    const CContTreeNode* own = from.GetKind() == NODE_KIND_FUNCTION ? from.GetParent() : &from;
    if (own != nullptr && own->GetKind() == NODE_KIND_CLASS &&
        !static_cast<const CContTreeNodeClass*>(own)->IsGlobal()) {
        if (const CContTreeNode* function = findFunction(own->GetTitle() + "::" + wanted))
            return function;
    }
    if (const CContTreeNode* cls = FindClass(wanted, &from))
        return cls;
    return findFunction(wanted);
}

std::string CPageLinks::RelativeLink(std::string_view fromFolder, std::string_view toDocFile)
{
    auto split = [](std::string_view path) {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= path.size(); ++i) {
            if (i == path.size() || path[i] == '\\') {
                if (i > start)
                    parts.push_back(path.substr(start, i - start));
                start = i + 1;
            }
        }
        return parts;
    };
    const std::vector<std::string_view> from = split(fromFolder);
    const std::vector<std::string_view> to = split(toDocFile);
    // From "Guide\CFoo\" to "Api\CBar\index.htm" nothing is common: two steps up, then the whole
    // path, "../../Api/CBar/index.htm". Within one folder all its parts are common and the link is
    // the page name alone.
    std::size_t common = 0;
    // The last part of `to` is the page itself.
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string link;
    for (std::size_t i = common; i < from.size(); ++i)
        link += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        if (i > common)
            link += '/';
        link += to[i];
    }
    return link;
}
