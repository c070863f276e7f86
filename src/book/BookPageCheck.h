#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class CChmContainer;
class CRunContext;

// The pages a compiled book must hold, each with the bytes of its file in
// DocFiles. The files are read and digested on a thread of their own while
// the compiler runs (it keeps one core busy), and the book's pages are
// unpacked on two threads, each with its own decoder over half of the
// compressed data, so that the check adds little to a compile.
class CBookPageCheck
{
public:
    struct SPage
    {
        std::string strLocal;        // as the contents or index name it (GB2312)
        const char* pMissingMessage; // said when the book lacks it
    };
    struct SFailure
    {
        std::string strLocal;
        const char* pMessage;
    };

    // `docFiles` is the model folder (ending with "\") the page paths are
    // relative to. The run's cancel request (if given) stops the reading and
    // the check.
    CBookPageCheck(std::string docFiles, std::vector<SPage> pages,
                   const CRunContext* pRun = nullptr);
    // Stops the reading.
    ~CBookPageCheck();
    CBookPageCheck(const CBookPageCheck&) = delete;
    CBookPageCheck& operator=(const CBookPageCheck&) = delete;

    // Starts reading the files in DocFiles.
    void StartReading();
    // Checks the book whose container is `book` (loaded from `bookBytes`):
    // the failures in the order the pages were given. A page that lost its
    // name to another (names equal ignoring case) is found, but with the
    // other page's bytes: it fails as a differing page. Stops early on a
    // cancel request. `nChecked` counts the pages looked at.
    std::vector<SFailure> Check(const CChmContainer& book, const std::string& bookBytes,
                                int& nChecked);

private:
    bool IsCancelled() const;

    struct SDigest
    {
        bool bRead = false;
        std::uint64_t nSize = 0;
        std::uint64_t nHash = 0;
    };

    void ReadFiles();

    std::string m_strDocFiles;
    std::vector<SPage> m_pages;
    std::vector<SDigest> m_digests;
    std::atomic<bool> m_bStop{false};
    const CRunContext* m_pRun;
    std::thread m_reader;
};
