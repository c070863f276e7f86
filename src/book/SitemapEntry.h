#pragma once

#include <string>
#include <vector>

// One item of a contents (.hhc) or keyword index (.hhk) sitemap. An index
// item may name several topics: each "Name"/"Local" pair after the first
// "Name" is one of them. All text is GB2312 bytes as the sitemap holds it.
struct CSitemapEntry
{
    std::string m_strName;
    // Every "Local" value of the item, in file order.
    std::vector<std::string> m_vecLocal;
    std::vector<CSitemapEntry> m_children;

    // The first topic of the item, or empty for a heading without a page.
    std::string GetLocal() const { return m_vecLocal.empty() ? std::string() : m_vecLocal.front(); }
};
