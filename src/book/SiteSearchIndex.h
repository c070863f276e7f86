#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "book/SitePage.h"

// The site's search index, built when the site is written and read by the
// site's script from script files (a page opened from file:// may not fetch
// other files, but it may load scripts).
//
// Terms: a run of ASCII letters, digits and underscores is a word, kept whole
// in lower case, and also split at underscores and at changes of case
// ("deflateBound" gives "deflatebound", "deflate" and "bound";
// "HTMLParser" gives "html" and "parser"), so a part finds the identifier.
// A run of Chinese characters gives each character and each adjacent pair,
// so a word of any length is found by its pairs without a dictionary. The
// script splits a query the same way (a query word is taken whole), and a
// page must hold every term of the query.
//
// The terms are spread over pieces by a hash the script computes too, so a
// query loads only the pieces of its terms; the pages' titles and the text
// the snippets are cut from sit in chunks of their own, loaded for the
// results shown.
class CSiteSearchIndex
{
public:
    // How much a term counts where it stands.
    static constexpr int TITLE_WEIGHT = 10;
    static constexpr int HEADING_WEIGHT = 4;
    static constexpr int BODY_WEIGHT = 1;
    static constexpr std::size_t DOCS_PER_CHUNK = 256;
    // Characters (code points) of a page's text kept for its snippet.
    static constexpr std::size_t SUMMARY_LENGTH = 240;

    // The terms of page text, in text order, repeats kept.
    static std::vector<std::string> Terms(std::string_view utf8);
    // The piece a term is kept in, out of nPieces (32-bit FNV-1a of its
    // UTF-8 bytes).
    static std::uint32_t PieceOf(std::string_view term, std::uint32_t nPieces);

    // A page as the index takes it: its terms with their weights. Made on
    // any thread; the pages are then added in order.
    struct SPage
    {
        std::string strHref;
        std::string strTitle;
        std::string strSummary;
        std::vector<std::pair<std::string, std::uint32_t>> weights;
    };
    // `href` is the page's path in the site, ready for a link.
    static SPage Prepare(std::string href, CSitePage::SText text);
    void Add(SPage page);
    void AddPage(const std::string& href, const CSitePage::SText& text)
    {
        Add(Prepare(href, text));
    }

    // The files of the index: names relative to the index folder, and bytes.
    std::vector<std::pair<std::string, std::string>> Write() const;

private:
    struct SDoc
    {
        std::string strHref;
        std::string strTitle;
        std::string strSummary;
    };
    std::vector<SDoc> m_docs;
    // term -> (document, weight) in document order.
    std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>>
        m_postings;
};
