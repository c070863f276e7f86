#pragma once

#include <string>
#include <string_view>
#include <vector>

class CContTreeNode;

// Node paths of the command line: the names (GetName) of the nodes from a
// child of the root down to the node, joined by "/". A "/" inside a name is
// written "\/" and a backslash "\\". The empty path names the root.
// Examples: "Guide", "Guide/CFoo/~CFoo", "Input\/Output/Global/Open".
class CNodePath
{
public:
    // Splits a path (GB2312 text) into names; false for a backslash that
    // starts no known escape.
    static bool Parse(std::string_view path, std::vector<std::string>& names);
    // The first child of each level with that exact name, or null.
    static CContTreeNode* Find(CContTreeNode* root, const std::vector<std::string>& names);
    // The path of a node (GB2312 text); empty for the root.
    static std::string Format(const CContTreeNode& node);
    // One name as a path step, with "/" and "\" escaped.
    static std::string Escape(std::string_view name);
};
