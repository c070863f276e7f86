/*
 * Translates between nodes and their textual paths. Parse splits a path and undoes the escapes,
 * and Find follows the resulting names downwards; Format climbs to the root and joins the names
 * that Escape has protected.
 */
#include "NodePath.h"

#include "model/ContTreeNode.h"

bool CNodePath::Parse(std::string_view path, std::vector<std::string>& names)
{
    names.clear();
    if (path.empty())
        return true;
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '/') {
            names.push_back(name);
            name.clear();
        } else if (c == '\\') {
            // The escaped character is taken literally and stepped over, so Input\/Output stays
            // one name. On false, names may already hold the steps before the bad escape.
            if (i + 1 >= path.size() || (path[i + 1] != '/' && path[i + 1] != '\\'))
                return false;
            name += path[++i];
        } else {
            name += c;
        }
    }
    // The last name has no slash behind it; Guide/ therefore gives Guide and an empty name.
    names.push_back(name);
    return true;
}

CContTreeNode* CNodePath::Find(CContTreeNode* root, const std::vector<std::string>& names)
{
    // With no names the loop is skipped and root itself is returned; otherwise root must not be
    // null.
    CContTreeNode* node = root;
    for (const std::string& name : names) {
        CContTreeNode* next = nullptr;
        for (const auto& child : node->GetChildren()) {
            if (child->GetName() == name) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        node = next;
    }
    return node;
}

std::string CNodePath::Format(const CContTreeNode& node)
{
    if (node.GetParent() == nullptr)
        return {};
    std::string parent = Format(*node.GetParent());
    // The parent's path is empty for the root, but also for an unnamed child of the root. Only the
    // second needs a slash: its child b becomes /b, which Parse splits into an empty name and b.
    if (!parent.empty() || node.GetParent()->GetParent() != nullptr)
        parent += '/';
    return parent + Escape(node.GetName());
}

std::string CNodePath::Escape(std::string_view name)
{
    std::string escaped;
    for (char c : name) {
        if (c == '/' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}
