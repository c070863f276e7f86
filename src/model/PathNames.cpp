#include "model/PathNames.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/ContTreeNode.h"
#include "model/ContTreeNodeFunction.h"
#include "model/ContTreeNodeManual.h"
#include "model/PathNameIndex.h"
#include "model/ShortenedName.h"

namespace {

constexpr std::string_view CLASS_PAGE_STEM = "index";

// The files the help project keeps beside the top-level chapters' folders,
// apart from "<book>.hhp" and "<book>.chm". (The program's own records there
// start with a dot, which no folder name does.)
constexpr std::string_view HELP_FOLDER_FILES[] = {
    "index.htm",
    "Table of Contents.hhc",
    "Index.hhk",
};

// A node whose page, not folder, takes the name.
bool IsFunction(const CContTreeNode& node)
{
    return IsMemberPageKind(node.GetKind());
}

// A function name that would take the class page's name "index".
bool IsClassPageName(bool bTilde, std::string_view title)
{
    // A destructor's name starts with "~", never with "i".
    if (bTilde || title.size() != CLASS_PAGE_STEM.size())
        return false;
    static const std::string classPage = CPathNameIndex::MakeKey(true, false, CLASS_PAGE_STEM);
    return CPathNameIndex::MakeKey(true, bTilde, title) == classPage;
}

// The length of the device name Windows takes `name` for (CON, PRN, AUX,
// NUL, COM0 to COM9, LPT0 to LPT9, alone or before a dot, spaces after it
// ignored: "aux", "Con.h", "nul .txt"), or 0. No file or folder of that name
// can be made there.
std::size_t DeviceNameLength(std::string_view name)
{
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    auto upper = [&](std::size_t i) {
        const char c = stem[i];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    };
    if (stem.size() == 3) {
        const std::string word{upper(0), upper(1), upper(2)};
        return word == "CON" || word == "PRN" || word == "AUX" || word == "NUL" ? 3 : 0;
    }
    if (stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9') {
        const std::string word{upper(0), upper(1), upper(2)};
        return word == "COM" || word == "LPT" ? 4 : 0;
    }
    return 0;
}

// A folder name that a file of the help project beside it takes: a
// top-level chapter's, as letter case is ignored.
bool IsHelpFileName(const CContTreeNode& parent, std::string_view name)
{
    if (parent.GetParent() != nullptr)
        return false;
    const std::string key = CPathNameIndex::MakeKey(false, false, name);
    for (std::string_view file : HELP_FOLDER_FILES) {
        if (CPathNameIndex::MakeKey(false, false, file) == key)
            return true;
    }
    if (parent.GetKind() != NODE_KIND_MANUAL)
        return false;
    const std::string& book = static_cast<const CContTreeNodeManual&>(parent).GetBookName();
    return !book.empty() && (key == CPathNameIndex::MakeKey(false, false, book + ".hhp") ||
                             key == CPathNameIndex::MakeKey(false, false, book + ".chm"));
}

// The name with the number n: appended, or, for a folder named like a
// device, put after the device's word, so that the name stops being one
// ("aux.h": "aux-2.h").
std::string Numbered(const std::string& name, int n, bool bFolder)
{
    const std::string suffix = "-" + std::to_string(n);
    const std::size_t nDevice = bFolder ? DeviceNameLength(name) : 0;
    if (nDevice == 0)
        return name + suffix;
    return name.substr(0, nDevice) + suffix + name.substr(nDevice);
}

} // namespace

bool UsesShortPathNames(const CContTreeNode& node)
{
    const CContTreeNode* root = &node;
    while (root->GetParent() != nullptr)
        root = root->GetParent();
    return root->GetKind() == NODE_KIND_MANUAL &&
           static_cast<const CContTreeNodeManual*>(root)->HasShortPathNames();
}

namespace {

std::string DistinctPathName(const CContTreeNode& node);

} // namespace

std::string GetDistinctPathName(const CContTreeNode& node)
{
    std::string name = DistinctPathName(node);
    if (name.size() > MAX_PATH_NAME_BYTES - 4 && UsesShortPathNames(node))
        return ShortenedName(name, IsMemberPageKind(node.GetKind()) ? MAX_PATH_NAME_BYTES - 4
                                                                    : MAX_PATH_NAME_BYTES);
    return name;
}

namespace {

std::string DistinctPathName(const CContTreeNode& node)
{
    std::string name = CContTreeNode::SafePathComponent(node.GetName());
    const CContTreeNode* parent = node.GetParent();
    if (parent == nullptr || node.GetTitle().empty())
        return name;

    // A name no member of its group may keep: the class page's, a device's
    // on Windows, a help file's beside the top-level chapters. Every member
    // of a group has the same of these, their names being equal but for
    // letter case.
    const bool bReserved =
        IsFunction(node)
            ? IsClassPageName(node.GetKind() == NODE_KIND_FUNCTION &&
                                  static_cast<const CContTreeNodeFunction&>(node).IsDestructor(),
                              node.GetTitle())
            : DeviceNameLength(name) != 0 || IsHelpFileName(*parent, name);
    const CPathNameIndex& index = parent->GetPathNameIndex();
    if (!bReserved && !index.MayHaveRivals(node))
        return name;
    const std::vector<CPathNameIndex::SMember> members = index.FindGroup(node);
    if (members.size() <= 1 && !bReserved)
        return name;

    struct CMember
    {
        const CContTreeNode* node;
        std::string name;
        int position;
    };
    std::vector<CMember> group;
    for (const CPathNameIndex::SMember& member : members)
        group.push_back({member.pNode, member.pNode->GetName(), member.nPosition});
    std::sort(group.begin(), group.end(), [](const CMember& a, const CMember& b) {
        return a.name != b.name ? a.name < b.name : a.position < b.position;
    });

    // A candidate must differ from every name of the folder and be no
    // reserved name; a numbered name can only equal another numbered name of
    // the same group.
    auto taken = [&](const std::string& candidate) {
        if (IsFunction(node)
                ? IsClassPageName(false, candidate)
                : DeviceNameLength(candidate) != 0 || IsHelpFileName(*parent, candidate))
            return true;
        return index.IsTaken(node, candidate);
    };
    int nNext = 2;
    for (std::size_t i = 0; i < group.size(); ++i) {
        std::string assigned = name;
        if (i > 0 || bReserved) {
            const std::string stem = CContTreeNode::SafePathComponent(group[i].name);
            do
                assigned =
                    CContTreeNode::FitPathComponent(Numbered(stem, nNext++, !IsFunction(node)));
            while (taken(assigned));
        }
        if (group[i].node == &node)
            return assigned;
    }
    return name;
}

} // namespace
