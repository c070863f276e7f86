#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CContTreeNode;

// The pages of one tree by the names a documentation comment or a base class
// list uses for them, and the links between pages. Built once per generation
// run; the tree must not change while it is used.
class CPageLinks
{
public:
    explicit CPageLinks(const CContTreeNode& root);

    // The class node a (qualified) class name stands for: its title, or the
    // title's last component when only one class has it. Null when the tree
    // has none. Where several chapters have the class, the one of `near`'s
    // chapter wins.
    const CContTreeNode* FindClass(std::string_view name, const CContTreeNode* near) const;
    // The page node a "see also" name stands for, seen from `from`: "Bar" (a
    // member of from's class, a class, a free function), "CFoo::Bar",
    // "CFoo#Bar", "Bar()", "ns::CFoo". Null when the tree has none.
    const CContTreeNode* FindSeeAlso(std::string_view name, const CContTreeNode& from) const;

    // The page node a type name in a declaration stands for: a class, or an
    // enum or typedef with a page ("ns::Mode", "Box::Mode", "Mode"). Null
    // when the tree has none.
    const CContTreeNode* FindType(std::string_view name, const CContTreeNode* near) const;
    // Declaration markup (escaped text) with each name that has a page of
    // its own, other than `from`'s, made a relative link to it.
    std::string LinkNames(std::string_view html, const CContTreeNode& from) const;
    // The classes of the book that name `cls` as a base, in tree order.
    const std::vector<const CContTreeNode*>& GetDerived(const CContTreeNode& cls) const;

    // The href from a page in `fromFolder` ("Guide\CFoo\") to the page
    // `toDocFile` ("Guide\CBase\index.htm"): "../CBase/index.htm".
    static std::string RelativeLink(std::string_view fromFolder, std::string_view toDocFile);

private:
    const CContTreeNode* Pick(const std::vector<const CContTreeNode*>* nodes,
                              const CContTreeNode* near) const;
    void Add(const CContTreeNode& node);
    void AddDerived(const CContTreeNode& node);
    // Whether the word at [start, end) of declaration markup names a
    // parameter rather than a type.
    static bool IsParameterName(std::string_view html, std::size_t start, std::size_t end);

    std::unordered_map<std::string, std::vector<const CContTreeNode*>> m_classes;
    // "Class::name" for members, "name" for free functions.
    std::unordered_map<std::string, std::vector<const CContTreeNode*>> m_functions;
    // Enums and typedefs by title, qualified name and "Class::title".
    std::unordered_map<std::string, std::vector<const CContTreeNode*>> m_types;
    std::unordered_map<const CContTreeNode*, std::vector<const CContTreeNode*>> m_derived;
};
