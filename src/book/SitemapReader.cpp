#include "book/SitemapReader.h"

#include <cstdlib>
#include <string>

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerAscii(c);
    return result;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

struct CTag
{
    std::string strName; // lower case, with a leading '/' for an end tag
    std::string strType;
    std::string strParamName;
    std::string strValue; // as written
};

// Reads the tag that starts at text[pos] ('<') and moves `pos` past its '>'.
// A quoted value may hold '>'. False when the text ends inside the tag.
bool ReadTag(std::string_view text, std::size_t& pos, CTag& tag)
{
    std::size_t i = pos + 1;
    auto readName = [&](std::string& out) {
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '=' &&
               !(text[i] == '/' && !out.empty()))
            out += LowerAscii(text[i++]);
    };
    readName(tag.strName);
    while (i < text.size() && text[i] != '>') {
        if (IsSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        std::string name;
        readName(name);
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const std::size_t end = text.find(quote, i);
                if (end == std::string_view::npos)
                    return false;
                value = text.substr(i, end - i);
                i = end + 1;
            } else {
                const std::size_t start = i;
                while (i < text.size() && !IsSpace(text[i]) && text[i] != '>')
                    ++i;
                value = text.substr(start, i - start);
            }
        }
        if (name.empty())
            ++i;
        else if (name == "type")
            tag.strType = Lower(value);
        else if (name == "name")
            tag.strParamName = Lower(value);
        else if (name == "value")
            tag.strValue = std::move(value);
    }
    if (i >= text.size())
        return false;
    pos = i + 1;
    return true;
}

} // namespace

std::string CSitemapReader::UnescapeMarkup(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> NAMED[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '&') {
            out += text[i++];
            continue;
        }
        bool bDone = false;
        for (const auto& [name, ch] : NAMED) {
            if (text.substr(i, name.size()) == name) {
                out += ch;
                i += name.size();
                bDone = true;
                break;
            }
        }
        if (!bDone && text.substr(i, 2) == "&#") {
            const std::size_t end = text.find(';', i);
            if (end != std::string_view::npos && end - i <= 6) {
                const std::string digits(text.substr(i + 2, end - i - 2));
                char* stop = nullptr;
                const bool bHex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
                const long code =
                    std::strtol(digits.c_str() + (bHex ? 1 : 0), &stop, bHex ? 16 : 10);
                if (stop != nullptr && *stop == '\0' && code > 0 && code < 128 &&
                    digits.size() > (bHex ? 1u : 0u)) {
                    out += static_cast<char>(code);
                    i = end + 1;
                    bDone = true;
                }
            }
        }
        if (!bDone)
            out += text[i++];
    }
    return out;
}

std::vector<CSitemapEntry> CSitemapReader::Parse(std::string_view text)
{
    std::vector<CSitemapEntry> top;
    // The open lists, innermost last; an item's children list is the one
    // opened right after it.
    std::vector<std::vector<CSitemapEntry>*> lists;
    CSitemapEntry* pCurrent = nullptr; // the item whose object is open
    CSitemapEntry* pLast = nullptr;    // the last item of the innermost list
    bool bNameSeen = false;

    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (text.substr(pos, 4) == "<!--") {
            const std::size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos)
                break;
            pos = end + 3;
            continue;
        }
        CTag tag;
        if (!ReadTag(text, pos, tag))
            break;

        if (tag.strName == "ul") {
            if (lists.empty())
                lists.push_back(&top);
            else if (pLast != nullptr && lists.size() < MAX_DEPTH)
                lists.push_back(&pLast->m_children);
            else
                lists.push_back(lists.back()); // a list without an item: same level
            pLast = nullptr;
        } else if (tag.strName == "/ul") {
            if (lists.size() > 1) {
                std::vector<CSitemapEntry>* closed = lists.back();
                lists.pop_back();
                // The item that owns the closed list is the last of the outer one.
                pLast = lists.back()->empty() || closed == lists.back() ? nullptr
                                                                        : &lists.back()->back();
            }
            pCurrent = nullptr;
        } else if (tag.strName == "object") {
            pCurrent = nullptr;
            if (tag.strType != "text/sitemap")
                continue;
            if (lists.empty())
                lists.push_back(&top);
            lists.back()->emplace_back();
            pCurrent = &lists.back()->back();
            pLast = pCurrent;
            bNameSeen = false;
        } else if (tag.strName == "/object") {
            pCurrent = nullptr;
        } else if (tag.strName == "param" && pCurrent != nullptr) {
            if (tag.strParamName == "name" && !bNameSeen) {
                pCurrent->m_strName = UnescapeMarkup(tag.strValue);
                bNameSeen = true;
            } else if (tag.strParamName == "local") {
                pCurrent->m_vecLocal.push_back(tag.strValue);
            }
        }
    }
    return top;
}
