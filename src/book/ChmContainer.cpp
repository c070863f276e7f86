#include "book/ChmContainer.h"

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr std::size_t ITSF_V2_SIZE = 0x58;
constexpr std::size_t ITSF_V3_SIZE = 0x60;
constexpr std::size_t ITSP_SIZE = 0x54;
constexpr std::size_t PMGL_HEADER = 0x14;
constexpr std::uint32_t MIN_CHUNK = 0x40;
constexpr std::uint32_t MAX_CHUNK = 0x2000;
constexpr std::uint32_t MAX_CHUNKS = 100000;

constexpr std::string_view CONTENT_NAME = "::DataSpace/Storage/MSCompressed/Content";
constexpr std::string_view CONTROL_NAME = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view RESET_TABLE_NAME =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";

std::uint32_t Get32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

std::uint64_t Get64(std::string_view bytes, std::size_t at)
{
    return Get32(bytes, at) | (static_cast<std::uint64_t>(Get32(bytes, at + 4)) << 32);
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// libmspack reads and writes through these: the book's bytes in memory, and
// the object being unpacked, into a string that refuses to grow past a limit.
struct SMemFile
{
    const std::string* pIn = nullptr;
    const std::string* pHeader = nullptr;
    std::string* pOut = nullptr;
    std::size_t nPos = 0;
    std::size_t nLimit = 0;
};

struct SMemSystem
{
    mspack_system base;
    const std::string* pBook = nullptr;
    // The book's first bytes as libmspack must see them (see SDecoder).
    const std::string* pHeader = nullptr;
    std::string* pOut = nullptr;
    std::size_t nOutLimit = 0;
};

mspack_file* MemOpen(mspack_system* self, const char* filename, int mode)
{
    auto* system = reinterpret_cast<SMemSystem*>(self);
    auto* file = new SMemFile;
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(filename, "book") == 0) {
        file->pIn = system->pBook;
        file->pHeader = system->pHeader;
    } else if (mode == MSPACK_SYS_OPEN_WRITE && system->pOut != nullptr) {
        file->pOut = system->pOut;
        file->nLimit = system->nOutLimit;
    } else {
        delete file;
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(file);
}

void MemClose(mspack_file* file)
{
    delete reinterpret_cast<SMemFile*>(file);
}

int MemRead(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<SMemFile*>(handle);
    if (file->pIn == nullptr || bytes < 0)
        return -1;
    const std::size_t nLeft =
        file->nPos < file->pIn->size() ? file->pIn->size() - file->nPos : std::size_t{0};
    const std::size_t n = std::min(nLeft, static_cast<std::size_t>(bytes));
    std::memcpy(buffer, file->pIn->data() + file->nPos, n);
    if (file->pHeader != nullptr && file->nPos < file->pHeader->size()) {
        const std::size_t nPatched = std::min(n, file->pHeader->size() - file->nPos);
        std::memcpy(buffer, file->pHeader->data() + file->nPos, nPatched);
    }
    file->nPos += n;
    return static_cast<int>(n);
}

int MemWrite(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<SMemFile*>(handle);
    if (file->pOut == nullptr || bytes < 0 ||
        file->pOut->size() + static_cast<std::size_t>(bytes) > file->nLimit)
        return -1;
    file->pOut->append(static_cast<const char*>(buffer), static_cast<std::size_t>(bytes));
    return bytes;
}

int MemSeek(mspack_file* handle, off_t offset, int mode)
{
    auto* file = reinterpret_cast<SMemFile*>(handle);
    if (file->pIn == nullptr)
        return -1;
    const auto nSize = static_cast<off_t>(file->pIn->size());
    off_t base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR)
        base = static_cast<off_t>(file->nPos);
    else if (mode == MSPACK_SYS_SEEK_END)
        base = nSize;
    else if (mode != MSPACK_SYS_SEEK_START)
        return -1;
    if (offset < -base || offset > nSize - base)
        return -1;
    file->nPos = static_cast<std::size_t>(base + offset);
    return 0;
}

off_t MemTell(mspack_file* handle)
{
    auto* file = reinterpret_cast<SMemFile*>(handle);
    return file->pIn != nullptr ? static_cast<off_t>(file->nPos)
                                : static_cast<off_t>(file->pOut->size());
}

void MemMessage(mspack_file*, const char*, ...) {}

void* MemAlloc(mspack_system*, size_t bytes)
{
    return std::malloc(bytes);
}

void MemFree(void* pointer)
{
    std::free(pointer);
}

void MemCopy(void* src, void* dest, size_t bytes)
{
    std::memmove(dest, src, bytes);
}

} // namespace

// libmspack's decompressor over the book in memory. Its header is opened
// without the directory; the control files of the compressed section are
// handed over from the container's own entries.
struct CChmContainer::SDecoder
{
    SMemSystem system{};
    mschm_decompressor* pDecompressor = nullptr;
    mschmd_header* pHeader = nullptr;
    mschmd_file content{};
    mschmd_file control{};
    mschmd_file resetTable{};
    // Stands for the span information that the reset table makes needless:
    // its wrong length makes libmspack give up instead of looking it up.
    mschmd_file spanInfo{};
    // The container header with the format's two identifiers: one compiler
    // writes the first one twice, and libmspack refuses such a header
    // although nothing it reads depends on it.
    std::string header;
    bool bFailed = false;

    ~SDecoder()
    {
        if (pDecompressor != nullptr) {
            if (pHeader != nullptr)
                pDecompressor->close(pDecompressor, pHeader);
            mspack_destroy_chm_decompressor(pDecompressor);
        }
    }
};

CChmContainer::CChmContainer() = default;
CChmContainer::~CChmContainer() = default;

void CChmContainer::SetHeaderIdentifiers(std::string& header)
{
    // {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC} and {7C01FD11-...}.
    static constexpr unsigned char GUID[16] = {0x10, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                               0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
    if (header.size() < 0x38)
        return;
    for (std::size_t i = 0; i < 16; ++i) {
        header[0x18 + i] = static_cast<char>(GUID[i]);
        header[0x28 + i] = static_cast<char>(GUID[i]);
    }
    header[0x28] = static_cast<char>(0x11);
}

int CChmContainer::CompareNames(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool CChmContainer::ReadEncInt(std::string_view bytes, std::size_t& at, std::size_t end,
                               std::uint64_t& value)
{
    value = 0;
    for (int i = 0; i < 10; ++i) {
        if (at >= end || at >= bytes.size())
            return false;
        const auto c = static_cast<unsigned char>(bytes[at++]);
        if (value > (UINT64_MAX >> 7))
            return false;
        value = (value << 7) | (c & 0x7F);
        if ((c & 0x80) == 0)
            return true;
    }
    return false;
}

bool CChmContainer::LoadFile(const std::string& nativePath, std::string& strError)
{
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) {
        strError = "cannot open the file";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff nSize = in.tellg();
    if (nSize < 0 || static_cast<std::uint64_t>(nSize) > MAX_BOOK_BYTES) {
        strError = "the file is too large";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(nSize), '\0');
    in.seekg(0, std::ios::beg);
    if (!in.read(bytes.data(), nSize)) {
        strError = "cannot read the file";
        return false;
    }
    return Load(std::move(bytes), strError);
}

bool CChmContainer::Load(std::string bytes, std::string& strError)
{
    m_bytes = std::move(bytes);
    m_entries.clear();
    m_sorted.clear();
    m_suspect.clear();
    m_nLostChunks = 0;
    m_bDisordered = false;
    m_pDecoder.reset();
    m_layout = SLayout{};
    if (m_bytes.size() > MAX_BOOK_BYTES) {
        strError = "the file is too large";
        return false;
    }
    if (!ReadHeaders(strError) || !ReadDirectory(strError))
        return false;
    m_sorted.resize(m_entries.size());
    for (std::size_t i = 0; i < m_sorted.size(); ++i)
        m_sorted[i] = i;
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](std::size_t a, std::size_t b) {
        return CompareNames(m_entries[a].strName, m_entries[b].strName) < 0;
    });
    FindSuspects();
    return true;
}

void CChmContainer::FindSuspects()
{
    m_suspect.assign(m_entries.size(), false);
    // A book has two sections; an entry naming another one is damaged there.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_suspect[i] = m_entries[i].nSection > 1;
    for (const std::uint64_t nSection : {0, 1}) {
        std::vector<std::size_t> placed;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].nSection == nSection && m_entries[i].nLength > 0)
                placed.push_back(i);
        }
        std::sort(placed.begin(), placed.end(), [this](std::size_t a, std::size_t b) {
            const SChmEntry& x = m_entries[a];
            const SChmEntry& y = m_entries[b];
            return x.nOffset != y.nOffset ? x.nOffset < y.nOffset : x.nLength < y.nLength;
        });
        std::uint64_t nEnd = 0;
        const SChmEntry* pLast = nullptr;
        std::size_t nLast = 0;
        for (const std::size_t i : placed) {
            const SChmEntry& entry = m_entries[i];
            if (pLast != nullptr && entry.nOffset == pLast->nOffset &&
                entry.nLength == pLast->nLength) {
                m_suspect[i] = m_suspect[nLast];
                continue;
            }
            if (entry.nOffset != nEnd) {
                m_suspect[i] = true;
                if (pLast != nullptr)
                    m_suspect[nLast] = true;
            }
            if (entry.nLength <= UINT64_MAX - entry.nOffset)
                nEnd = std::max(nEnd, entry.nOffset + entry.nLength);
            pLast = &entry;
            nLast = i;
        }
    }
}

bool CChmContainer::IsSuspect(const SChmEntry& entry) const
{
    if (m_entries.empty() || &entry < m_entries.data() ||
        &entry >= m_entries.data() + m_entries.size())
        return false;
    return m_suspect[static_cast<std::size_t>(&entry - m_entries.data())];
}

bool CChmContainer::ReadHeaders(std::string& strError)
{
    const std::string_view bytes(m_bytes);
    const std::uint64_t nSize = bytes.size();
    if (nSize < ITSF_V2_SIZE || bytes.substr(0, 4) != "ITSF") {
        strError = NOT_A_BOOK;
        return false;
    }
    SLayout& layout = m_layout;
    layout.nVersion = Get32(bytes, 4);
    if ((layout.nVersion != 2 && layout.nVersion != 3) ||
        (layout.nVersion == 3 && nSize < ITSF_V3_SIZE)) {
        strError = "unknown container version";
        return false;
    }
    layout.nHeaderSection0 = Get64(bytes, 0x38);
    layout.nDirectoryOffset = Get64(bytes, 0x48);
    layout.nDirectoryLength = Get64(bytes, 0x50);
    const std::size_t nItsfSize = layout.nVersion == 3 ? ITSF_V3_SIZE : ITSF_V2_SIZE;
    if (layout.nHeaderSection0 < nItsfSize || layout.nHeaderSection0 > nSize ||
        nSize - layout.nHeaderSection0 < 0x18 || layout.nDirectoryOffset > nSize ||
        nSize - layout.nDirectoryOffset < ITSP_SIZE ||
        bytes.substr(layout.nDirectoryOffset, 4) != "ITSP" ||
        Get32(bytes, layout.nDirectoryOffset + 8) != ITSP_SIZE) {
        strError = "the directory header is damaged";
        return false;
    }
    const std::size_t dir = layout.nDirectoryOffset;
    layout.nChunkSize = Get32(bytes, dir + 0x10);
    layout.nDensity = Get32(bytes, dir + 0x14);
    const std::uint32_t nChunks = Get32(bytes, dir + 0x2C);
    if (layout.nChunkSize < MIN_CHUNK || layout.nChunkSize > MAX_CHUNK || nChunks == 0 ||
        nChunks > MAX_CHUNKS ||
        std::uint64_t{nChunks} * layout.nChunkSize > nSize - layout.nDirectoryOffset - ITSP_SIZE) {
        strError = "the directory header is damaged";
        return false;
    }
    const std::uint64_t nDirectoryEnd =
        layout.nDirectoryOffset + ITSP_SIZE + std::uint64_t{nChunks} * layout.nChunkSize;
    layout.nContentOffset = layout.nVersion == 3 ? Get64(bytes, 0x58) : nDirectoryEnd;
    if (layout.nContentOffset < nDirectoryEnd || layout.nContentOffset > nSize ||
        layout.nHeaderSection0 + 0x18 > layout.nDirectoryOffset) {
        strError = "the container layout is damaged";
        return false;
    }
    return true;
}

bool CChmContainer::ReadDirectory(std::string& strError)
{
    const std::string_view bytes(m_bytes);
    const std::size_t nChunkSize = m_layout.nChunkSize;
    const std::uint32_t nChunks = Get32(bytes, m_layout.nDirectoryOffset + 0x2C);
    bool bListing = false;
    for (std::uint32_t i = 0; i < nChunks; ++i) {
        const std::size_t chunk = m_layout.nDirectoryOffset + ITSP_SIZE + i * nChunkSize;
        if (bytes.substr(chunk, 4) != "PMGL") {
            // An index chunk only repeats names of the listing.
            if (bytes.substr(chunk, 4) != "PMGI")
                ++m_nLostChunks;
            continue;
        }
        bListing = true;
        const std::uint32_t nFree = Get32(bytes, chunk + 4);
        if (nFree > nChunkSize - PMGL_HEADER) {
            strError = "a directory chunk is damaged";
            return false;
        }
        const std::size_t end = chunk + nChunkSize - nFree;
        std::size_t at = chunk + PMGL_HEADER;
        bool bFirstInChunk = true;
        while (at < end) {
            std::uint64_t nNameLength = 0;
            SChmEntry entry;
            if (!ReadEncInt(bytes, at, end, nNameLength) || nNameLength > end - at) {
                strError = "a directory entry is damaged";
                return false;
            }
            entry.strName.assign(bytes.substr(at, nNameLength));
            at += nNameLength;
            if (!ReadEncInt(bytes, at, end, entry.nSection) ||
                !ReadEncInt(bytes, at, end, entry.nOffset) ||
                !ReadEncInt(bytes, at, end, entry.nLength)) {
                strError = "a directory entry is damaged";
                return false;
            }
            if (entry.strName.empty())
                continue;
            // A listing is in name order within its chunk.
            if (!bFirstInChunk && CompareNames(m_entries.back().strName, entry.strName) > 0)
                m_bDisordered = true;
            bFirstInChunk = false;
            m_entries.push_back(std::move(entry));
        }
    }
    if (!bListing || m_entries.empty()) {
        strError = "the directory lists nothing";
        return false;
    }
    return true;
}

const SChmEntry* CChmContainer::Find(std::string_view name) const
{
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), name,
                               [this](std::size_t index, std::string_view wanted) {
                                   return CompareNames(m_entries[index].strName, wanted) < 0;
                               });
    if (it == m_sorted.end() || CompareNames(m_entries[*it].strName, name) != 0)
        return nullptr;
    return &m_entries[*it];
}

bool CChmContainer::Read(const SChmEntry& entry, std::string& bytes) const
{
    bytes.clear();
    if (entry.nLength > MAX_OBJECT_BYTES)
        return false;
    if (entry.nSection == 1)
        return ReadCompressed(entry, bytes);
    const std::uint64_t nAvailable = m_bytes.size() - m_layout.nContentOffset;
    if (entry.nSection != 0 || entry.nOffset > nAvailable ||
        entry.nLength > nAvailable - entry.nOffset)
        return false;
    bytes.assign(m_bytes, m_layout.nContentOffset + entry.nOffset, entry.nLength);
    return true;
}

bool CChmContainer::ReadCompressed(const SChmEntry& entry, std::string& bytes) const
{
    auto& decoder = const_cast<std::unique_ptr<SDecoder>&>(m_pDecoder);
    if (!decoder) {
        decoder = std::make_unique<SDecoder>();
        SDecoder& d = *decoder;
        d.system.base = mspack_system{MemOpen,    MemClose, MemRead, MemWrite, MemSeek, MemTell,
                                      MemMessage, MemAlloc, MemFree, MemCopy,  nullptr};
        d.system.pBook = &m_bytes;
        d.header = m_bytes.substr(0, 0x38);
        CChmContainer::SetHeaderIdentifiers(d.header);
        d.system.pHeader = &d.header;
        const SChmEntry* content = Find(CONTENT_NAME);
        const SChmEntry* control = Find(CONTROL_NAME);
        const SChmEntry* resetTable = Find(RESET_TABLE_NAME);
        const std::uint64_t nAvailable = m_bytes.size() - m_layout.nContentOffset;
        auto inSection0 = [nAvailable](const SChmEntry* e) {
            return e != nullptr && e->nSection == 0 && e->nOffset <= nAvailable &&
                   e->nLength <= nAvailable - e->nOffset;
        };
        d.bFailed = !inSection0(content) || !inSection0(control) || !inSection0(resetTable);
        if (!d.bFailed)
            d.pDecompressor = mspack_create_chm_decompressor(&d.system.base);
        if (d.pDecompressor != nullptr)
            d.pHeader = d.pDecompressor->fast_open(d.pDecompressor, "book");
        // libmspack finds section 0 from the header itself; it must agree with
        // the offsets checked here.
        if (d.pHeader == nullptr ||
            static_cast<std::uint64_t>(d.pHeader->sec0.offset) != m_layout.nContentOffset) {
            d.bFailed = true;
        } else {
            auto fill = [&d](mschmd_file& file, const SChmEntry* from, const char* name) {
                file.section = &d.pHeader->sec0.base;
                file.offset = static_cast<off_t>(from != nullptr ? from->nOffset : 0);
                file.length = static_cast<off_t>(from != nullptr ? from->nLength : 0);
                file.filename = const_cast<char*>(name);
            };
            fill(d.content, content, CONTENT_NAME.data());
            fill(d.control, control, CONTROL_NAME.data());
            fill(d.resetTable, resetTable, RESET_TABLE_NAME.data());
            fill(d.spanInfo, nullptr, "::DataSpace/Storage/MSCompressed/SpanInfo");
            d.pHeader->sec1.content = &d.content;
            d.pHeader->sec1.control = &d.control;
            d.pHeader->sec1.rtable = &d.resetTable;
            d.pHeader->sec1.spaninfo = &d.spanInfo;
        }
    }
    SDecoder& d = *decoder;
    if (d.bFailed)
        return false;
    if (entry.nLength == 0)
        return true;
    if (entry.nOffset > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    // A length read from the book is not a size to allocate: the string grows
    // only as far as the data really unpacks.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry.nLength, 1 << 20)));
    d.system.pOut = &bytes;
    d.system.nOutLimit = static_cast<std::size_t>(entry.nLength);
    mschmd_file file{};
    file.section = &d.pHeader->sec1.base;
    file.offset = static_cast<off_t>(entry.nOffset);
    file.length = static_cast<off_t>(entry.nLength);
    file.filename = const_cast<char*>(entry.strName.c_str());
    const int nError = d.pDecompressor->extract(d.pDecompressor, &file, "object");
    d.system.pOut = nullptr;
    if (nError != MSPACK_ERR_OK || bytes.size() != entry.nLength) {
        bytes.clear();
        return false;
    }
    return true;
}
