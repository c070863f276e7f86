#include "model/PageRecord.h"

#include <functional>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeEntity.h"
#include "model/ContTreeNodeFunction.h"
#include "model/RecordFields.h"
#include "platform/ByteHash.h"
#include "platform/FileAt.h"
#include "platform/PlatformPath.h"

namespace {

constexpr std::string_view HEADER = "Quillmate page record 1";
// Far above the record of any real project (21,000 pages take a few MB).
constexpr std::size_t MAX_RECORD_SIZE = 256u * 1024 * 1024;

bool IsEscaped(char ch)
{
    // The cast matters where char is signed: GB2312 bytes from 0x80 up would be negative and pass
    // for control characters. '%' is escaped too, so that a literal one is not read back as the
    // start of an escape.
    return static_cast<unsigned char>(ch) < 0x20 || ch == '%';
}

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsEscaped(ch)) {
            out += '%';
            // High digit first: a line feed (0x0A) becomes "%0A" and '%' itself (0x25) becomes
            // "%25".
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += ch;
        }
    }
}

template <typename Number> void AppendNumber(std::string& out, Number value)
{
    // A 64-bit number takes at most 20 characters, sign included, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    // AppendEscaped writes capitals only, but small letters are read as well.
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

bool Unescape(std::string_view text, std::string& out)
{
    if (text.find('%') == std::string_view::npos) {
        out.assign(text);
        return true;
    }
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "a%41" passes (1 + 2 < 4), while "%4" fails (0 + 2
        // >= 2).
        if (i + 2 >= text.size())
            return false;
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step moves past the last of the three characters.
        i += 2;
    }
    return true;
}

// The P line of an entry and its D and S lines.
void AppendEntry(std::string& text, const std::string& path, const CPageRecord::SEntry& entry)
{
    text += "P ";
    AppendNumber(text, entry.stamp.nSize);
    text += ' ';
    AppendNumber(text, entry.stamp.nMtimeNs);
    text += ' ';
    text += Hex16(entry.nBytesHash);
    text += ' ';
    text += Hex16(entry.nTextHash);
    text += ' ';
    AppendEscaped(text, path);
    text += "\r\n";
    for (const std::string& declaration : entry.vecDeclarations) {
        text += "D ";
        AppendEscaped(text, declaration);
        text += "\r\n";
    }
    for (const std::string& source : entry.vecSources) {
        text += "S ";
        AppendEscaped(text, source);
        text += "\r\n";
    }
}

// What the regular file at the path (relative to the open folder, model
// form) holds against a piece of the placing file: 1 the bytes of its hash
// (its stat then in `st`), -1 fewer bytes than the piece's size, 0 neither
// (or no such file).
int HoldsHash(int dirFd, const std::string& path, const CPageRecord::SEntry& entry, struct stat& st)
{
    std::string native;
    if (!ToNativePath(path, native) || native.empty() || native.front() == '/')
        return 0;
    std::string bytes;
    if (ReadFileAt(dirFd, native, bytes, MAX_RECORD_SIZE, &st) != READ_AT_OK)
        return 0;
    if (HashBytes(bytes) == entry.nBytesHash)
        return 1;
    return bytes.size() < entry.stamp.nSize ? -1 : 0;
}

} // namespace

std::uint64_t CPageRecord::Hash(std::string_view bytes)
{
    return HashBytes(bytes);
}

void CPageRecord::HashPage(std::string_view text, std::uint64_t& nBytesHash,
                           std::uint64_t& nTextHash)
{
    // The two chains do not depend on each other, so the processor runs
    // them side by side: two hashes for the time of one.
    std::uint64_t bytes = FNV_OFFSET_BASIS;
    std::uint64_t plain = FNV_OFFSET_BASIS;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        // Only the bytes chain gets the extra CR: "a\n" is hashed as a, CR, LF there and as a, LF
        // in the plain chain.
        if (byte == '\n') {
            bytes ^= '\r';
            bytes *= FNV_PRIME;
        }
        bytes ^= byte;
        bytes *= FNV_PRIME;
        plain ^= byte;
        plain *= FNV_PRIME;
    }
    nBytesHash = bytes;
    nTextHash = plain;
}

std::vector<std::string> CPageRecord::CollectDeclarationLines(const CContTreeNode& node)
{
    std::vector<std::string> lines;
    if (node.GetKind() == NODE_KIND_FUNCTION) {
        const auto& function = static_cast<const CContTreeNodeFunction&>(node);
        for (const CFunctionDecl& decl : function.GetDeclarations())
            lines.push_back(function.FormatDeclaration(decl));
    } else if (node.GetKind() == NODE_KIND_ENTITY) {
        lines.push_back(static_cast<const CContTreeNodeEntity&>(node).FormatDeclaration());
    } else if (node.GetKind() == NODE_KIND_CLASS) {
        lines.push_back("Header File " +
                        static_cast<const CContTreeNodeClass&>(node).GetSourceFile());
        for (const auto& child : node.GetChildren()) {
            if (child->GetCheck())
                lines.push_back(child->GetName());
        }
    }
    return lines;
}

int CPageRecord::ParseFd(int fd)
{
    std::string bytes;
    struct stat st;
    const bool bRead = ReadOpenFile(fd, bytes, MAX_RECORD_SIZE, &st) == READ_AT_OK;
    ::close(fd);
    if (!bRead)
        return RECORD_DAMAGED;
    const int nResult = Parse(bytes);
    if (nResult == RECORD_LOADED)
        m_nWrittenNs = SFileStamp::FromStat(st).nMtimeNs;
    return nResult;
}

int CPageRecord::Load(int dirFd)
{
    m_entries.clear();
    m_bChanged = false;
    // O_NOFOLLOW makes the open fail on a link, which then counts as damaged. O_NONBLOCK keeps a
    // FIFO of this name from blocking the open until a writer comes; ReadRecordFd then rejects it
    // as not regular.
    int fd = ::openat(dirFd, FILE_NAME, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? RECORD_MISSING : RECORD_DAMAGED;
    return ParseFd(fd);
}

int CPageRecord::LoadFile(std::string_view winPath)
{
    m_entries.clear();
    m_bChanged = false;
    std::string native;
    if (!ToNativePath(winPath, native))
        return RECORD_MISSING;
    int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int nResult =
        fd >= 0 ? ParseFd(fd)
                : (errno == ENOENT || errno == ENOTDIR ? RECORD_MISSING : RECORD_DAMAGED);
    const std::size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // What a killed run placed is described as a saved record would.
        ApplyPlacing(dirFd);
        m_bChanged = false;
        ::close(dirFd);
    }
    return nResult;
}

int CPageRecord::Parse(std::string_view bytes)
{
    m_entries.clear();
    m_bChanged = false;
    m_nWrittenNs = 0;
    std::map<std::string, SEntry> entries;
    // The page that D and S lines belong to. Map elements do not move when others are inserted, so
    // the pointer stays good until the map is handed over.
    SEntry* current = nullptr;
    std::size_t nPages = 0;
    std::size_t pos = 0;
    bool bFirst = true;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        // Every line, the last included, must end in CR LF, so a file cut off inside a line is
        // caught here.
        if (end == std::string_view::npos)
            return RECORD_DAMAGED;
        std::string_view line = bytes.substr(pos, end - pos);
        // The hash on the E line covers the bytes before that line, so its start is kept.
        const std::size_t lineStart = pos;
        pos = end + 2;

        if (bFirst) {
            if (line != HEADER)
                return RECORD_DAMAGED;
            bFirst = false;
            continue;
        }
        const std::string_view tag = NextField(line);
        if (tag == "P") {
            SEntry entry;
            std::string path;
            // The fields are taken from left to right, and what then remains of the line is the
            // path, spaces included.
            if (!ParseNumber(NextField(line), entry.stamp.nSize) ||
                !ParseNumber(NextField(line), entry.stamp.nMtimeNs) ||
                !ParseNumber(NextField(line), entry.nBytesHash, 16) ||
                !ParseNumber(NextField(line), entry.nTextHash, 16) || !Unescape(line, path) ||
                path.empty())
                return RECORD_DAMAGED;
            // The record is written in path order: each entry normally goes
            // at the end, which the hint makes a constant-time insert.
            auto it = entries.end();
            // A path out of order or repeated goes through a normal lookup, and a repeated one
            // replaces the earlier entry with its D and S lines. nPages still counts both P lines,
            // as the E line's number is one of lines, not of distinct paths.
            if (!entries.empty() && !(std::prev(it)->first < path)) {
                it = entries.insert_or_assign(std::move(path), std::move(entry)).first;
            } else {
                it = entries.emplace_hint(it, std::move(path), std::move(entry));
            }
            current = &it->second;
            ++nPages;
        } else if (tag == "D") {
            std::string declaration;
            if (current == nullptr || !Unescape(line, declaration))
                return RECORD_DAMAGED;
            current->vecDeclarations.push_back(std::move(declaration));
        } else if (tag == "S") {
            std::string source;
            if (current == nullptr || !Unescape(line, source))
                return RECORD_DAMAGED;
            current->vecSources.push_back(std::move(source));
        } else if (tag == "E") {
            std::size_t count = 0;
            std::uint64_t hash = 0;
            // Nothing may follow the E line, neither further fields nor further lines.
            if (!ParseNumber(NextField(line), count) || !ParseNumber(NextField(line), hash, 16) ||
                !line.empty() || count != nPages || hash != Hash(bytes.substr(0, lineStart)) ||
                pos != bytes.size())
                return RECORD_DAMAGED;
            m_entries = std::move(entries);
            return RECORD_LOADED;
        } else {
            return RECORD_DAMAGED;
        }
    }
    // The bytes ended without an E line; empty input and a bare header also end here.
    return RECORD_DAMAGED;
}

std::string CPageRecord::Format() const
{
    std::string text;
    FormatTo([&text](std::string_view piece) {
        text.append(piece);
        return true;
    });
    return text;
}

void CPageRecord::FormatTo(const std::function<bool(std::string_view)>& sink) const
{
    // The record of a big project is megabytes: it leaves in pieces.
    constexpr std::size_t PIECE_SIZE = 64 * 1024;
    std::string text;
    text.reserve(PIECE_SIZE + 4096);
    std::uint64_t hash = FNV_OFFSET_BASIS;
    bool bOk = true;
    auto flush = [&] {
        hash = HashBytes(text, hash);
        if (bOk)
            bOk = sink(text);
        text.clear();
    };
    text += HEADER;
    text += "\r\n";
    for (const auto& [path, entry] : m_entries) {
        AppendEntry(text, path, entry);
        if (text.size() >= PIECE_SIZE)
            flush();
    }
    flush();
    // The last line holds the hash of all before it.
    text += "E " + std::to_string(m_entries.size()) + ' ' + Hex16(hash) + "\r\n";
    if (bOk)
        sink(text);
}

const CPageRecord::SEntry* CPageRecord::Find(const std::string& path) const
{
    // The pointer leads into the map: it survives Set for other pages but not another load.
    // CPageStatusScan keeps such pointers between scans.
    auto it = m_entries.find(path);
    return it == m_entries.end() ? nullptr : &it->second;
}

void CPageRecord::Set(const std::string& path, SEntry entry)
{
    // Replaces the whole entry, old declarations and sources included, and counts as a change even
    // when the new one is equal.
    m_entries.insert_or_assign(path, std::move(entry));
    m_bChanged = true;
}

std::string CPageRecord::FormatPlacing(const std::string& path, const SEntry& entry)
{
    std::string text;
    AppendEntry(text, path, entry);
    // The hash closes the piece: one cut short by a crash is no entry.
    text += "J " + Hex16(Hash(text)) + "\r\n";
    return text;
}

std::vector<std::pair<std::string, CPageRecord::SEntry>>
CPageRecord::ParsePlacing(std::string_view bytes)
{
    std::vector<std::pair<std::string, SEntry>> pieces;
    std::size_t start = 0;
    std::size_t pos = 0;
    std::string path;
    SEntry entry;
    bool bInPiece = false;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string_view::npos)
            break;
        std::string_view line = bytes.substr(pos, end - pos);
        const std::size_t lineStart = pos;
        pos = end + 2;
        const std::string_view tag = NextField(line);
        if (tag == "P") {
            entry = SEntry();
            start = lineStart;
            bInPiece = ParseNumber(NextField(line), entry.stamp.nSize) &&
                       ParseNumber(NextField(line), entry.stamp.nMtimeNs) &&
                       ParseNumber(NextField(line), entry.nBytesHash, 16) &&
                       ParseNumber(NextField(line), entry.nTextHash, 16) && Unescape(line, path) &&
                       !path.empty();
        } else if (bInPiece && (tag == "D" || tag == "S")) {
            std::string text;
            bInPiece = Unescape(line, text);
            (tag == "D" ? entry.vecDeclarations : entry.vecSources).push_back(std::move(text));
        } else if (bInPiece && tag == "J") {
            std::uint64_t hash = 0;
            bInPiece = false;
            if (ParseNumber(NextField(line), hash, 16) && line.empty() &&
                hash == Hash(bytes.substr(start, lineStart - start)))
                pieces.emplace_back(path, std::move(entry));
        } else {
            bInPiece = false;
        }
    }
    return pieces;
}

bool CPageRecord::ApplyPlacing(int dirFd, std::set<std::string>* pCut)
{
    std::string bytes;
    if (ReadFileAt(dirFd, PLACING_FILE_NAME, bytes, MAX_RECORD_SIZE) != READ_AT_OK)
        return false;
    bool bApplied = false;
    for (auto& [path, entry] : ParsePlacing(bytes)) {
        struct stat st;
        // Placed when the file holds what was to be placed; otherwise the
        // crash came before the rename and the record still tells, or in
        // the middle of a page made at its name.
        const int nHeld = HoldsHash(dirFd, path, entry, st);
        if (nHeld > 0) {
            entry.stamp = SFileStamp::FromStat(st);
            Set(path, std::move(entry));
            bApplied = true;
        } else if (nHeld < 0 && pCut != nullptr) {
            pCut->insert(path);
        }
    }
    return bApplied;
}
