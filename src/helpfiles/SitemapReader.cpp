#include "helpfiles/SitemapReader.h"

#include <cctype>
#include <string>

namespace {

std::string Lower(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The few entities that hand-written sitemaps use; others stay as written.
std::string DecodeEntities(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool bDecoded = false;
        if (text[i] == '&') {
            for (const auto& [name, c] : entities) {
                if (text.substr(i, name.size()) == name) {
                    result += c;
                    i += name.size() - 1;
                    bDecoded = true;
                    break;
                }
            }
        }
        if (!bDecoded)
            result += text[i];
    }
    return result;
}

struct CTag
{
    std::string strName; // lower case, with a leading '/' for an end tag
    std::string strType;
    std::string strParamName;
    std::string strValue;
};

// Reads the attributes of one tag; `body` is the text between '<' and '>'.
CTag ReadTag(std::string_view body)
{
    CTag tag;
    std::size_t i = 0;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])))
        ++i;
    tag.strName = Lower(body.substr(0, i));
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        const std::size_t nameStart = i;
        while (i < body.size() && body[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        const std::string name = Lower(body.substr(nameStart, i - nameStart));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
                ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                const char quote = body[i++];
                const std::size_t end = body.find(quote, i);
                const std::size_t stop = end == std::string_view::npos ? body.size() : end;
                value = body.substr(i, stop - i);
                i = stop + 1;
            } else {
                const std::size_t start = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])))
                    ++i;
                value = body.substr(start, i - start);
            }
        }
        if (name.empty()) {
            ++i;
            continue;
        }
        if (name == "type")
            tag.strType = Lower(value);
        else if (name == "name")
            tag.strParamName = Lower(value);
        else if (name == "value")
            tag.strValue = DecodeEntities(value);
    }
    return tag;
}

} // namespace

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
        const std::size_t end = text.find('>', pos + 1);
        if (end == std::string_view::npos)
            break;
        const CTag tag = ReadTag(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;

        if (tag.strName == "ul") {
            if (lists.empty())
                lists.push_back(&top);
            else if (pLast != nullptr)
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
                pCurrent->m_strName = tag.strValue;
                bNameSeen = true;
            } else if (tag.strParamName == "local") {
                pCurrent->m_vecLocal.push_back(tag.strValue);
            }
        }
    }
    return top;
}
