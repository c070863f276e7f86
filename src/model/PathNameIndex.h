#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CContTreeNode;

// The children of one node grouped by the path name they compete for
// (PathNames.h): folder names of chapters and classes apart from page names
// of functions, letter case and forbidden characters folded. Without it,
// naming the pages of a folder compares every child with every other, which
// a global-functions node with tens of thousands of functions cannot afford.
//
// The children are kept by a hash of their key in one open-addressed table,
// without a string or an allocation per child: building it for a folder of
// twenty thousand functions costs little next to naming them. Keys are
// compared in full only where two children share a hash.
//
// Built on first use; follows appends; its owner drops it on every other
// change of the children and on any change of a child's title or flags.
class CPathNameIndex
{
public:
    struct SMember
    {
        const CContTreeNode* pNode;
        int nPosition; // among the children
    };

    explicit CPathNameIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children);

    // Records a child just appended at position nPosition.
    void Append(const CContTreeNode* child, int nPosition);
    // False when at most one child competes for `node`'s name; true when
    // more may (FindGroup then tells).
    bool MayHaveRivals(const CContTreeNode& node) const;
    // The members competing with `node` for its name, in children order
    // (`node` among them when it is a child of the indexed node).
    std::vector<SMember> FindGroup(const CContTreeNode& node) const;
    // Whether a child of `node`'s kind of names has a name equal to `name`
    // when case is ignored.
    bool IsTaken(const CContTreeNode& node, std::string_view name) const;

    // The key of a name: the folder kind, then the name as the file system of
    // a help file compares it (folded). Equal keys, equal path names.
    static std::string MakeKey(bool bFunction, bool bTilde, std::string_view title);

private:
    struct SEntry
    {
        std::uint64_t nHash;
        SMember member;
    };

    static std::string KeyOf(const CContTreeNode& node);
    // The hash of MakeKey(bFunction, bTilde, title), made without the key.
    static std::uint64_t HashKey(bool bFunction, bool bTilde, std::string_view title);
    static std::uint64_t HashOf(const CContTreeNode& node);

    void Place(std::uint32_t nEntry);
    // Calls f(entry) for every entry whose hash is nHash.
    template <class F> void ForEachWithHash(std::uint64_t nHash, F&& f) const;

    std::vector<SEntry> m_entries;
    // Entry numbers plus one (0: free), a power of two in size, at most half full.
    std::vector<std::uint32_t> m_slots;
};
