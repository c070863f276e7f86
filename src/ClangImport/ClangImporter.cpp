#include "ClangImport/ClangImporter.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangLibrary.h"
#include "VortanParser/VortanParser.h"
#include "platform/ByteHash.h"
#include "platform/PlatformPath.h"
#include "platform/RegularFile.h"

namespace {

struct SWork
{
    std::string strModelPath;
    std::string strNativePath;
    std::string strText;
    std::vector<std::string> args;
    std::uint64_t key = 0;
    bool bParse = false;
};

std::string JoinOptions(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args) {
        text += arg;
        text += '\0';
    }
    return text;
}

} // namespace

CClangImporter::CClangImporter(const SClangOptions& options, std::string cacheFolder)
    : m_options(options), m_cache(std::move(cacheFolder))
{
}

void CClangImporter::Prepare()
{
    m_problems.clear();
    m_flags.Prepare(m_options, m_problems);
}

void CClangImporter::NoteMerged(std::uint64_t nChapter, const std::vector<std::string>& mergeLog)
{
    if (m_bMarkable)
        m_cache.StoreChapterMark(m_nFilesKey, nChapter, m_markPaths, mergeLog);
}

const std::string& CClangImporter::GetLibraryError()
{
    return CClangLibrary::GetLoadError();
}

std::vector<SFileRecords> CClangImporter::ParseFiles(const std::vector<std::string>& modelPaths,
                                                     std::uint64_t nChapter)
{
    m_bLacksLibrary = false;
    m_bUnchanged = false;
    m_bMarkable = true;
    m_nFilesKey = FNV_OFFSET_BASIS;
    m_markPaths = modelPaths;
    m_mergeLog.clear();
    std::vector<SFileRecords> results(modelPaths.size());
    std::vector<SWork> work(modelPaths.size());
    std::vector<std::size_t> toParse;
    for (std::size_t i = 0; i < modelPaths.size(); ++i) {
        SWork& item = work[i];
        SFileRecords& records = results[i];
        item.strModelPath = modelPaths[i];
        records.m_strPath = modelPaths[i];
        records.m_nReadResult = ReadRegularTextFile(
            item.strModelPath, item.strText, CVortanParser::MAX_SOURCE_BYTES, records.m_nReadErrno);
        if (records.m_nReadResult != REGULAR_READ_OK) {
            m_bMarkable = false;
            continue;
        }
        if (!ToNativePath(item.strModelPath, item.strNativePath))
            item.strNativePath = item.strModelPath;
        item.args = m_flags.ArgsFor(item.strNativePath);
        item.key = CRecordCache::MakeKey(item.strText, JoinOptions(item.args));
        m_nFilesKey = HashBytes(
            std::string_view(item.strModelPath.c_str(), item.strModelPath.size() + 1), m_nFilesKey);
        m_nFilesKey =
            HashBytes(std::string_view(reinterpret_cast<const char*>(&item.key), 8), m_nFilesKey);
    }
    // Files unchanged since the last import, into a chapter that stands as it
    // left it: the merge has nothing to do, and the records are not read.
    if (nChapter != 0 && m_bMarkable &&
        m_cache.LoadChapterMark(m_nFilesKey, nChapter, modelPaths, m_mergeLog)) {
        m_bUnchanged = true;
        m_nParsed = 0;
        return results;
    }
    for (std::size_t i = 0; i < modelPaths.size(); ++i) {
        if (results[i].m_nReadResult == REGULAR_READ_OK &&
            !m_cache.Load(work[i].strModelPath, work[i].key, results[i]))
            toParse.push_back(i);
    }
    m_nParsed = static_cast<int>(toParse.size());
    if (toParse.empty())
        return results;
    // Loaded only now: opening the library costs a rebuild whose files all
    // come from the cache more than the rest of its import.
    const CClangLibrary* lib = CClangLibrary::Get();
    if (lib == nullptr) {
        m_bLacksLibrary = true;
        m_bMarkable = false;
        m_nParsed = 0;
        return results;
    }

    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    if (m_nThreadLimit != 0)
        threads = std::min(threads, m_nThreadLimit);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(toParse.size()));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        CXIndex index = lib->clang_createIndex(0, 0);
        for (;;) {
            const std::size_t n = next.fetch_add(1);
            if (n >= toParse.size())
                break;
            SWork& item = work[toParse[n]];
            results[toParse[n]] = CClangFileParser::Parse(
                *lib, index, item.strNativePath, item.strModelPath, item.strText, item.args);
            m_cache.Store(item.strModelPath, item.key, results[toParse[n]]);
        }
        lib->clang_disposeIndex(index);
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(worker);
    } catch (const std::system_error&) {
        // Fewer threads than cores: the ones there are take all the files.
    }
    worker();
    for (std::thread& thread : pool)
        thread.join();
    return results;
}
