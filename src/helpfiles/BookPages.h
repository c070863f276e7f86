#pragma once

#include <string>
#include <vector>

class CContTreeNode;
class CQuillmateDoc;

// The pages of a project's book as an author picks or searches them: what
// the contents and the index lead to (checked nodes with a page), the home
// page first.
class CBookPages
{
public:
    struct SEntry
    {
        std::string strKeyword;               // GB2312, as the index shows it
        std::string strName;                  // the node's name as the tree shows it
        std::string strPage;                  // the page's full model path
        const CContTreeNode* pNode = nullptr; // null for the home page
    };

    // Every page once, in the contents' order after the home page.
    static std::vector<std::string> GetPages(const CQuillmateDoc& doc);
    // The index's keywords with the page each leads to (CIndexEntries), in
    // the index's order.
    static std::vector<SEntry> GetIndex(const CQuillmateDoc& doc);
};
