#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/PageWords.h"

class CContTreeNode;
class CPageLinks;

// What a generation run writes into a node's page. The compatible pages are
// the nodes' own texts (GetPageText), byte for byte; a project whose engine
// reads documentation comments gets CDocPageText's pages, which also link
// one page to another.
class CPageTexts
{
public:
    // The compatible pages.
    CPageTexts();
    // Documented pages of the tree below `root`; `sourceRoot` (model form,
    // with its backslash, may be empty) for the header names; their headings
    // and placeholders in `language`.
    CPageTexts(const CContTreeNode& root, std::string sourceRoot,
               EPageLanguage language = PAGE_LANGUAGE_ENGLISH);
    ~CPageTexts();
    CPageTexts(CPageTexts&&) noexcept;
    CPageTexts& operator=(CPageTexts&&) noexcept;

    bool IsDocumented() const { return m_pRoot != nullptr; }

    // The page text of a class or function node (LF line ends). `warnings`
    // (if given) gets the lines the page's comments deserve.
    std::string Make(const CContTreeNode& node, std::vector<std::string>* warnings = nullptr) const;

    // What a documented page is made from, one fact a line: the record keeps
    // them so that a page the author edited can say what has changed since
    // (CPageChanges). Empty for compatible pages.
    std::vector<std::string> CollectSources(const CContTreeNode& node) const;

    // What the documented pages derive from beyond the project file (the
    // comments, the base classes, the source root), as a number mixed into
    // the inputs of a run; `inputs` unchanged for compatible pages.
    std::uint64_t MixInputs(std::uint64_t inputs) const;

private:
    const CPageLinks& Links() const;

    const CContTreeNode* m_pRoot = nullptr;
    std::string m_strSourceRoot;
    EPageLanguage m_nLanguage = PAGE_LANGUAGE_ENGLISH;
    mutable std::unique_ptr<CPageLinks> m_pLinks;
};
