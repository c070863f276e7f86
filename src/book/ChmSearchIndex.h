#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The book's full-text index ($FIftiMain): every word of every topic's text
// and title with the topics (their numbers in #TOPICS) and places it occurs.
//
// Words are what a reader looks up: runs of ASCII letters, digits and "_"
// (an identifier stays whole), folded to lower case; and of Chinese text
// (GB2312, the book's code page) each character and each pair of adjacent
// characters, so that a reader that looks a query up as one word and one that
// breaks it into characters both find it. Markup, scripts and style sheets
// are not text.
class CChmSearchIndex
{
public:
    // A topic's page (GB2312 or UTF-8 bytes) and its title (GB2312).
    void AddTopic(std::uint32_t nTopic, std::string_view page, std::string_view title);
    bool IsEmpty() const { return m_words.empty(); }

    // The index's bytes, for `nLanguage` and the topics added.
    std::string Write(std::uint32_t nLanguage, std::uint32_t nCodePage) const;

    // The words of a text, in order (exposed for the viewer's search and the
    // tests).
    static std::vector<std::string> Words(std::string_view text);
    // The words of a page (GB2312 or UTF-8 bytes) as the index takes them:
    // its text without markup, scripts and style sheets, in GB2312.
    static std::vector<std::string> PageWords(std::string_view page);

private:
    void AddText(std::uint32_t nTopic, std::string_view text, bool bTitle);

    // Word -> (in a title, topic) -> places, in order.
    struct SKey
    {
        std::string strWord;
        bool bTitle;
        bool operator<(const SKey& other) const
        {
            return strWord != other.strWord ? strWord < other.strWord : bTitle > other.bTitle;
        }
    };
    std::map<SKey, std::map<std::uint32_t, std::vector<std::uint32_t>>> m_words;
    std::uint32_t m_nTopics = 0;
    std::uint64_t m_nWordsIndexed = 0;
};
