#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helpfiles/IndexEntries.h"

class CContTreeNode;
class CTextFile;

// Writes the sitemap elements of the .hhc and .hhk files into one text file,
// tab-indented: level n >= 0 means n tabs, -1 none. Values are written byte
// for byte (no escaping); the entries of the tree escape the names they take
// from titles.
class CSitemapWriter
{
public:
    explicit CSitemapWriter(CTextFile& file) : m_file(file) {}

    void Indent(int level);
    void ObjectBegin(std::string_view type, int level);
    void ObjectEnd(int level);
    void ListBegin(int level);
    void ListEnd(int level);
    void Param(std::string_view name, std::string_view value, int level);
    void ListItem(int level);

    // The contents entry of a checked node, its checked children nested in a
    // list below it.
    void WriteContentsEntry(const CContTreeNode& node, int level);
    // The index entries of a checked node and its checked subtree: one for a
    // node with a page of its own, and one more per declaration of a function
    // under its bare title (a destructor under its class's name).
    void WriteIndexEntries(const CContTreeNode& node, int level);
    // The index of a checked subtree as an engine that sees every overload
    // wants it, from its entries as CIndexEntries::Collect sorts them.
    void WriteSortedIndexEntries(const std::vector<CIndexEntries::SEntry>& entries, int level);

private:
    void WriteElement(int level, std::string_view text);

    CTextFile& m_file;
};
