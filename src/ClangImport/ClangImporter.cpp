#include "ClangImport/ClangImporter.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "ClangImport/ClangFileParser.h"
#include "ClangImport/ClangGroupParser.h"
#include "ClangImport/ClangImportStats.h"
#include "ClangImport/ClangLibrary.h"
#include "ClangImport/ClangRetryPlan.h"
#include "ClangImport/ParseQueue.h"
#include "ClangImport/SourceReadAhead.h"
#include "VortanParser/VortanParser.h"
#include "platform/ByteHash.h"
#include "platform/FreedMemory.h"
#include "platform/PlatformPath.h"
#include "platform/RegularFile.h"
#include "platform/UsableCores.h"

namespace {

struct SWork
{
    std::string strModelPath;
    std::string strNativePath;
    std::string strText;
    std::vector<std::string> args;
    std::uint64_t key = 0;
    bool bRead = false;
    bool bParse = false; // not in the cache
    // Parsed alone ahead of the last round, which may still read it.
    bool bAloneAhead = false;
    bool bKeptByRound = false; // a round's view of it was kept
};

// The most headers one unit takes: a unit's parse grows a little faster
// than its headers (a whole system include folder, 9,000 headers, took about
// 2.5 times what half of it took), and its memory with them.
constexpr std::size_t MAX_UNIT_FILES = 1024;
constexpr unsigned MAX_THREADS = 8;
// The first round and the rounds that read again what clashed in it. Each
// round parts a header from what it clashed with so far; the variants of
// one header (each defining the same class) meet their next rival in the
// next round. Of all of /usr/include, three rounds left 1,025 headers to be
// parsed alone, four 830, five 734, each round costing wx's few that clash
// a quarter of a second more (what still clashes before the last round is
// parsed alone beside it, which takes the last quarter off).
constexpr int MAX_ROUNDS = 4;

// What the units in flight may hold together, and what a parse is counted
// at until its unit says: the wx headers' one unit holds about 125 MB, a
// header of them parsed alone up to 50 MB. More in flight only adds memory
// (the units share nothing), not speed, once the cores are busy.
constexpr std::size_t UNIT_MEMORY_BUDGET = std::size_t{256} << 20;
constexpr std::size_t UNIT_ALLOWANCE = std::size_t{64} << 20;
// A unit past this size gives its memory back when disposed (the cost of
// doing so for every small one shows in the system time).
constexpr std::size_t LARGE_UNIT = std::size_t{32} << 20;

// In a later round, errors that clash with nothing there are the header's
// own: another round would read it in much the same company again.
bool IsOwnAtLaterRound(const CClangGroupParser::SOutcome& outcome)
{
    return outcome.m_nOutcome == CClangGroupParser::OUTCOME_RETRY && outcome.m_bKeepable &&
           outcome.m_clashes.empty();
}

// A header that still clashes with another at the last round: the company
// spoils its view (a class defined again is dropped with its members), and
// it is parsed alone (the variants of one header for different systems).
bool IsStuckAtLastRound(const CClangGroupParser::SOutcome& outcome)
{
    return outcome.m_nOutcome == CClangGroupParser::OUTCOME_RETRY && !outcome.m_clashes.empty();
}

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

int CClangImporter::ReadAndKey(const std::string& modelPath, std::string& text,
                               std::string& nativePath, std::vector<std::string>& args,
                               std::uint64_t& key, int& nErrno) const
{
    // Read while the project was opened, when the last build read it too.
    CSourceReadAhead* ahead = m_pReadAhead;
    std::uint64_t digest = 0;
    if (ahead == nullptr || !ahead->Take(modelPath, text, digest)) {
        const int result =
            ReadRegularTextFile(modelPath, text, CVortanParser::MAX_SOURCE_BYTES, nErrno);
        if (result != REGULAR_READ_OK)
            return result;
        digest = CRecordCache::TextDigest(text);
    }
    if (!ToNativePath(modelPath, nativePath))
        nativePath = modelPath;
    args = m_flags.ArgsFor(nativePath);
    // Plain comments change the records as an option would.
    key = CRecordCache::KeyOf(digest, text.size(),
                              JoinOptions(args) + (m_options.m_bPlainComments ? "\n+plain" : ""));
    return REGULAR_READ_OK;
}

std::uint64_t CClangImporter::AddToFilesKey(std::uint64_t filesKey, const std::string& modelPath,
                                            std::uint64_t key)
{
    filesKey = HashBytes(std::string_view(modelPath.c_str(), modelPath.size() + 1), filesKey);
    return HashBytes(std::string_view(reinterpret_cast<const char*>(&key), 8), filesKey);
}

bool CClangImporter::KeyFiles(const std::vector<std::string>& modelPaths, std::uint64_t& filesKey)
{
    filesKey = FNV_OFFSET_BASIS;
    for (const std::string& path : modelPaths) {
        std::string text, native;
        std::vector<std::string> args;
        std::uint64_t key = 0;
        int nErrno = 0;
        if (ReadAndKey(path, text, native, args, key, nErrno) != REGULAR_READ_OK)
            return false;
        filesKey = AddToFilesKey(filesKey, path, key);
    }
    return true;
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
        records.m_nReadResult = ReadAndKey(item.strModelPath, item.strText, item.strNativePath,
                                           item.args, item.key, records.m_nReadErrno);
        if (records.m_nReadResult != REGULAR_READ_OK) {
            m_bMarkable = false;
            continue;
        }
        item.bRead = true;
        m_nFilesKey = AddToFilesKey(m_nFilesKey, item.strModelPath, item.key);
    }
    if (CSourceReadAhead* ahead = m_pReadAhead)
        ahead->NoteChapter(modelPaths, m_bMarkable ? m_nFilesKey : 0);
    // Files unchanged since the last import, into a chapter that stands as it
    // left it: the merge has nothing to do, and the records are not read.
    if (nChapter != 0 && m_bMarkable &&
        m_cache.LoadChapterMark(m_nFilesKey, nChapter, modelPaths, m_mergeLog)) {
        m_bUnchanged = true;
        m_nParsed = 0;
        return results;
    }
    for (std::size_t i = 0; i < modelPaths.size(); ++i) {
        SWork& item = work[i];
        if (!item.bRead)
            continue;
        item.bParse = !m_cache.Load(item.strModelPath, item.key, results[i]);
        if (item.bParse)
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

    // Past eight threads the import gains nothing, while each costs the
    // memory of a unit in flight.
    unsigned threads = std::min(UsableCores(), MAX_THREADS);
    if (m_nThreadLimit != 0)
        threads = std::min(threads, m_nThreadLimit);

    // Headers that share their options are parsed together: every header
    // of the chapter with those options stands in the unit (up to
    // MAX_UNIT_FILES), in the chapter's order, so that a header reads the
    // same whichever of them changed. Sources, and the headers a unit could
    // not speak for, are parsed one by one.
    std::map<std::string, std::vector<std::size_t>> groups;
    std::vector<std::vector<std::size_t>> jobs;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const SWork& item = work[i];
        if (!item.bRead)
            continue;
        if (CClangGroupParser::CanGroup(item.strNativePath))
            groups[JoinOptions(CClangFileParser::UnitArgs(item.strNativePath, item.args))]
                .push_back(i);
        else if (item.bParse)
            jobs.push_back({i});
    }
    for (auto& [options, members] : groups) {
        // A very large chapter is cut into units of equal share, so that a
        // unit's time and memory stay in proportion; cut in the order of
        // their paths, so that a library's headers, which need each other,
        // share one. Each unit lists its headers in the chapter's order.
        const std::size_t units = (members.size() + MAX_UNIT_FILES - 1) / MAX_UNIT_FILES;
        if (units > 1)
            std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
                return work[a].strNativePath < work[b].strNativePath;
            });
        for (std::size_t u = 0; u < units; ++u) {
            const auto from =
                members.begin() + static_cast<std::ptrdiff_t>(members.size() * u / units);
            const auto to =
                members.begin() + static_cast<std::ptrdiff_t>(members.size() * (u + 1) / units);
            if (std::none_of(from, to, [&](std::size_t i) { return work[i].bParse; }))
                continue;
            std::vector<std::size_t> unit(from, to);
            std::sort(unit.begin(), unit.end());
            if (unit.size() == 1)
                jobs.push_back(std::move(unit));
            else
                jobs.insert(jobs.begin(), std::move(unit));
        }
    }

    CClangImportStats stats;
    stats.m_nFiles = m_nParsed;
    CParseQueue queue(threads, UNIT_MEMORY_BUDGET, UNIT_ALLOWANCE);
    for (std::vector<std::size_t>& job : jobs)
        queue.Add(CParseQueue::SJob(std::move(job)));
    // A header parsed alone ahead of the last round and kept by that round
    // has two views; the round's wins, whichever comes first.
    std::mutex aheadMutex;
    auto parseAlone = [&](void* index, std::size_t i) {
        SWork& item = work[i];
        SFileRecords records = CClangFileParser::Parse(
            *lib, index, item.strNativePath, item.strModelPath, item.strText, item.args,
            m_options.m_bPlainComments, [&queue](std::size_t nHeld) { queue.Hold(nHeld); });
        queue.Release();
        std::unique_lock<std::mutex> lock(aheadMutex, std::defer_lock);
        if (item.bAloneAhead)
            lock.lock();
        if (item.bKeptByRound)
            return;
        results[i] = std::move(records);
        m_cache.Store(item.strModelPath, item.key, results[i]);
        ++stats.m_nAlone;
        if (!CClangGroupParser::CanGroup(item.strNativePath))
            ++stats.m_nSources;
    };
    auto parseGroup = [&](void* index, const CParseQueue::SJob& job) {
        const int round = job.m_nRound;
        const bool bLastRound = round >= MAX_ROUNDS;
        ++(round == 1 ? stats.m_nUnits : stats.m_nLaterUnits);
        std::vector<CClangGroupParser::SFile> files;
        files.reserve(job.m_files.size());
        for (std::size_t k = 0; k < job.m_files.size(); ++k) {
            SWork& item = work[job.m_files[k]];
            files.push_back(
                {item.strNativePath, item.strModelPath, &item.strText, item.bParse,
                 job.m_places.empty() ? CClangGroupParser::PLACE_NORMAL : job.m_places[k]});
        }
        std::vector<SFileRecords> records;
        std::vector<CClangGroupParser::SOutcome> outcomes;
        // What clashed in the unit is read again apart from what it clashed
        // with, and what no round can read parsed alone, on the other threads
        // while this one reads the unit.
        std::size_t nUnitHeld = 0;
        auto parsed = [&](std::size_t nHeld,
                          const std::vector<CClangGroupParser::SOutcome>& unitOutcomes) {
            nUnitHeld = nHeld;
            queue.Hold(nHeld);
            std::vector<CClangGroupParser::SOutcome> planned = unitOutcomes;
            for (std::size_t k = 0; k < planned.size(); ++k) {
                if (round > 1 && IsOwnAtLaterRound(planned[k]))
                    planned[k].m_nOutcome = CClangGroupParser::OUTCOME_OWN_ERRORS;
                else if (bLastRound && IsStuckAtLastRound(planned[k]))
                    planned[k].m_nOutcome = CClangGroupParser::OUTCOME_ALONE;
            }
            std::vector<CClangRetryPlan::SUnit> units;
            std::vector<std::size_t> single;
            CClangRetryPlan::Plan(planned, bLastRound, MAX_UNIT_FILES, units, single);
            for (const CClangRetryPlan::SUnit& unit : units) {
                CParseQueue::SJob next;
                next.m_nRound = round + 1;
                next.m_places = unit.m_places;
                for (const std::size_t k : unit.m_files)
                    next.m_files.push_back(job.m_files[k]);
                if (std::any_of(next.m_files.begin(), next.m_files.end(),
                                [&](std::size_t i) { return work[i].bParse; }))
                    queue.Add(std::move(next));
            }
            std::vector<bool> bSingle(planned.size(), false);
            for (const std::size_t k : single) {
                bSingle[k] = true;
                if (work[job.m_files[k]].bParse && !work[job.m_files[k]].bAloneAhead)
                    queue.Add(CParseQueue::SJob({job.m_files[k]}));
            }
            // What still clashes before the last round is parsed alone
            // beside that round, which reads it apart from one more rival
            // and seldom without errors: the alone view is then ready when
            // the round leaves the header to it.
            if (round == MAX_ROUNDS - 1) {
                for (std::size_t k = 0; k < planned.size(); ++k) {
                    SWork& item = work[job.m_files[k]];
                    if (item.bParse && !bSingle[k] && IsStuckAtLastRound(planned[k])) {
                        item.bAloneAhead = true;
                        queue.Add(CParseQueue::SJob({job.m_files[k]}));
                    }
                }
            }
        };
        CClangGroupParser::Parse(*lib, index, files, work[job.m_files.front()].args, records,
                                 outcomes, m_options.m_bPlainComments, parsed);
        queue.Release();
        // A shared unit is the largest thing the import holds; what it
        // freed goes back before the units after it grow.
        if (nUnitHeld >= LARGE_UNIT)
            GiveBackFreedMemory();
        for (std::size_t k = 0; k < job.m_files.size(); ++k) {
            const std::size_t i = job.m_files[k];
            const int outcome = outcomes[k].m_nOutcome;
            // At the last round, errors no unit read it without are its own.
            const bool bKeep =
                outcome == CClangGroupParser::OUTCOME_READ ||
                outcome == CClangGroupParser::OUTCOME_OWN_ERRORS ||
                (bLastRound && outcomes[k].m_bKeepable && !IsStuckAtLastRound(outcomes[k])) ||
                (round > 1 && IsOwnAtLaterRound(outcomes[k]));
            if (!work[i].bParse || !bKeep)
                continue;
            if (outcome != CClangGroupParser::OUTCOME_READ)
                ++stats.m_nOwnErrors;
            std::unique_lock<std::mutex> lock(aheadMutex, std::defer_lock);
            if (work[i].bAloneAhead)
                lock.lock();
            work[i].bKeptByRound = true;
            results[i] = std::move(records[k]);
            m_cache.Store(work[i].strModelPath, work[i].key, results[i]);
        }
    };
    queue.Run([lib] { return lib->clang_createIndex(0, 0); },
              [lib](void* index) { lib->clang_disposeIndex(index); },
              [&](void* index, const CParseQueue::SJob& job) {
                  if (job.m_files.size() == 1)
                      parseAlone(index, job.m_files.front());
                  else
                      parseGroup(index, job);
              });
    // The merge that follows builds the tree from the records.
    GiveBackFreedMemory();
    stats.Print();
    return results;
}
