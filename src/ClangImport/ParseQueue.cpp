#include "ClangImport/ParseQueue.h"

#include <algorithm>
#include <system_error>

namespace {

// What the job on this thread is counted at now.
thread_local std::size_t* t_pCounted = nullptr;

} // namespace

CParseQueue::CParseQueue(unsigned nThreads, std::size_t nMemoryBudget, std::size_t nJobAllowance)
    : m_nThreads(std::max(1U, nThreads)), m_nBudget(nMemoryBudget), m_nAllowance(nJobAllowance)
{
}

void CParseQueue::Add(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        StartIfNeeded();
    }
    m_changed.notify_all();
}

void CParseQueue::StartIfNeeded()
{
    if (m_pWorker == nullptr || m_nStarted >= m_nThreads || m_jobs.size() <= m_nIdle)
        return;
    try {
        m_pool.emplace_back([this] { Loop(nullptr); });
        ++m_nStarted;
        // Counted as free until it takes a job, so that the jobs added
        // meanwhile do not start a thread each.
        ++m_nIdle;
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones there are take all the jobs.
    }
}

void CParseQueue::Hold(std::size_t nBytes)
{
    if (t_pCounted == nullptr)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_nCounted = m_nCounted - *t_pCounted + nBytes;
    *t_pCounted = nBytes;
    m_nPeakCounted = std::max(m_nPeakCounted, m_nCounted);
}

void CParseQueue::Release()
{
    if (t_pCounted == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_nCounted -= *t_pCounted;
        *t_pCounted = 0;
    }
    m_changed.notify_all();
}

void CParseQueue::Run(const std::function<void*()>& makeIndex,
                      const std::function<void(void*)>& disposeIndex, const Worker& worker)
{
    // The caller's index is made before any thread starts: the parse of a
    // one-header chapter needs it anyway, and libclang's per-thread state is
    // then the caller's first.
    void* index = makeIndex();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pMakeIndex = &makeIndex;
        m_pDisposeIndex = &disposeIndex;
        m_pWorker = &worker;
        // The caller's thread is the first.
        ++m_nStarted;
        ++m_nIdle;
        while (m_nStarted < m_nThreads && m_jobs.size() > m_nIdle) {
            const unsigned started = m_nStarted;
            StartIfNeeded();
            if (m_nStarted == started)
                break;
        }
    }
    Loop(index);
    std::vector<std::thread> pool;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        pool.swap(m_pool);
        m_pWorker = nullptr;
    }
    for (std::thread& thread : pool)
        thread.join();
}

void CParseQueue::Loop(void* index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A job may start when there is room for it, or when nothing runs;
        // the queue is done when no job waits and none runs that could add
        // one.
        m_changed.wait(lock, [this] {
            if (m_jobs.empty())
                return m_nRunning == 0;
            return m_nRunning == 0 || m_nCounted + m_nAllowance <= m_nBudget;
        });
        if (m_jobs.empty())
            break;
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        std::size_t counted = m_nAllowance;
        --m_nIdle;
        ++m_nRunning;
        m_nCounted += counted;
        m_nPeakRunning = std::max(m_nPeakRunning, m_nRunning);
        m_nPeakCounted = std::max(m_nPeakCounted, m_nCounted);
        StartIfNeeded();
        lock.unlock();
        if (index == nullptr)
            index = (*m_pMakeIndex)();
        t_pCounted = &counted;
        (*m_pWorker)(index, job);
        t_pCounted = nullptr;
        lock.lock();
        m_nCounted -= counted;
        --m_nRunning;
        ++m_nIdle;
        m_changed.notify_all();
    }
    lock.unlock();
    m_changed.notify_all();
    if (index != nullptr)
        (*m_pDisposeIndex)(index);
}
