#include "ClangImport/ParseQueue.h"

#include <algorithm>
#include <system_error>
#include <thread>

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
    }
    m_changed.notify_all();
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

void CParseQueue::Loop(void* index, const Worker& worker)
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
        ++m_nRunning;
        m_nCounted += counted;
        m_nPeakRunning = std::max(m_nPeakRunning, m_nRunning);
        m_nPeakCounted = std::max(m_nPeakCounted, m_nCounted);
        lock.unlock();
        t_pCounted = &counted;
        worker(index, job);
        t_pCounted = nullptr;
        lock.lock();
        m_nCounted -= counted;
        --m_nRunning;
        m_changed.notify_all();
    }
    lock.unlock();
    m_changed.notify_all();
}

void CParseQueue::Run(const std::function<void*()>& makeIndex,
                      const std::function<void(void*)>& disposeIndex, const Worker& worker)
{
    auto thread = [&] {
        void* index = makeIndex();
        Loop(index, worker);
        disposeIndex(index);
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned t = 1; t < m_nThreads; ++t)
            pool.emplace_back(thread);
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones there are take all the jobs.
    }
    thread();
    for (std::thread& running : pool)
        running.join();
}
