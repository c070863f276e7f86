/*
 * Builds two name tables in one walk of the tree and answers lookups from them. Scoped titles are
 * entered under their last component too, so one key can hold several nodes; Pick then prefers the
 * asking page's chapter. FindSeeAlso normalizes the name and tries members, classes and free
 * functions in turn. The tables hold plain pointers, so the tree has to outlive the object.
 * RelativeLink needs no tables and works on the paths alone.
 */
#include "model/PageLinks.h"

#include "model/ContTreeNodeClass.h"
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
}

void CPageLinks::Add(const CContTreeNode& node)
{
    if (node.GetKind() == NODE_KIND_CLASS) {
        const auto& cls = static_cast<const CContTreeNodeClass&>(node);
        // The functions of a global class are entered as free functions, and the class itself
        // cannot be found by name.
        if (!cls.IsGlobal()) {
            m_classes[cls.GetTitle()].push_back(&cls);
            const std::string_view last = CRecordMerge::LastComponent(cls.GetTitle());
            // Equal sizes mean the title has no scope; entering it again would list the class
            // twice under one key.
            if (last.size() != cls.GetTitle().size())
                m_classes[std::string(last)].push_back(&cls);
        }
        for (const auto& child : node.GetChildren()) {
            // An unchecked function gets no page in the run, so it is not offered as a link
            // target.
            if (child->GetKind() != NODE_KIND_FUNCTION || !child->GetCheck())
                continue;
            const auto& function = static_cast<const CContTreeNodeFunction&>(*child);
            if (cls.IsGlobal()) {
                m_functions[function.GetName()].push_back(&function);
                const std::string_view last = CRecordMerge::LastComponent(function.GetTitle());
                if (last.size() != function.GetTitle().size())
                    m_functions[std::string(last)].push_back(&function);
            } else {
                // Keyed by the full class title only: FindSeeAlso resolves the class first and
                // then builds the same key from its title.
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
