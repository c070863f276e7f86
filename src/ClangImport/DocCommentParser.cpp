/*
 * Turns a raw source comment into a structured SDocComment in separate steps. StripMarkers removes
 * the comment signs line by line, and Parse expects text that has been through it. Parse hands the
 * text to a CReader, a small state machine: commands choose a section, words are appended to the
 * field that section stands for, and blank lines return it to a neutral state in which the next
 * word decides where text goes. Code blocks bypass the words and are collected as whole lines.
 * ToModelText converts the encoding and shares no state with the others.
 */
#include "ClangImport/DocCommentParser.h"

#include <cstddef>
#include <vector>

#include "platform/CodePage.h"

namespace {

// '\n' is absent because text is split into lines first; '\r' is there so that CRLF line ends trim
// away.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Tells the first byte of a two-byte character in model text. Loops that look for blanks step over
// both bytes, so the second is never tested as a character of its own. ASCII is below this range.
bool IsLead(char c)
{
    return static_cast<unsigned char>(c) >= 0x81;
}

std::string_view TrimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view Trim(std::string_view text)
{
    text = TrimLeft(text);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Gives at least one line, even for empty text, and "a\n" gives "a" and an empty line. The views
// point into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// One source line of a comment without its markers. `inBlock` tells whether
// a /* */ comment is open before the line and after it.
std::string_view StripLine(std::string_view line, bool& inBlock)
{
    std::string_view text = TrimLeft(line);
    bool bBlockLine = inBlock;
    if (!inBlock) {
        // The longer markers are tested first, or the '<' of a trailing comment would be left in
        // the text.
        if (text.starts_with("///<") || text.starts_with("//!<")) {
            text.remove_prefix(4);
        } else if (text.starts_with("///") || text.starts_with("//!")) {
            text.remove_prefix(3);
            // A rule of slashes draws a line, it says nothing.
            if (text.find_first_not_of('/') == std::string_view::npos)
                text = {};
        } else if (text.starts_with("//")) {
            text.remove_prefix(2);
        } else if (text.starts_with("/*")) {
            text.remove_prefix(2);
            if (text.starts_with("*<") || text.starts_with("!<"))
                text.remove_prefix(2);
            else if (text.starts_with("!"))
                text.remove_prefix(1);
            while (text.starts_with("*") && !text.starts_with("*/"))
                text.remove_prefix(1);
            bBlockLine = true;
            inBlock = true;
        }
    } else if (text.starts_with("*") && !text.starts_with("*/")) {
        // The column of stars down a block comment.
        text.remove_prefix(1);
    }
    if (bBlockLine) {
        const std::size_t close = text.find("*/");
        if (close != std::string_view::npos) {
            text = text.substr(0, close);
            while (!text.empty() && text.back() == '*')
                text.remove_suffix(1);
            inBlock = false;
        }
    }
    // Only one blank goes: any further indentation belongs to the text and is needed for code
    // blocks.
    if (text.starts_with(" "))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || IsBlank(text.back())))
        text.remove_suffix(1);
    return text;
}

// The place where words go. SECTION_NONE is the state between paragraphs, which Target resolves
// when the next word comes.
enum ESection
{
    SECTION_NONE,
    SECTION_BRIEF,
    SECTION_DETAILS,
    SECTION_PARAM,
    SECTION_TPARAM,
    SECTION_RETURN,
    SECTION_RETVAL,
    SECTION_SEE,
    SECTION_NOTE,
    SECTION_WARNING,
    SECTION_DEPRECATED,
    SECTION_SINCE,
};

// Reads one comment and is then used up, since Read moves the result out. The code lines it holds
// are views into the text given to Read.
class CReader
{
public:
    SDocComment Read(std::string_view text)
    {
        const std::vector<std::string_view> lines = SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const std::string_view trimmed = Trim(line);
            if (m_bInCode) {
                // Inside code just this command is recognised, and only at the start of a line, so
                // other backslashes and '@' signs in the code stay as written.
                if (IsCommandAt(trimmed, 0, "endcode")) {
                    EndCode();
                    // 8 is the length of the command with its leading sign; words after it on the
                    // line are read as usual.
                    ReadWords(trimmed.substr(8));
                } else {
                    // Stored untrimmed, since EndCode needs the indentation.
                    m_code.push_back(line);
                }
                continue;
            }
            if (trimmed.empty()) {
                EndParagraph();
                continue;
            }
            ReadWords(trimmed);
        }
        // A block without its end runs to the end of the comment and is still kept.
        if (m_bInCode)
            EndCode();
        EndParagraph();
        return std::move(m_comment);
    }

private:
    // Whether a command `name` stands at `pos` ('\' or '@', then the name,
    // then no further letter).
    static bool IsCommandAt(std::string_view text, std::size_t pos, std::string_view name)
    {
        if (pos >= text.size() || (text[pos] != '\\' && text[pos] != '@'))
            return false;
        // The letter check keeps a longer name that merely begins with `name` from matching.
        const std::string_view rest = text.substr(pos + 1);
        return rest.starts_with(name) &&
               (rest.size() == name.size() || !IsLetter(rest[name.size()]));
    }

    // The words of one line, commands among them.
    void ReadWords(std::string_view line)
    {
        std::size_t pos = 0;
        while (pos < line.size()) {
            if (IsBlank(line[pos])) {
                ++pos;
                continue;
            }
            std::size_t end = pos;
            while (end < line.size() && !IsBlank(line[end]))
                end += IsLead(line[end]) && end + 1 < line.size() ? 2 : 1;
            const std::string_view word = line.substr(pos, end - pos);
            // A command must begin a word and have a letter after its sign. A path such as "a\b"
            // or a lone '@' is therefore plain text.
            if ((word[0] == '\\' || word[0] == '@') && word.size() > 1 && IsLetter(word[1])) {
                // Command returns the position to go on from, as it may have read further words of
                // the line as arguments.
                pos = Command(line, pos, end);
                if (m_bInCode)
                    return;
            } else {
                AddWord(word);
                pos = end;
            }
        }
    }

    // Reads a command starting at `pos` (the word ends at `end`); returns
    // where reading goes on.
    std::size_t Command(std::string_view line, std::size_t pos, std::size_t end)
    {
        // The name ends at the first character that is no letter, so in "\note: text" the colon is
        // left over and becomes the first word of the note.
        std::size_t nameEnd = pos + 1;
        while (nameEnd < end && IsLetter(line[nameEnd]))
            ++nameEnd;
        const std::string_view name = line.substr(pos + 1, nameEnd - pos - 1);
        std::string_view option;
        if (nameEnd < end && line[nameEnd] == '[') {
            const std::size_t close = line.find(']', nameEnd);
            // The option counts only if its bracket closes within this same word: "\param[in,out]
            // x" gives the option "in,out" and the name "x".
            if (close != std::string_view::npos && close < end) {
                option = line.substr(nameEnd + 1, close - nameEnd - 1);
                nameEnd = close + 1;
            }
        }

        if (name == "brief" || name == "short") {
            Begin(SECTION_BRIEF);
            // A first paragraph taken for the brief was details after all.
            if (m_bImplicitBrief && !m_comment.m_strBrief.empty()) {
                // With "Intro." as first paragraph and "\brief Opens it." after it, "Intro." moves
                // to the front of the details, where it stood in the text, and the brief becomes
                // "Opens it.".
                m_comment.m_details.insert(m_comment.m_details.begin(),
                                           {false, std::move(m_comment.m_strBrief)});
                // A moved-from string has no certain content, and the new brief is appended to
                // this one.
                m_comment.m_strBrief.clear();
            }
            m_bImplicitBrief = false;
        } else if (name == "details") {
            Begin(SECTION_DETAILS);
        } else if (name == "param" || name == "tparam") {
            Begin(name == "param" ? SECTION_PARAM : SECTION_TPARAM);
            SDocParam param;
            std::string direction;
            for (char c : option) {
                if (!IsBlank(c))
                    direction += c;
            }
            param.m_strDirection = direction;
            std::size_t next = nameEnd;
            // The name is sought on this line only and is empty if none follows. The entry is
            // added even then, because Target writes to the last one.
            param.m_strName = std::string(NextWord(line, next));
            (name == "param" ? m_comment.m_params : m_comment.m_tparams).push_back(param);
            return next;
        } else if (name == "return" || name == "returns" || name == "result") {
            Begin(SECTION_RETURN);
        } else if (name == "retval") {
            Begin(SECTION_RETVAL);
            std::size_t next = end;
            m_comment.m_retvals.push_back({std::string(NextWord(line, next)), {}});
            return next;
        } else if (name == "sa" || name == "see") {
            Begin(SECTION_SEE);
        } else if (name == "note") {
            Begin(SECTION_NOTE);
            // Each note gets an entry of its own, while repeated return commands go on in one
            // string. The entry must exist before Target asks for the last one. Warnings work the
            // same way.
            m_comment.m_notes.emplace_back();
        } else if (name == "warning") {
            Begin(SECTION_WARNING);
            m_comment.m_warnings.emplace_back();
        } else if (name == "deprecated") {
            Begin(SECTION_DEPRECATED);
            // Set at once, so that the command counts even without a text after it.
            m_comment.m_bDeprecated = true;
        } else if (name == "since") {
            Begin(SECTION_SINCE);
        } else if (name == "code") {
            EndParagraph();
            m_bInCode = true;
            m_code.clear();
            // "\code{.cpp}" names the language; nothing else follows on the line.
            return line.size();
        } else if (name == "endcode") {
            // An end without a start: nothing to close.
        } else if (name == "p" || name == "c" || name == "a" || name == "e" || name == "em" ||
                   name == "b") {
            // Inline markup: the word it marks is what the reader needs.
            std::size_t next = end;
            // The word goes straight to AddWord, so it is kept literally even if it looks like a
            // command.
            const std::string_view word = NextWord(line, next);
            if (!word.empty())
                AddWord(word);
            return next;
        } else if (name == "n") {
            // A forced line break reads as a blank in the page's flow.
        } else {
            // An unknown command stays in the text with its sign, so nothing the author wrote is
            // lost. The whole word is consumed here, hence `end` and not `nameEnd`.
            AddWord(line.substr(pos, end - pos));
            return end;
        }
        return nameEnd;
    }

    // The next blank-separated word after `pos`, and `pos` moved past it.
    static std::string_view NextWord(std::string_view line, std::size_t& pos)
    {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos]))
            pos += IsLead(line[pos]) && pos + 1 < line.size() ? 2 : 1;
        return line.substr(start, pos - start);
    }

    void Begin(ESection section)
    {
        // Must come before the section changes, because EndParagraph judges by the section being
        // left.
        EndParagraph();
        m_section = section;
    }

    // Finds the string the next word is appended to. It may start a paragraph or change the
    // section on the way, so it is called only when there is a word to write; otherwise empty
    // paragraphs would appear.
    std::string* Target()
    {
        switch (m_section) {
        case SECTION_NONE:
            // The first paragraph without \brief is the brief.
            if (!m_bBriefDone && m_comment.m_strBrief.empty() && m_comment.m_details.empty()) {
                m_section = SECTION_BRIEF;
                // Remembered so that a later explicit brief can push this paragraph into the
                // details.
                m_bImplicitBrief = true;
                return &m_comment.m_strBrief;
            }
            m_section = SECTION_DETAILS;
            m_comment.m_details.push_back({});
            m_bNewDetails = false;
            return &m_comment.m_details.back().m_strText;
        case SECTION_BRIEF:
            return &m_comment.m_strBrief;
        case SECTION_DETAILS:
            // A code block is never extended with prose, and after a blank line or a new section a
            // fresh paragraph is due.
            if (m_comment.m_details.empty() || m_comment.m_details.back().m_bCode ||
                m_bNewDetails) {
                m_comment.m_details.push_back({});
                m_bNewDetails = false;
            }
            return &m_comment.m_details.back().m_strText;
        case SECTION_PARAM:
            return &m_comment.m_params.back().m_strText;
        case SECTION_TPARAM:
            return &m_comment.m_tparams.back().m_strText;
        case SECTION_RETURN:
            return &m_comment.m_strReturn;
        case SECTION_RETVAL:
            return &m_comment.m_retvals.back().m_strText;
        case SECTION_NOTE:
            return &m_comment.m_notes.back();
        case SECTION_WARNING:
            return &m_comment.m_warnings.back();
        case SECTION_DEPRECATED:
            return &m_comment.m_strDeprecated;
        case SECTION_SINCE:
            return &m_comment.m_strSince;
        case SECTION_SEE:
            return nullptr;
        }
        return nullptr;
    }

    void AddWord(std::string_view word)
    {
        // Names are stored one by one instead of as text: the words "A(),B", "and", "C" give
        // "A()", "B" and "C". Empty pieces, as after the comma in "A,", are skipped.
        if (m_section == SECTION_SEE) {
            // Names apart by commas or blanks; "and" joins the last two.
            std::size_t start = 0;
            while (start <= word.size()) {
                std::size_t comma = word.find(',', start);
                if (comma == std::string_view::npos)
                    comma = word.size();
                const std::string_view name = word.substr(start, comma - start);
                if (!name.empty() && name != "and")
                    m_comment.m_seeAlso.emplace_back(name);
                start = comma + 1;
            }
            return;
        }
        std::string* target = Target();
        if (target == nullptr)
            return;
        // Words are joined by one blank, so line breaks and runs of blanks within a paragraph
        // disappear.
        if (!target->empty())
            *target += ' ';
        *target += word;
    }

    // A blank line (or a new section) ends what was being written; text
    // after it starts a new details paragraph.
    void EndParagraph()
    {
        if (m_section == SECTION_BRIEF)
            m_bBriefDone = true;
        // Left alone when nothing was being written, so several blank lines in a row act as one.
        if (m_section != SECTION_NONE)
            m_bNewDetails = true;
        // This also ends a parameter's or a note's text: a paragraph after the blank line belongs
        // to the details, or to the brief if there is neither yet.
        m_section = SECTION_NONE;
    }

    // Stores the collected lines as one details block. Lines indented by 4 and 6 come out indented
    // by 0 and 2, as the smallest indentation is taken off each.
    void EndCode()
    {
        m_bInCode = false;
        // The block's common indentation is the comment's, not the code's.
        std::size_t common = std::string_view::npos;
        for (std::string_view line : m_code) {
            // Blank lines don't count, or an empty line would bring the common indentation down to
            // 0. A tab counts as one character.
            const std::size_t indent = line.find_first_not_of(" \t");
            if (indent != std::string_view::npos && indent < common)
                common = indent;
        }
        if (common == std::string_view::npos)
            common = 0;
        std::string text;
        for (std::size_t i = 0; i < m_code.size(); ++i) {
            if (i > 0)
                text += '\n';
            std::string_view line = m_code[i];
            while (!line.empty() && (line.back() == '\r' || IsBlank(line.back())))
                line.remove_suffix(1);
            // Trimmed blank lines can be shorter than the indentation; the size check keeps substr
            // from throwing on them.
            text += line.size() > common ? line.substr(common) : std::string_view();
        }
        m_comment.m_details.push_back({true, std::move(text)});
        m_code.clear();
        m_section = SECTION_NONE;
        // Text that follows starts its own paragraph after the block.
        m_bNewDetails = true;
    }

    SDocComment m_comment;
    ESection m_section = SECTION_NONE;
    // Set once a brief has ended, so that later plain paragraphs go to the details.
    bool m_bBriefDone = false;
    bool m_bImplicitBrief = false;
    // Tells that the next words for the details open a new paragraph.
    bool m_bNewDetails = false;
    bool m_bInCode = false;
    std::vector<std::string_view> m_code;
};

} // namespace

std::string CDocCommentParser::StripMarkers(std::string_view raw)
{
    std::vector<std::string_view> lines;
    // Carried from line to line, so the lines must be stripped in order.
    bool inBlock = false;
    for (std::string_view line : SplitLines(raw))
        lines.push_back(StripLine(line, inBlock));
    std::size_t first = 0;
    while (first < lines.size() && Trim(lines[first]).empty())
        ++first;
    std::size_t last = lines.size();
    while (last > first && Trim(lines[last - 1]).empty())
        --last;
    std::string text;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// Each call has a reader of its own, so nothing carries over from one comment to the next.
SDocComment CDocCommentParser::Parse(std::string_view text)
{
    return CReader().Read(text);
}

// Bytes that are not valid UTF-8 are returned unchanged, on the assumption that they are in the
// model's encoding already.
std::string CDocCommentParser::ToModelText(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return Utf8ToGb2312WithReferences(bytes);
    return std::string(bytes);
}
