#include "book/SitePage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/CodePage.h"

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerText(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// One tag of a page: [begin, end) covers it from '<' to '>'.
struct STag
{
    std::size_t nBegin = 0;
    std::size_t nEnd = 0;
    std::string strName; // lower case
    bool bClose = false;
    std::vector<std::pair<std::string, std::string>> attributes; // lower-case names, raw values

    const std::string* Find(std::string_view name) const
    {
        for (const auto& [key, value] : attributes) {
            if (key == name)
                return &value;
        }
        return nullptr;
    }
};

// The next tag at or after `pos`; comments, doctypes and processing
// instructions are named "!". An unterminated tag ends the page.
std::optional<STag> NextTag(std::string_view text, std::size_t pos)
{
    while (true) {
        pos = text.find('<', pos);
        if (pos == std::string_view::npos || pos + 1 >= text.size())
            return std::nullopt;
        // Comments, doctypes and processing instructions come back as tags
        // named "!", so that no caller takes them for text.
        if (text.substr(pos, 4) == "<!--") {
            const std::size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos)
                return std::nullopt;
            STag comment;
            comment.nBegin = pos;
            comment.nEnd = end + 3;
            comment.strName = "!";
            return comment;
        }
        std::size_t i = pos + 1;
        STag tag;
        tag.nBegin = pos;
        if (text[i] == '/') {
            tag.bClose = true;
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) != 0))
            ++i;
        if (i == nameStart) {
            if (!tag.bClose && (text[i] == '!' || text[i] == '?')) {
                const std::size_t end = text.find('>', i);
                if (end == std::string_view::npos)
                    return std::nullopt;
                tag.nEnd = end + 1;
                tag.strName = "!";
                return tag;
            } else {
                pos = i;
            }
            continue;
        }
        tag.strName = LowerText(text.substr(nameStart, i - nameStart));
        while (i < text.size() && text[i] != '>') {
            if (IsBlank(text[i]) || text[i] == '/') {
                ++i;
                continue;
            }
            const std::size_t keyStart = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != '=' && text[i] != '>')
                ++i;
            std::string key = LowerText(text.substr(keyStart, i - keyStart));
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            std::string value;
            if (i < text.size() && text[i] == '=') {
                ++i;
                while (i < text.size() && IsBlank(text[i]))
                    ++i;
                if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                    const char quote = text[i];
                    const std::size_t end = text.find(quote, i + 1);
                    if (end == std::string_view::npos)
                        return std::nullopt;
                    value = std::string(text.substr(i + 1, end - i - 1));
                    i = end + 1;
                } else {
                    const std::size_t valueStart = i;
                    while (i < text.size() && !IsBlank(text[i]) && text[i] != '>')
                        ++i;
                    value = std::string(text.substr(valueStart, i - valueStart));
                }
            }
            tag.attributes.emplace_back(std::move(key), std::move(value));
        }
        if (i >= text.size())
            return std::nullopt;
        tag.nEnd = i + 1;
        return tag;
    }
}

// Where the raw text of a <script> or <style> element that starts at `pos`
// ends: at its closing tag, or at the end of the page.
std::size_t SkipRawText(std::string_view text, std::size_t pos, std::string_view name)
{
    while ((pos = text.find("</", pos)) != std::string_view::npos) {
        if (LowerText(text.substr(pos + 2, name.size())) == name)
            return pos;
        pos += 2;
    }
    return text.size();
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Appends text to plain text with runs of blanks made one space; a
// no-break space separates words like any other.
void AppendCollapsed(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool bNoBreak = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
        if (IsBlank(c) || bNoBreak) {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n')
                out += ' ';
            i += bNoBreak ? 1 : 0;
        } else {
            out += c;
        }
    }
}

void EndLine(std::string& out)
{
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    if (!out.empty() && out.back() != '\n')
        out += '\n';
}

bool IsBlockTag(std::string_view name)
{
    static const char* const BLOCKS[] = {"p",     "div", "br", "li", "tr", "td", "th",
                                         "table", "pre", "dt", "dd", "ul", "ol", "hr"};
    for (const char* block : BLOCKS) {
        if (name == block)
            return true;
    }
    return false;
}

bool IsHeading(std::string_view name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\n'))
        ++first;
    return text.substr(first);
}

} // namespace

std::string CSitePage::FindDeclaredCharset(std::string_view html)
{
    for (std::optional<STag> tag = NextTag(html, 0); tag; tag = NextTag(html, tag->nEnd)) {
        if (tag->bClose)
            continue;
        if (tag->strName == "body")
            break;
        if (tag->strName == "script" || tag->strName == "style") {
            tag->nEnd = SkipRawText(html, tag->nEnd, tag->strName);
            continue;
        }
        if (tag->strName != "meta")
            continue;
        if (const std::string* charset = tag->Find("charset"))
            return LowerText(*charset);
        const std::string* content = tag->Find("content");
        const std::string* equiv = tag->Find("http-equiv");
        if (content && equiv && LowerText(*equiv) == "content-type") {
            const std::string lower = LowerText(*content);
            const std::size_t at = lower.find("charset=");
            if (at == std::string::npos)
                continue;
            std::size_t end = at + 8;
            while (end < lower.size() && lower[end] != ';' && !IsBlank(lower[end]))
                ++end;
            return lower.substr(at + 8, end - at - 8);
        }
    }
    return {};
}

std::string CSitePage::ToUtf8(std::string_view bytes, bool& bExact)
{
    std::string charset = FindDeclaredCharset(bytes);
    std::string out;
    if (charset.empty() || !CharsetToUtf8(charset, bytes, out, bExact))
        CharsetToUtf8("gbk", bytes, out, bExact);
    return out;
}

std::string CSitePage::WithFrame(std::string_view utf8, const SFrame& frame)
{
    // Where the head's own text goes, which charset declarations go, and
    // where the body starts and ends.
    std::size_t nHeadAt = std::string_view::npos;
    std::size_t nHtmlAt = std::string_view::npos;
    std::size_t nHeadEnd = std::string_view::npos;
    std::size_t nBodyAt = std::string_view::npos;
    std::size_t nBodyEnd = std::string_view::npos;
    std::size_t nHtmlEnd = std::string_view::npos;
    std::size_t nDoctypeEnd = 0;
    std::vector<std::pair<std::size_t, std::size_t>> dropped;
    if (utf8.size() >= 9 && LowerText(utf8.substr(0, 9)) == "<!doctype") {
        const std::size_t end = utf8.find('>');
        nDoctypeEnd = end == std::string_view::npos ? 0 : end + 1;
    }
    for (std::optional<STag> tag = NextTag(utf8, 0); tag; tag = NextTag(utf8, tag->nEnd)) {
        const std::string& name = tag->strName;
        if (tag->bClose) {
            if (name == "head" && nHeadEnd == std::string_view::npos)
                nHeadEnd = tag->nBegin;
            else if (name == "body")
                nBodyEnd = tag->nBegin;
            else if (name == "html")
                nHtmlEnd = tag->nBegin;
            continue;
        }
        if (name == "script" || name == "style") {
            tag->nEnd = SkipRawText(utf8, tag->nEnd, name);
        } else if (name == "html" && nHtmlAt == std::string_view::npos) {
            nHtmlAt = tag->nEnd;
        } else if (name == "head" && nHeadAt == std::string_view::npos) {
            nHeadAt = tag->nEnd;
        } else if (name == "body" && nBodyAt == std::string_view::npos) {
            nBodyAt = tag->nEnd;
        } else if (name == "meta" && nBodyAt == std::string_view::npos) {
            const std::string* equiv = tag->Find("http-equiv");
            if (tag->Find("charset") ||
                (equiv && LowerText(*equiv) == "content-type" && tag->Find("content")))
                dropped.emplace_back(tag->nBegin, tag->nEnd);
        }
    }

    std::size_t nMetaAt = nHeadAt != std::string_view::npos   ? nHeadAt
                          : nHtmlAt != std::string_view::npos ? nHtmlAt
                                                              : nDoctypeEnd;
    // The frame's head goes first in the head, so the page's own styles come
    // after the site's and win inside the page.
    const std::size_t nFrameHeadAt = nMetaAt;
    std::size_t nTopAt = nBodyAt;
    if (nTopAt == std::string_view::npos)
        nTopAt = nHeadEnd != std::string_view::npos ? utf8.find('>', nHeadEnd) + 1 : nFrameHeadAt;
    std::size_t nBottomAt = nBodyEnd != std::string_view::npos && nBodyEnd >= nTopAt ? nBodyEnd
                            : nHtmlEnd != std::string_view::npos && nHtmlEnd >= nTopAt
                                ? nHtmlEnd
                                : utf8.size();

    struct SInsert
    {
        std::size_t nAt;
        std::string_view text;
    };
    const SInsert inserts[] = {{nMetaAt, "<meta charset=\"utf-8\">"},
                               {nFrameHeadAt, frame.strHead},
                               {nTopAt, frame.strTop},
                               {nBottomAt, frame.strBottom}};
    std::string out;
    out.reserve(utf8.size() + frame.strHead.size() + frame.strTop.size() + frame.strBottom.size() +
                32);
    std::size_t pos = 0;
    std::size_t nDrop = 0;
    auto copyTo = [&](std::size_t end) {
        while (pos < end) {
            if (nDrop < dropped.size() && dropped[nDrop].first < end) {
                if (dropped[nDrop].first >= pos)
                    out.append(utf8.substr(pos, dropped[nDrop].first - pos));
                pos = std::max(pos, dropped[nDrop].second);
                ++nDrop;
                continue;
            }
            out.append(utf8.substr(pos, end - pos));
            pos = end;
        }
    };
    for (const SInsert& insert : inserts) {
        copyTo(std::max(insert.nAt, pos));
        out.append(insert.text);
    }
    copyTo(utf8.size());
    return out;
}

CSitePage::SText CSitePage::ExtractText(std::string_view utf8)
{
    SText text;
    std::string* target = &text.strBody;
    std::string title;
    bool bInTitle = false;
    std::size_t pos = 0;
    auto addText = [&](std::string_view raw) {
        AppendCollapsed(bInTitle ? title : *target, DecodeReferences(raw));
    };
    for (std::optional<STag> tag = NextTag(utf8, 0); tag; tag = NextTag(utf8, tag->nEnd)) {
        addText(utf8.substr(pos, tag->nBegin - pos));
        pos = tag->nEnd;
        const std::string& name = tag->strName;
        if (!tag->bClose && (name == "script" || name == "style")) {
            tag->nEnd = SkipRawText(utf8, tag->nEnd, name);
            pos = tag->nEnd;
        } else if (name == "title") {
            bInTitle = !tag->bClose;
        } else if (IsHeading(name)) {
            EndLine(*target);
            target = tag->bClose ? &text.strBody : &text.strHeadings;
            EndLine(*target);
        } else if (IsBlockTag(name)) {
            EndLine(*target);
        }
    }
    addText(utf8.substr(std::min(pos, utf8.size())));
    text.strTitle = Trimmed(title);
    text.strHeadings = Trimmed(text.strHeadings);
    text.strBody = Trimmed(text.strBody);
    return text;
}

std::vector<std::string> CSitePage::FindLinks(std::string_view utf8)
{
    std::vector<std::string> links;
    for (std::optional<STag> tag = NextTag(utf8, 0); tag; tag = NextTag(utf8, tag->nEnd)) {
        if (tag->bClose)
            continue;
        if (tag->strName == "script" || tag->strName == "style") {
            if (const std::string* src = tag->Find("src"))
                links.push_back(DecodeReferences(*src));
            tag->nEnd = SkipRawText(utf8, tag->nEnd, tag->strName);
            continue;
        }
        for (const auto& [key, value] : tag->attributes) {
            if (key == "href" || key == "src")
                links.push_back(DecodeReferences(value));
        }
    }
    return links;
}

std::string CSitePage::DecodeReferences(std::string_view text)
{
    static const std::pair<std::string_view, std::uint32_t> NAMED[] = {
        {"amp", '&'},      {"lt", '<'},       {"gt", '>'},        {"quot", '"'},
        {"apos", '\''},    {"nbsp", 0xA0},    {"copy", 0xA9},     {"reg", 0xAE},
        {"mdash", 0x2014}, {"ndash", 0x2013}, {"hellip", 0x2026}, {"middot", 0xB7},
        {"laquo", 0xAB},   {"raquo", 0xBB},   {"times", 0xD7},    {"trade", 0x2122}};
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        i = amp + 1;
        const std::size_t semi = text.find(';', i);
        if (semi == std::string_view::npos || semi - i > 10 || semi == i) {
            out += '&';
            continue;
        }
        const std::string_view body = text.substr(i, semi - i);
        std::optional<std::uint32_t> code;
        if (body[0] == '#') {
            const bool bHex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
            const std::string_view digits = body.substr(bHex ? 2 : 1);
            std::uint32_t value = 0;
            bool bGood = !digits.empty() && digits.size() <= 7;
            for (char c : digits) {
                const int digit = (c >= '0' && c <= '9')           ? c - '0'
                                  : bHex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                  : bHex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                                   : -1;
                if (digit < 0) {
                    bGood = false;
                    break;
                }
                value = value * (bHex ? 16 : 10) + static_cast<std::uint32_t>(digit);
            }
            if (bGood)
                code = value;
        } else {
            for (const auto& [name, value] : NAMED) {
                if (body == name)
                    code = value;
            }
        }
        if (!code) {
            out += '&';
            continue;
        }
        AppendUtf8(out, *code);
        i = semi + 1;
    }
    return out;
}
