/*
 * Reads a compiled help book through chmlib. Open closes any former book, opens the new one and
 * takes the contents file, index file, default topic and title from its #SYSTEM object; they stay
 * in the members until Close. The object methods work on the m_pFile handle and report failure, or
 * an empty list, when no book is open. ReadContents joins the two halves: it needs the contents
 * file's name from #SYSTEM and then reads that object.
 */
#include "helpfiles/ChmBook.h"

#include <chm_lib.h>

#include <cstdint>

#include "platform/PlatformPath.h"

namespace {

// Codes of the #SYSTEM records.
enum
{
    SYSTEM_CONTENTS_FILE = 0,
    SYSTEM_INDEX_FILE = 1,
    SYSTEM_DEFAULT_TOPIC = 2,
    SYSTEM_TITLE = 3,
};

std::uint16_t ReadU16(const std::string& bytes, std::size_t pos)
{
    // The caller must make sure that pos + 1 lies within the bytes. The casts to unsigned char
    // keep bytes from 0x80 up from turning negative.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[pos]) |
                                      static_cast<unsigned char>(bytes[pos + 1]) << 8);
}

// A record's text: up to its first zero byte.
std::string RecordText(const std::string& bytes, std::size_t pos, std::size_t length)
{
    std::string text = bytes.substr(pos, length);
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

int CollectObject(chmFile* /*file*/, chmUnitInfo* info, void* context)
{
    // chmlib hands back the context pointer given to chm_enumerate, here the vector in
    // ListObjects.
    static_cast<std::vector<std::string>*>(context)->emplace_back(info->path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

CChmBook::~CChmBook()
{
    Close();
}

bool CChmBook::Open(std::string_view winPath)
{
    // Frees the former handle and clears its texts, so a failed open leaves the object closed and
    // empty.
    Close();
    std::string native;
    if (!ToNativePath(winPath, native))
        return false;
    m_pFile = chm_open(native.c_str());
    if (m_pFile == nullptr)
        return false;
    // Its outcome is not tested: a book without a #SYSTEM object still opens, with empty texts.
    ReadSystemObject();
    return true;
}

void CChmBook::Close()
{
    if (m_pFile != nullptr)
        chm_close(m_pFile);
    m_pFile = nullptr;
    m_strContentsFile.clear();
    m_strIndexFile.clear();
    m_strDefaultTopic.clear();
    m_strTitle.clear();
}

std::string CChmBook::GetObjectPath(std::string_view local)
{
    // The anchor is cut before the slashes are turned: "Guide\a.htm#x" gives "/Guide/a.htm".
    const std::size_t anchor = local.find('#');
    if (anchor != std::string_view::npos)
        local = local.substr(0, anchor);
    std::string path = "/";
    for (char c : local)
        path += c == '\\' ? '/' : c;
    return path;
}

bool CChmBook::HasObject(std::string_view objectPath) const
{
    if (m_pFile == nullptr)
        return false;
    chmUnitInfo info;
    // chmlib needs a zero-terminated string, which a string_view does not promise.
    const std::string path(objectPath);
    return chm_resolve_object(m_pFile, path.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

bool CChmBook::ReadObject(std::string_view objectPath, std::string& bytes) const
{
    if (m_pFile == nullptr)
        return false;
    chmUnitInfo info;
    const std::string path(objectPath);
    if (chm_resolve_object(m_pFile, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return false;
    // Filled apart from the caller's string, so that bytes stays unchanged on failure.
    std::string data(static_cast<std::size_t>(info.length), '\0');
    if (info.length > 0) {
        const LONGINT64 n =
            chm_retrieve_object(m_pFile, &info, reinterpret_cast<unsigned char*>(data.data()), 0,
                                static_cast<LONGINT64>(info.length));
        // A short read counts as a failure; a partial object is never handed out.
        if (n != static_cast<LONGINT64>(info.length))
            return false;
    }
    bytes = std::move(data);
    return true;
}

std::vector<std::string> CChmBook::ListObjects() const
{
    std::vector<std::string> paths;
    if (m_pFile != nullptr)
        chm_enumerate(m_pFile, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectObject, &paths);
    return paths;
}

bool CChmBook::ReadContents(std::vector<CSitemapLine>& entries) const
{
    std::string text;
    if (m_strContentsFile.empty() || !ReadObject(GetObjectPath(m_strContentsFile), text))
        return false;
    entries = ReadSitemapEntries(text);
    return true;
}

// #SYSTEM: a 32-bit version, then records of a 16-bit code, a 16-bit length
// and that many bytes, all little-endian.
void CChmBook::ReadSystemObject()
{
    std::string bytes;
    if (!ReadObject("/#SYSTEM", bytes))
        return;
    // Skips the version. A first record with length 10 then has its code at 4, its length at 6 and
    // its text at 8 to 17, and the next record starts at 18.
    std::size_t pos = 4;
    while (pos + 4 <= bytes.size()) {
        const std::uint16_t code = ReadU16(bytes, pos);
        const std::size_t length = ReadU16(bytes, pos + 2);
        pos += 4;
        // A record that runs past the end stops the loop; the texts found before it are kept.
        if (pos + length > bytes.size())
            break;
        switch (code) {
        case SYSTEM_CONTENTS_FILE:
            m_strContentsFile = RecordText(bytes, pos, length);
            break;
        case SYSTEM_INDEX_FILE:
            m_strIndexFile = RecordText(bytes, pos, length);
            break;
        case SYSTEM_DEFAULT_TOPIC:
            m_strDefaultTopic = RecordText(bytes, pos, length);
            break;
        case SYSTEM_TITLE:
            m_strTitle = RecordText(bytes, pos, length);
            break;
        default:
            break;
        }
        // Also steps over records with codes not handled above. If a code comes twice, the later
        // text wins.
        pos += length;
    }
}
