/*
 * Turns the text of a contents or index file into a flat list of items, each with its nesting
 * level, and resolves character references in names. ReadSitemapEntries jumps from one '<' to the
 * next, lets ReadTag consume the whole tag, and reacts to the few tag names that matter. The tree
 * shape survives only as the level number, counted from the list tags passed so far. Broken markup
 * raises no error: scanning goes on with what can be read, up to the end of the text.
 */
#include "helpfiles/SitemapLines.h"

#include <cstdlib>

#include "model/QuillmateHelpers.h"

namespace {

// Works on ASCII letters alone and ignores the locale, so the bytes of GB2312 characters pass
// through unchanged.
char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// One tag: its lower-case name ("/ul" for an end tag) and its attributes.
struct CTag
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;

    // The comparison is exact, so the attribute must be asked for in lower case, as ReadTag stores
    // it. The first of several equal attributes wins, and a missing one gives the same empty
    // string as an empty value.
    std::string Get(std::string_view attribute) const
    {
        for (const auto& [key, value] : attributes) {
            if (key == attribute)
                return value;
        }
        return {};
    }
};

// Parses the tag that starts at text[pos] ('<') and moves pos past its '>'.
CTag ReadTag(std::string_view text, std::size_t& pos)
{
    CTag tag;
    std::size_t i = pos + 1;
    // A '/' is taken only as the first character of a name: "</ul>" gives "/ul", while "<br/>"
    // gives "br" and leaves the slash for the loop below to skip.
    auto readName = [&](std::string& out) {
        while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '=' &&
               !(text[i] == '/' && !out.empty()))
            out += ToLowerAscii(text[i++]);
    };
    readName(tag.name);
    while (i < text.size() && text[i] != '>') {
        if (IsSpace(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        std::string key;
        readName(key);
        std::string value;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && IsSpace(text[i]))
                ++i;
            // A quoted value is copied up to its matching quote, so a '>' or the other kind of
            // quote inside it does not end the tag.
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const std::size_t end = text.find(quote, i);
                // Without a closing quote the value runs to the end of the text, which also ends
                // the caller's scan.
                const std::size_t stop = end == std::string_view::npos ? text.size() : end;
                value = text.substr(i, stop - i);
                i = stop == text.size() ? stop : stop + 1;
            } else {
                std::string raw;
                while (i < text.size() && !IsSpace(text[i]) && text[i] != '>')
                    raw += text[i++];
                value = raw;
            }
        }
        if (key.empty())
            ++i;
        else
            tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    // A tag cut off by the end of the text leaves pos at text.size(), where the caller's next
    // search finds nothing and stops.
    pos = i < text.size() ? i + 1 : text.size();
    return tag;
}

} // namespace

std::vector<CSitemapLine> ReadSitemapEntries(std::string_view text)
{
    std::vector<CSitemapLine> entries;
    int nLevel = 0;
    bool bInItem = false;
    CSitemapLine entry;
    std::size_t pos = 0;
    // Both bytes of a GB2312 character lie above 127, so this byte search cannot hit the middle of
    // one.
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        // Comments are skipped whole, so tags inside them neither add items nor change the level.
        // An unclosed comment hides the rest of the text.
        if (text.substr(pos, 4) == "<!--") {
            const std::size_t end = text.find("-->", pos + 4);
            pos = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        const CTag tag = ReadTag(text, pos);
        if (tag.name == "ul") {
            ++nLevel;
        } else if (tag.name == "/ul") {
            --nLevel;
        } else if (tag.name == "object") {
            // Objects of another type clear the flag, so their parameters are ignored. The level
            // is taken here, when the object opens: an item directly in the first list gets 1, one
            // in a list nested inside that gets 2.
            bInItem = EqualNoCase(tag.Get("type"), "text/sitemap");
            entry = CSitemapLine();
            entry.m_nLevel = nLevel;
        } else if (tag.name == "param" && bInItem) {
            const std::string name = tag.Get("name");
            // The first non-empty "Name" is kept, so the topic titles that follow in an index item
            // do not replace the keyword. The same holds for "Local", which is stored without
            // resolving references.
            if (EqualNoCase(name, "Name") && entry.m_strName.empty())
                entry.m_strName = UnescapeMarkup(tag.Get("value"));
            else if (EqualNoCase(name, "Local") && entry.m_strLocal.empty())
                entry.m_strLocal = tag.Get("value");
        } else if (tag.name == "/object" && bInItem) {
            // An item is delivered only at its end tag. One whose object is never closed is
            // dropped, because the next object start resets the entry.
            entries.push_back(std::move(entry));
            entry = CSitemapLine();
            bInItem = false;
        }
    }
    return entries;
}

// Makes a single pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<".
std::string UnescapeMarkup(std::string_view text)
{
    static const std::pair<std::string_view, char> NAMED[] = {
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
            // The distance counts "&#" and up to four characters before the semicolon: "&#65;" has
            // distance 4 and "&#x41;" has 5, and both give 'A', while "&#00065;" has 7 and stays
            // as written.
            if (end != std::string_view::npos && end - i <= 6) {
                const std::string digits(text.substr(i + 2, end - i - 2));
                char* stop = nullptr;
                const bool bHex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
                const long code =
                    std::strtol(digits.c_str() + (bHex ? 1 : 0), &stop, bHex ? 16 : 10);
                // The number must fill the whole reference and lie between 1 and 127. "&#0;" and
                // "&#200;" fail here and are copied unchanged, as is "&#6z;", where strtol stops
                // before the end.
                if (stop != nullptr && *stop == '\0' && code > 0 && code < 128 &&
                    digits.size() > (bHex ? 1u : 0u)) {
                    out += static_cast<char>(code);
                    i = end + 1;
                    bDone = true;
                }
            }
        }
        // An '&' that starts no known reference is copied alone and the scan resumes right after
        // it, so "AT&T" comes out unchanged.
        if (!bDone)
            out += text[i++];
    }
    return out;
}
