#include "model/PathNameIndex.h"

#include <algorithm>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeFunction.h"

namespace {

// Every byte folded once, the dot as it is outside a name of dots only.
struct SFoldTable
{
    char folded[256];

    constexpr SFoldTable() : folded()
    {
        for (int i = 0; i < 256; ++i) {
            const char c = CContTreeNode::IsForbiddenPathChar(static_cast<char>(i))
                               ? '_'
                               : static_cast<char>(i);
            // Lowers ASCII letters only: 'A' (65) becomes 'a' (97), while bytes from 128 up keep
            // their case.
            folded[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
};

constexpr SFoldTable FOLD;

char FoldPathChar(char c, bool bAllDots)
{
    // The cast keeps the index within 0 to 255; where char is signed, byte 0xE9 would otherwise
    // index at -23.
    return bAllDots && c == '.' ? '_' : FOLD.folded[static_cast<unsigned char>(c)];
}

// A name of dots only has every dot folded too; a destructor's "~" never
// makes one.
bool IsAllDots(bool bTilde, std::string_view title)
{
    return !bTilde && !title.empty() && title.find_first_not_of('.') == std::string_view::npos;
}

// A name too long to be used whole (ContTreeNode::FitPathComponent).
bool IsFitted(bool bTilde, std::string_view title)
{
    return title.size() + (bTilde ? 1 : 0) > CContTreeNode::MAX_PATH_COMPONENT;
}

constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull;
constexpr std::uint64_t FNV_PRIME = 1099511628211ull;

std::uint64_t HashByte(std::uint64_t h, char c)
{
    return (h ^ static_cast<unsigned char>(c)) * FNV_PRIME;
}

std::size_t SlotsFor(std::size_t nEntries)
{
    // Doubles from 16 until at least half the slots are free: 8 entries get 16 slots, 9 get 32,
    // 20000 get 65536.
    std::size_t n = 16;
    while (n < nEntries * 2)
        n *= 2;
    return n;
}

bool IsFunctionNode(const CContTreeNode& node)
{
    return IsMemberPageKind(node.GetKind());
}

bool HasTilde(const CContTreeNode& node)
{
    return node.GetKind() == NODE_KIND_FUNCTION &&
           static_cast<const CContTreeNodeFunction&>(node).IsDestructor();
}

} // namespace

CPathNameIndex::CPathNameIndex(const std::vector<std::unique_ptr<CContTreeNode>>& children)
{
    m_entries.reserve(children.size());
    // Sized for all children up front, so the Append calls below never rebuild the table.
    m_slots.assign(SlotsFor(children.size()), 0);
    for (std::size_t i = 0; i < children.size(); ++i)
        Append(children[i].get(), static_cast<int>(i));
}

std::string CPathNameIndex::MakeKey(bool bFunction, bool bTilde, std::string_view title)
{
    std::string key;
    key += bFunction ? 'p' : 'f';
    if (IsFitted(bTilde, title)) {
        // The name is shortened from its whole text: only the result competes.
        std::string name = bTilde ? "~" : "";
        name += title;
        for (const char c : CContTreeNode::SafePathComponent(name))
            key += FOLD.folded[static_cast<unsigned char>(c)];
        return key;
    }
    const bool bAllDots = IsAllDots(bTilde, title);
    key.reserve(title.size() + 2);
    if (bTilde)
        key += FoldPathChar('~', false);
    for (const char c : title)
        key += FoldPathChar(c, bAllDots);
    if (!bTilde && key.size() > 1 && key[1] == '.')
        key[1] = '_';
    return key;
}

std::string CPathNameIndex::KeyOf(const CContTreeNode& node)
{
    return MakeKey(IsFunctionNode(node), HasTilde(node), node.GetTitle());
}

std::uint64_t CPathNameIndex::HashKey(bool bFunction, bool bTilde, std::string_view title)
{
    std::uint64_t h = FNV_OFFSET;
    if (IsFitted(bTilde, title)) {
        for (const char c : MakeKey(bFunction, bTilde, title))
            h = HashByte(h, c);
    } else {
        const bool bAllDots = IsAllDots(bTilde, title);
        h = HashByte(h, bFunction ? 'p' : 'f');
        if (bTilde)
            h = HashByte(h, FoldPathChar('~', false));
        bool bFirst = !bTilde;
        for (const char c : title) {
            h = HashByte(h, bFirst && c == '.' ? '_' : FoldPathChar(c, bAllDots));
            bFirst = false;
        }
    }
    // FNV leaves the low bits weak for short keys; the table takes them.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::uint64_t CPathNameIndex::HashOf(const CContTreeNode& node)
{
    return HashKey(IsFunctionNode(node), HasTilde(node), node.GetTitle());
}

void CPathNameIndex::Place(std::uint32_t nEntry)
{
    // The mask stands in for a modulo only because the slot count is a power of two.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(m_entries[nEntry].nHash) & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = nEntry + 1;
}

void CPathNameIndex::Append(const CContTreeNode* child, int nPosition)
{
    m_entries.push_back({HashOf(*child), {child, nPosition}});
    // With 16 slots the ninth entry (18 > 16) doubles the table, and every entry is placed again
    // from its stored hash.
    if (m_entries.size() * 2 > m_slots.size()) {
        m_slots.assign(SlotsFor(m_entries.size()), 0);
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            Place(static_cast<std::uint32_t>(i));
    } else {
        Place(static_cast<std::uint32_t>(m_entries.size() - 1));
    }
}

template <class F> void CPathNameIndex::ForEachWithHash(std::uint64_t nHash, F&& f) const
{
    const std::size_t mask = m_slots.size() - 1;
    // Ends at the first free slot, which exists because the table is at most half full.
    for (std::size_t slot = static_cast<std::size_t>(nHash) & mask; m_slots[slot] != 0;
         slot = (slot + 1) & mask) {
        const SEntry& entry = m_entries[m_slots[slot] - 1];
        // Entries with other hashes can sit in the same run of slots.
        if (entry.nHash == nHash)
            f(entry);
    }
}

bool CPathNameIndex::MayHaveRivals(const CContTreeNode& node) const
{
    // Counts equal hashes without comparing keys, so a collision can also give true.
    int nFound = 0;
    ForEachWithHash(HashOf(node), [&](const SEntry&) { ++nFound; });
    return nFound > 1;
}

std::vector<CPathNameIndex::SMember> CPathNameIndex::FindGroup(const CContTreeNode& node) const
{
    std::vector<SMember> members;
    std::string key;
    ForEachWithHash(HashOf(node), [&](const SEntry& entry) {
        if (key.empty())
            key = KeyOf(node);
        if (KeyOf(*entry.member.pNode) == key)
            members.push_back(entry.member);
    });
    std::sort(members.begin(), members.end(),
              [](const SMember& a, const SMember& b) { return a.nPosition < b.nPosition; });
    return members;
}

bool CPathNameIndex::IsTaken(const CContTreeNode& node, std::string_view name) const
{
    const bool bFunction = IsFunctionNode(node);
    bool bTaken = false;
    std::string key;
    // A leading "~" in the name itself folds to the same key as the destructor flag does.
    ForEachWithHash(HashKey(bFunction, false, name), [&](const SEntry& entry) {
        // The walk can't be stopped early, so this keeps a later entry from overwriting a match.
        if (bTaken)
            return;
        if (key.empty())
            key = MakeKey(bFunction, false, name);
        bTaken = KeyOf(*entry.member.pNode) == key;
    });
    return bTaken;
}
