#include "helpfiles/ChmHelpBook.h"

#include <chm_lib.h>

#include <cstdint>
#include <filesystem>

#include "helpfiles/HelpFilesTexts.h"

namespace {

// chm_enumerate's callback: every normal file of the book.
int CollectObject(chmFile*, chmUnitInfo* info, void* context)
{
    auto* names = static_cast<std::vector<std::string>*>(context);
    std::string name = info->path;
    if (!name.empty() && name.back() != '/')
        names->push_back(name.front() == '/' ? name.substr(1) : name);
    return CHM_ENUMERATOR_CONTINUE;
}

std::uint16_t ReadWord(const std::string& bytes, std::size_t at)
{
    // Low byte first, so 04 10 reads as 0x1004. The casts keep a byte of 0x80 or more from being
    // sign-extended over the high byte. The caller makes sure that at + 1 exists.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

} // namespace

CChmHelpBook::~CChmHelpBook()
{
    if (m_pFile != nullptr)
        chm_close(m_pFile);
}

bool CChmHelpBook::OpenFile(const std::string& nativePath, std::string& strError)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(nativePath, ec)) {
        strError = TXT_HELPBOOK_MISSING;
        return false;
    }
    m_pFile = chm_open(nativePath.c_str());
    if (m_pFile == nullptr) {
        strError = TXT_HELPBOOK_NOT_CHM;
        return false;
    }
    std::vector<std::string> names;
    chm_enumerate(m_pFile, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectObject, &names);
    for (const std::string& name : names)
        AddObject(name);

    std::string contentsName, indexName;
    ReadSystem(contentsName, indexName);
    if (contentsName.empty() || !HasPage(contentsName))
        contentsName = FindBySuffix(".hhc");
    if (indexName.empty() || !HasPage(indexName))
        indexName = FindBySuffix(".hhk");
    ReadSitemaps(contentsName, indexName);
    return true;
}

bool CChmHelpBook::ReadObject(const std::string& storedName, std::string& bytes) const
{
    chmUnitInfo info;
    const std::string path = "/" + storedName;
    if (chm_resolve_object(m_pFile, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return false;
    bytes.resize(static_cast<std::size_t>(info.length));
    if (info.length == 0)
        return true;
    const LONGINT64 nRead =
        chm_retrieve_object(m_pFile, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(info.length));
    if (nRead != static_cast<LONGINT64>(info.length)) {
        bytes.clear();
        return false;
    }
    return true;
}

void CChmHelpBook::ReadSystem(std::string& contentsName, std::string& indexName)
{
    // #SYSTEM: a 4-byte version, then records of a 16-bit code, a 16-bit
    // length and that many bytes (a zero-terminated string for the codes
    // read here).
    std::string bytes;
    if (!ReadObject("#SYSTEM", bytes))
        return;
    std::size_t at = 4;
    while (at + 4 <= bytes.size()) {
        const std::uint16_t nCode = ReadWord(bytes, at);
        const std::uint16_t nLength = ReadWord(bytes, at + 2);
        at += 4;
        // A record that claims more bytes than are left ends the reading, and the values found
        // before it stay. The bytes 03 00 05 00, then `Help` and its zero, give the title `Help`,
        // and `at` moves on by 4 + 5.
        if (at + nLength > bytes.size())
            break;
        std::string value = bytes.substr(at, nLength);
        value = value.substr(0, value.find('\0'));
        switch (nCode) {
        case 0:
            contentsName = value;
            break;
        case 1:
            indexName = value;
            break;
        case 2:
            m_strDefaultTopic = NormalizePath(value);
            break;
        case 3:
            m_strTitle = value;
            break;
        default:
            break;
        }
        at += nLength;
    }
}
