#pragma once

#include <ostream>

class CContTreeNode;

// The plain-text tree of `tree` and `parse`: one line per node below the
// root, indented two spaces a level, holding the node's path step (its name
// as a node path writes it), its kind, its page and, for a node left out of
// the help files, "(unchecked)".
class CTreePrinter
{
public:
    static void Print(std::ostream& out, const CContTreeNode& root);

private:
    static void PrintNode(std::ostream& out, const CContTreeNode& node, int depth);
};
