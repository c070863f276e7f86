#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A full-text search over a book's pages by the words its compiled index
// holds (CChmSearchIndex): Latin words and identifiers whole, whatever their
// letter case, Chinese as each character and each pair of adjacent ones. The
// viewer then finds what a reader of the compiled index finds, no more: "bound"
// is no word of "deflateBound".
class CBookSearch
{
public:
    struct SHit
    {
        std::uint32_t nPage;
        int nScore;
    };

    // A page (GB2312 or UTF-8 bytes) and its title (GB2312).
    void AddPage(std::uint32_t nPage, std::string_view page, std::string_view title);

    // The pages holding every word of `query` (GB2312), best first: each
    // time a page holds a word counts one, in its title ten; equal scores in
    // the order the pages were added.
    std::vector<SHit> Find(std::string_view query) const;

private:
    // Word -> (page, how often), pages in the order added.
    using Postings = std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, int>>>;
    static void Add(Postings& postings, std::uint32_t nPage, const std::vector<std::string>& words);

    Postings m_text;
    Postings m_titles;
};
