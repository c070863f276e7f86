#include "book/SiteSearchIndex.h"

#include <algorithm>
#include <unordered_map>

namespace {

enum ECharKind
{
    KIND_OTHER,
    KIND_WORD,
    KIND_HAN,
};

// The next code point of UTF-8 text at `pos` (advanced past it); a stray
// byte reads as itself.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    if (pos + length > text.size())
        length = 1;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3Fu);
    pos += length;
    return code;
}

ECharKind KindOf(std::uint32_t code)
{
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
        (code >= '0' && code <= '9') || code == '_')
        return KIND_WORD;
    if ((code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF) ||
        (code >= 0xF900 && code <= 0xFAFF) || (code >= 0x20000 && code <= 0x2FFFF))
        return KIND_HAN;
    return KIND_OTHER;
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (IsUpper(c))
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void AddWord(std::string_view word, std::vector<std::string>& terms)
{
    const std::string whole = Lower(word);
    terms.push_back(whole);
    std::vector<std::string> parts;
    std::size_t start = 0;
    auto cut = [&](std::size_t end) {
        if (end > start)
            parts.push_back(Lower(word.substr(start, end - start)));
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '_') {
            cut(i);
            start = i + 1;
            continue;
        }
        if (i == start)
            continue;
        const bool bLowerToUpper = IsLower(word[i - 1]) && IsUpper(word[i]);
        const bool bAcronymEnd =
            IsUpper(word[i - 1]) && IsUpper(word[i]) && i + 1 < word.size() && IsLower(word[i + 1]);
        if (bLowerToUpper || bAcronymEnd) {
            cut(i);
            start = i;
        }
    }
    cut(word.size());
    if (parts.size() > 1 || (parts.size() == 1 && parts[0] != whole))
        terms.insert(terms.end(), parts.begin(), parts.end());
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char HEX[] = "0123456789abcdef";
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The first `count` code points of `text`.
std::string_view Prefix(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    while (pos < text.size() && count > 0) {
        NextCodePoint(text, pos);
        --count;
    }
    return text.substr(0, pos);
}

} // namespace

std::vector<std::string> CSiteSearchIndex::Terms(std::string_view utf8)
{
    std::vector<std::string> terms;
    std::size_t pos = 0;
    std::size_t runStart = 0;
    ECharKind runKind = KIND_OTHER;
    std::vector<std::string_view> han; // the characters of a Chinese run
    auto endRun = [&](std::size_t end) {
        if (runKind == KIND_WORD) {
            AddWord(utf8.substr(runStart, end - runStart), terms);
        } else if (runKind == KIND_HAN) {
            for (std::size_t i = 0; i < han.size(); ++i) {
                terms.emplace_back(han[i]);
                if (i + 1 < han.size())
                    terms.push_back(std::string(han[i]) + std::string(han[i + 1]));
            }
            han.clear();
        }
    };
    while (pos < utf8.size()) {
        const std::size_t at = pos;
        const ECharKind kind = KindOf(NextCodePoint(utf8, pos));
        if (kind != runKind) {
            endRun(at);
            runKind = kind;
            runStart = at;
        }
        if (kind == KIND_HAN)
            han.push_back(utf8.substr(at, pos - at));
    }
    endRun(utf8.size());
    return terms;
}

std::uint32_t CSiteSearchIndex::PieceOf(std::string_view term, std::uint32_t nPieces)
{
    std::uint32_t hash = 2166136261u;
    for (char c : term) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return nPieces == 0 ? 0 : hash % nPieces;
}

CSiteSearchIndex::SPage CSiteSearchIndex::Prepare(std::string href, CSitePage::SText text)
{
    std::unordered_map<std::string, std::uint32_t> weights;
    const std::pair<const std::string*, int> fields[] = {{&text.strTitle, TITLE_WEIGHT},
                                                         {&text.strHeadings, HEADING_WEIGHT},
                                                         {&text.strBody, BODY_WEIGHT}};
    for (const auto& [field, weight] : fields) {
        for (std::string& term : Terms(*field))
            weights[std::move(term)] += static_cast<std::uint32_t>(weight);
    }
    SPage page;
    page.strHref = std::move(href);
    page.strSummary = std::string(Prefix(text.strBody, SUMMARY_LENGTH));
    std::replace(page.strSummary.begin(), page.strSummary.end(), '\n', ' ');
    page.strTitle = std::move(text.strTitle);
    page.weights.assign(weights.begin(), weights.end());
    return page;
}

void CSiteSearchIndex::Add(SPage page)
{
    const auto nDoc = static_cast<std::uint32_t>(m_docs.size());
    for (auto& [term, weight] : page.weights)
        m_postings[term].emplace_back(nDoc, weight);
    m_docs.push_back(
        {std::move(page.strHref), std::move(page.strTitle), std::move(page.strSummary)});
}

std::vector<std::pair<std::string, std::string>> CSiteSearchIndex::Write() const
{
    std::vector<std::pair<std::string, std::string>> files;

    std::vector<const std::string*> terms;
    terms.reserve(m_postings.size());
    std::size_t nPostings = 0;
    for (const auto& [term, postings] : m_postings) {
        terms.push_back(&term);
        nPostings += postings.size();
    }
    std::sort(terms.begin(), terms.end(),
              [](const std::string* a, const std::string* b) { return *a < *b; });
    // About 32 KB a piece: a few of them load in well under the time a
    // query may take, and a large book does not make one piece large.
    const std::size_t nEstimate = m_postings.size() * 12 + nPostings * 5;
    const auto nPieces =
        static_cast<std::uint32_t>(std::clamp<std::size_t>(nEstimate / (32 * 1024) + 1, 1, 4096));
    std::vector<std::string> pieces(nPieces);
    for (const std::string* term : terms) {
        const std::uint32_t nPiece = PieceOf(*term, nPieces);
        std::string& out = pieces[nPiece];
        if (out.empty()) {
            out = "QM.piece(";
            out += std::to_string(nPiece);
            out += ",{";
        } else {
            out += ',';
        }
        AppendJsonString(out, *term);
        out += ":[";
        // Documents as the gap from the one before.
        std::uint32_t nLast = 0;
        bool bFirst = true;
        for (const auto& [nDoc, nWeight] : m_postings.at(*term)) {
            if (!bFirst)
                out += ',';
            bFirst = false;
            out += std::to_string(nDoc - nLast);
            out += ',';
            out += std::to_string(nWeight);
            nLast = nDoc;
        }
        out += ']';
    }
    for (std::uint32_t n = 0; n < nPieces; ++n) {
        std::string& out = pieces[n];
        if (out.empty()) {
            out = "QM.piece(";
            out += std::to_string(n);
            out += ",{";
        }
        out += "});\n";
        files.emplace_back("p" + std::to_string(n) + ".js", std::move(out));
    }

    const std::size_t nChunks = (m_docs.size() + DOCS_PER_CHUNK - 1) / DOCS_PER_CHUNK;
    for (std::size_t nChunk = 0; nChunk < nChunks; ++nChunk) {
        std::string out = "QM.docs(" + std::to_string(nChunk) + ",[";
        const std::size_t end = std::min(m_docs.size(), (nChunk + 1) * DOCS_PER_CHUNK);
        for (std::size_t n = nChunk * DOCS_PER_CHUNK; n < end; ++n) {
            if (n != nChunk * DOCS_PER_CHUNK)
                out += ",\n";
            out += '[';
            AppendJsonString(out, m_docs[n].strHref);
            out += ',';
            AppendJsonString(out, m_docs[n].strTitle);
            out += ',';
            AppendJsonString(out, m_docs[n].strSummary);
            out += ']';
        }
        out += "]);\n";
        files.emplace_back("d" + std::to_string(nChunk) + ".js", std::move(out));
    }
    files.emplace_back("meta.js", "QM.searchMeta({pieces:" + std::to_string(nPieces) +
                                      ",docs:" + std::to_string(m_docs.size()) +
                                      ",chunk:" + std::to_string(DOCS_PER_CHUNK) + "});\n");
    return files;
}
