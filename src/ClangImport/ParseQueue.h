#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The parse jobs of one import, run on a few threads. A job may add others
// while it runs (the headers a unit could not speak for are known as soon
// as it is parsed, well before it is read), and the memory of the units in
// flight is bounded: a job starts only while the units alive leave room for
// another, and when nothing else runs, so that the import always moves on.
// A thread (with its libclang index) is started only when a job waits and
// no thread is free to take it.
class CParseQueue
{
public:
    struct SJob
    {
        SJob() = default;
        explicit SJob(std::vector<std::size_t> files) : m_files(std::move(files)) {}

        std::vector<std::size_t> m_files; // the import's files, in their order
        std::vector<int> m_places;        // where each stands in a later round's unit
        int m_nRound = 1;                 // the round of a shared unit
    };
    using Job = SJob;
    // Runs one job on a thread's own libclang index.
    using Worker = std::function<void(void* index, const Job& job)>;

    // `nMemoryBudget` in bytes; `nJobAllowance` what a job that has not yet
    // said how much its unit holds is counted at.
    CParseQueue(unsigned nThreads, std::size_t nMemoryBudget, std::size_t nJobAllowance);

    // Jobs added before Run, or by a running job, run in the order added.
    void Add(Job job);
    // Runs every job, the ones added meanwhile too. `makeIndex` and
    // `disposeIndex` give each thread its index.
    void Run(const std::function<void*()>& makeIndex,
             const std::function<void(void*)>& disposeIndex, const Worker& worker);

    // What the unit of the calling thread's job holds now that it is parsed
    // (replacing the allowance), and its release when disposed.
    void Hold(std::size_t nBytes);
    void Release();

    // The most threads that ran jobs at once, the threads started (the
    // caller's too), and the most memory counted in flight.
    unsigned GetPeakRunning() const { return m_nPeakRunning; }
    unsigned GetThreadsStarted() const { return m_nStarted; }
    std::size_t GetPeakCounted() const { return m_nPeakCounted; }

private:
    // Takes jobs until none is left; `index` made on the first when null.
    void Loop(void* index);
    // With the lock held: starts a thread when a job waits for one.
    void StartIfNeeded();

    const unsigned m_nThreads;
    const std::size_t m_nBudget;
    const std::size_t m_nAllowance;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    const std::function<void*()>* m_pMakeIndex = nullptr;
    const std::function<void(void*)>* m_pDisposeIndex = nullptr;
    const Worker* m_pWorker = nullptr; // set while Run runs
    std::vector<std::thread> m_pool;
    unsigned m_nStarted = 0;
    unsigned m_nIdle = 0; // threads waiting for a job
    unsigned m_nRunning = 0;
    std::size_t m_nCounted = 0; // allowances of running jobs and units held
    unsigned m_nPeakRunning = 0;
    std::size_t m_nPeakCounted = 0;
};
