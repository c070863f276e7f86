#include "book/BookPageCheck.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string_view>

#include "book/BookTexts.h"
#include "book/ChmContainer.h"
#include "book/HelpBook.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/RunContext.h"

namespace {

// Bound for reading a page: far above any real one.
constexpr std::size_t kMaxPageBytes = std::size_t{256} << 20;

std::uint64_t Digest(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

std::string WithoutAnchor(const std::string& local)
{
    return local.substr(0, local.find('#'));
}

} // namespace

CBookPageCheck::CBookPageCheck(std::string docFiles, std::vector<SPage> pages,
                               const CRunContext* pRun)
    : m_strDocFiles(std::move(docFiles)), m_pages(std::move(pages)), m_digests(m_pages.size()),
      m_pRun(pRun)
{
}

bool CBookPageCheck::IsCancelled() const
{
    return m_pRun != nullptr && m_pRun->IsCancelRequested();
}

CBookPageCheck::~CBookPageCheck()
{
    m_bStop = true;
    if (m_reader.joinable())
        m_reader.join();
}

void CBookPageCheck::StartReading()
{
    if (!m_reader.joinable())
        m_reader = std::thread([this] { ReadFiles(); });
}

void CBookPageCheck::ReadFiles()
{
    std::string bytes;
    for (std::size_t i = 0; i < m_pages.size() && !m_bStop && !IsCancelled(); ++i) {
        bytes.clear();
        SDigest& digest = m_digests[i];
        digest.bRead = ReadBinaryFile(m_strDocFiles + WithoutAnchor(m_pages[i].strLocal), bytes,
                                      kMaxPageBytes);
        if (digest.bRead) {
            digest.nSize = bytes.size();
            digest.nHash = Digest(bytes);
        }
    }
}

std::vector<CBookPageCheck::SFailure>
CBookPageCheck::Check(const CChmContainer& book, const std::string& bookBytes, int& nChecked)
{
    StartReading();
    m_reader.join();

    struct SLook
    {
        std::size_t nPage;
        const SChmEntry* pEntry;
        const char* pMessage = nullptr;
    };
    std::vector<SLook> looks;
    looks.reserve(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        std::string utf8;
        const std::string path = CHelpBook::NormalizePath(WithoutAnchor(m_pages[i].strLocal));
        const SChmEntry* entry = Gb2312ToUtf8(path, utf8) ? book.Find("/" + utf8) : nullptr;
        looks.push_back({i, entry});
    }
    // In the order of the compressed data, which each decoder then unpacks
    // once.
    std::stable_sort(looks.begin(), looks.end(), [](const SLook& a, const SLook& b) {
        if ((a.pEntry == nullptr) != (b.pEntry == nullptr))
            return a.pEntry == nullptr;
        return a.pEntry != nullptr && a.pEntry->nOffset < b.pEntry->nOffset;
    });

    std::atomic<int> nLooked{0};
    auto lookAt = [&](const CChmContainer& container, std::size_t from, std::size_t to) {
        std::string inBook;
        for (std::size_t i = from; i < to && !IsCancelled(); ++i) {
            SLook& look = looks[i];
            const SDigest& onDisk = m_digests[look.nPage];
            ++nLooked;
            inBook.clear();
            if (look.pEntry == nullptr || !container.Read(*look.pEntry, inBook))
                look.pMessage = m_pages[look.nPage].pMissingMessage;
            else if (onDisk.bRead &&
                     (onDisk.nSize != inBook.size() || onDisk.nHash != Digest(inBook)))
                look.pMessage = MSG_PAGE_DIFFERS;
        }
    };
    // The second half on a decoder of its own, when it has pages enough to be
    // worth one.
    const std::size_t half = looks.size() / 2;
    CChmContainer second;
    std::string error;
    std::thread helper;
    if (half >= 64 && second.Load(bookBytes, error))
        helper = std::thread([&] { lookAt(second, half, looks.size()); });
    lookAt(book, 0, helper.joinable() ? half : looks.size());
    if (helper.joinable())
        helper.join();
    nChecked = nLooked;

    std::vector<SFailure> failures;
    std::sort(looks.begin(), looks.end(),
              [](const SLook& a, const SLook& b) { return a.nPage < b.nPage; });
    for (const SLook& look : looks) {
        if (look.pMessage != nullptr)
            failures.push_back({m_pages[look.nPage].strLocal, look.pMessage});
    }
    return failures;
}
