#include "book/BookSearch.h"

#include <algorithm>
#include <map>

#include "book/ChmSearchIndex.h"

void CBookSearch::Add(Postings& postings, std::uint32_t nPage,
                      const std::vector<std::string>& words)
{
    std::unordered_map<std::string, int> counts;
    for (const std::string& word : words)
        ++counts[word];
    for (auto& [word, count] : counts)
        postings[word].emplace_back(nPage, count);
}

void CBookSearch::AddPage(std::uint32_t nPage, std::string_view page, std::string_view title)
{
    Add(m_text, nPage, CChmSearchIndex::PageWords(page));
    Add(m_titles, nPage, CChmSearchIndex::Words(title));
}

std::vector<CBookSearch::SHit> CBookSearch::Find(std::string_view query) const
{
    std::vector<std::string> words = CChmSearchIndex::Words(query);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.empty())
        return {};
    // Page -> (words held, score).
    std::map<std::uint32_t, std::pair<std::size_t, int>> pages;
    for (const std::string& word : words) {
        const auto text = m_text.find(word);
        if (text == m_text.end())
            return {};
        for (const auto& [nPage, count] : text->second) {
            auto& [nHeld, nScore] = pages[nPage];
            ++nHeld;
            nScore += count;
        }
        if (const auto title = m_titles.find(word); title != m_titles.end()) {
            for (const auto& [nPage, count] : title->second) {
                if (const auto page = pages.find(nPage); page != pages.end())
                    page->second.second += 10 * count;
            }
        }
    }
    std::vector<SHit> hits;
    for (const auto& [nPage, held] : pages) {
        if (held.first == words.size())
            hits.push_back({nPage, held.second});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SHit& a, const SHit& b) { return a.nScore > b.nScore; });
    return hits;
}
