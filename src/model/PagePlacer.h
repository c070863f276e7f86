#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"

// New pages made at their names (CAtomicFile::CreateAt) on threads of their
// own, so that the file system's work of creating twenty thousand files is
// spread over the cores while the caller goes on making the next pages.
//
// Jobs are numbered in the order they are added and handed to the threads a
// batch at a time (Release): the caller notes what a batch is about to make
// before it releases it. A batch, all in the folder of its first job, goes
// to one thread whole, and never while another thread works in that folder:
// a folder takes one new name at a time, and threads queued on it would
// only spin. Results are taken by number; without threads, Release does the
// batch's work itself.
class CPagePlacer
{
public:
    struct SResult
    {
        int nResult = ATOMIC_OK;
        int nErrno = 0;
        SFileStamp stamp;
    };

    // nThreads 0: every job is done on the caller's thread, in Release.
    explicit CPagePlacer(unsigned nThreads);
    // Waits for the released jobs; jobs never released are dropped.
    ~CPagePlacer();
    CPagePlacer(const CPagePlacer&) = delete;
    CPagePlacer& operator=(const CPagePlacer&) = delete;

    // A job for the open folder dirFd, which stays open until the job is
    // taken; it waits for the next Release. Returns its number.
    std::size_t Add(int dirFd, std::string name, std::string bytes);
    // What the thread of a batch does before its jobs: false (with the error
    // number) fails every job of the batch with it, none of them done.
    using Note = std::function<bool(int& nErrno)>;
    // Ends the batch of the jobs added since the last one ended (all of them
    // in one folder); it waits for Release.
    void EndBatch(Note note = {});
    // Hands every batch ended so far (and the one being added) to the threads.
    void Release();
    // Whether job n (released) is done.
    bool IsDone(std::size_t n) const;
    // Waits for job n (released) and hands over its result; its bytes stay
    // until Take.
    const SResult& Wait(std::size_t n);
    // The bytes of job n, until it is taken.
    const std::string& GetBytes(std::size_t n) const;
    // Forgets jobs up to n (done), oldest first.
    void Take(std::size_t n);

private:
    struct SJob
    {
        SJob(int dirFd, std::string name, std::string bytes)
            : nDirFd(dirFd), strName(std::move(name)), strBytes(std::move(bytes))
        {
        }
        int nDirFd;
        std::string strName;
        std::string strBytes;
        SResult result;
        // Set by the thread once the result is there; read without the lock.
        std::atomic<bool> bDone{false};
    };

    SJob& Job(std::size_t n) { return m_jobs[n - m_nFirst]; }
    const SJob& Job(std::size_t n) const { return m_jobs[n - m_nFirst]; }
    static void Run(SJob& job);
    void Work();

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_done;
    // Job numbers: m_nFirst is the oldest kept; [m_nReleased, end) wait for
    // Release; the batches are [begin, end) ranges not yet taken by a thread.
    // The jobs, their numbers and the batches ended are the caller's; the
    // mutex guards the batches released and the folders in work.
    std::deque<SJob> m_jobs;
    std::size_t m_nFirst = 0;
    std::size_t m_nReleased = 0;
    struct SBatch
    {
        std::size_t nBegin;
        std::size_t nEnd;
        int nDirFd;
        Note note;
        std::vector<SJob*> jobs;
    };
    std::deque<SBatch> m_batches;
    // The batch's note, then its jobs.
    void RunBatch(const SBatch& batch);
    // Job n is done: wakes a caller waiting for it.
    void Finished(std::size_t n);
    // Ended, not yet released, and the end of the last batch ended.
    std::vector<SBatch> m_ended;
    std::size_t m_nEnded = 0;
    // The folders a thread is making pages in: a batch of one of them waits.
    std::vector<int> m_busyFolders;
    bool m_bStop = false;
    // The job a caller waits for (ALL: every released one; NONE: none): only
    // that one's end wakes anyone.
    static constexpr std::size_t NONE = ~std::size_t{0};
    static constexpr std::size_t ALL = NONE - 1;
    std::atomic<std::size_t> m_nWaitingFor{NONE};
    std::vector<std::thread> m_threads;
};
