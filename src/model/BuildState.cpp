#include "model/BuildState.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "model/ContTreeNode.h"
#include "model/RecordFields.h"
#include "platform/FileAt.h"

namespace {

constexpr std::string_view HEADER = "Quillmate build state 1";
// The file holds two short lines; anything larger is not one of ours.
constexpr std::size_t MAX_STATE_SIZE = 4096;

// "-" or child positions joined by '.', each a plain decimal number.
bool IsNodePath(std::string_view node)
{
    if (node == "-")
        return true;
    std::string_view rest = node;
    while (true) {
        const std::size_t dot = rest.find('.');
        unsigned int position = 0;
        // Without a dot the substring is the whole rest. A leading '+' is refused separately,
        // because paths are compared as text and NodePathOf writes none.
        if (!ParseNumber(rest.substr(0, dot), position) || rest[0] == '+')
            return false;
        if (dot == std::string_view::npos)
            return true;
        rest.remove_prefix(dot + 1);
    }
}

} // namespace

void CBuildState::Load(int dirFd)
{
    *this = CBuildState();
    std::string bytes;
    if (ReadFileAt(dirFd, FILE_NAME, bytes, MAX_STATE_SIZE) != READ_AT_OK)
        return;
    Parse(bytes);
}

bool CBuildState::Parse(std::string_view bytes)
{
    *this = CBuildState();
    // Filled aside and copied over only after the last line has passed, so input that goes wrong
    // halfway leaves nothing held.
    CBuildState state;
    std::size_t pos = 0;
    bool bFirst = true;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        // A line without its CR LF counts as cut off and refuses the whole input.
        if (end == std::string_view::npos)
            return false;
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (bFirst) {
            if (line != HEADER)
                return false;
            bFirst = false;
            continue;
        }
        // G and H may come in either order, but a second one of either finds its flag set and ends
        // in the refusal below.
        const std::string_view tag = NextField(line);
        if (tag == "G" && !state.m_bPages) {
            // Fields are taken off the front of the line, so what is left after the number is the
            // node path.
            if (!ParseNumber(NextField(line), state.m_nPagesInputs, 16) || !IsNodePath(line))
                return false;
            state.m_strPagesNode = line;
            state.m_bPages = true;
        } else if (tag == "H" && !state.m_bHelpFiles) {
            if (!ParseNumber(NextField(line), state.m_nHelpInputs, 16))
                return false;
            for (SFileStamp& stamp : state.m_helpStamps) {
                if (!ParseNumber(NextField(line), stamp.nSize) ||
                    !ParseNumber(NextField(line), stamp.nMtimeNs))
                    return false;
            }
            if (!line.empty())
                return false;
            state.m_bHelpFiles = true;
        } else {
            return false;
        }
    }
    // Empty input ends up here, never having met a header. A header alone is valid and holds
    // neither record.
    if (bFirst)
        return false;
    *this = state;
    return true;
}

std::string CBuildState::Format() const
{
    std::string out(HEADER);
    out += "\r\n";
    if (m_bPages)
        out += "G " + Hex16(m_nPagesInputs) + ' ' + m_strPagesNode + "\r\n";
    if (m_bHelpFiles) {
        out += "H " + Hex16(m_nHelpInputs);
        for (const SFileStamp& stamp : m_helpStamps)
            out += ' ' + std::to_string(stamp.nSize) + ' ' + std::to_string(stamp.nMtimeNs);
        out += "\r\n";
    }
    return out;
}

bool CBuildState::ArePagesFrom(std::uint64_t nInputs, std::string_view node) const
{
    if (!m_bPages || m_nPagesInputs != nInputs)
        return false;
    // The same inputs mean the same tree, so positions name the same nodes.
    if (m_strPagesNode == "-" || m_strPagesNode == node)
        return true;
    // The dot test keeps siblings apart: with "2.1" stored, "2.1.3" lies below it but "2.10" does
    // not. The size test comes first and keeps the index in range.
    return node.size() > m_strPagesNode.size() && node.starts_with(m_strPagesNode) &&
           node[m_strPagesNode.size()] == '.';
}

void CBuildState::SetPages(std::uint64_t nInputs, std::string_view node)
{
    // Recording the same result again leaves the changed flag as it was.
    if (m_bPages && m_nPagesInputs == nInputs && m_strPagesNode == node)
        return;
    m_bPages = true;
    m_nPagesInputs = nInputs;
    m_strPagesNode = node;
    m_bChanged = true;
}

void CBuildState::ClearPages()
{
    if (m_bPages)
        m_bChanged = true;
    // The old fingerprint may stay, since it is not read while this flag is false.
    m_bPages = false;
    m_strPagesNode.clear();
}

bool CBuildState::AreHelpFilesFrom(std::uint64_t nInputs, const HelpStamps& stamps) const
{
    // Equal inputs are not enough: the stamps must match too, so a help file changed on disk makes
    // this false.
    return m_bHelpFiles && m_nHelpInputs == nInputs && m_helpStamps == stamps;
}

void CBuildState::SetHelpFiles(std::uint64_t nInputs, const HelpStamps& stamps)
{
    if (AreHelpFilesFrom(nInputs, stamps))
        return;
    m_bHelpFiles = true;
    m_nHelpInputs = nInputs;
    m_helpStamps = stamps;
    m_bChanged = true;
}

void CBuildState::ClearHelpFiles()
{
    if (m_bHelpFiles)
        m_bChanged = true;
    m_bHelpFiles = false;
}

std::string CBuildState::NodePathOf(const CContTreeNode& node)
{
    std::string path;
    for (const CContTreeNode* at = &node; at->GetParent() != nullptr; at = at->GetParent()) {
        // Works upwards, putting each position in front: child 3 of the root's child 1 gives "3",
        // then "1.3". A node's path therefore begins the paths of all nodes below it, which
        // ArePagesFrom relies on.
        const std::string position = std::to_string(at->GetParent()->IndexOf(at));
        path = path.empty() ? position : position + '.' + path;
    }
    return path.empty() ? "-" : path;
}
