#pragma once

#include <string>
#include <vector>

class CContTreeNode;

// The index of a checked subtree as an engine that sees every overload wants
// it: one entry per page and keyword (a function under its bare title, a
// class page under the class's name, a chapter's own page under its name, an
// enum, typedef, macro or variable under its name, a data member or an
// enumerator under its name and its parent's, "next_in (z_stream_s)"),
// sorted by keyword without regard to ASCII letter case, then by the name
// shown and the page. The index file and the page editor's chooser both
// list it.
class CIndexEntries
{
public:
    struct SEntry
    {
        std::string strKeyword;               // GB2312, as the index shows it
        std::string strName;                  // the name shown beside it
        std::string strLocal;                 // the page, as the index file names it
        const CContTreeNode* pNode = nullptr; // the node whose page it leads to
    };

    static std::vector<SEntry> Collect(const CContTreeNode& node);
};
