#include "model/PagePlacer.h"

#include <algorithm>
#include <system_error>

CPagePlacer::CPagePlacer(unsigned nThreads)
{
    try {
        for (unsigned i = 0; i < nThreads; ++i)
            m_threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The threads that could be had do the work; none: Release does it.
    }
}

CPagePlacer::~CPagePlacer()
{
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] {
            for (std::size_t n = m_nFirst; n < m_nReleased; ++n) {
                if (!Job(n).bDone)
                    return false;
            }
            return true;
        });
        m_bStop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CPagePlacer::Run(SJob& job)
{
    job.result.nResult = CAtomicFile::CreateAt(job.nDirFd, job.strName, job.strBytes,
                                               job.result.nErrno, &job.result.stamp);
}

std::size_t CPagePlacer::Add(int dirFd, std::string name, std::string bytes)
{
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({dirFd, std::move(name), std::move(bytes), {}, false});
    return m_nFirst + m_jobs.size() - 1;
}

void CPagePlacer::Release()
{
    std::size_t begin = 0;
    std::size_t end = 0;
    {
        std::lock_guard lock(m_mutex);
        begin = m_nReleased;
        end = m_nFirst + m_jobs.size();
        if (begin == end)
            return;
        m_nReleased = end;
        if (!m_threads.empty())
            m_batches.push_back({begin, end, Job(begin).nDirFd});
    }
    if (!m_threads.empty()) {
        m_work.notify_one();
        return;
    }
    for (std::size_t n = begin; n < end; ++n) {
        SJob& job = Job(n);
        Run(job);
        job.bDone = true;
    }
}

void CPagePlacer::Work()
{
    std::unique_lock lock(m_mutex);
    auto free = m_batches.end();
    auto findFree = [this, &free] {
        free = std::find_if(m_batches.begin(), m_batches.end(), [this](const SBatch& batch) {
            return std::find(m_busyFolders.begin(), m_busyFolders.end(), batch.nDirFd) ==
                   m_busyFolders.end();
        });
        return free != m_batches.end();
    };
    for (;;) {
        m_work.wait(lock, [&] { return findFree() || (m_bStop && m_batches.empty()); });
        if (free == m_batches.end())
            return;
        const SBatch batch = *free;
        m_batches.erase(free);
        m_busyFolders.push_back(batch.nDirFd);
        const std::size_t begin = batch.nBegin;
        const std::size_t end = batch.nEnd;
        std::vector<SJob*> jobs;
        jobs.reserve(end - begin);
        for (std::size_t n = begin; n < end; ++n)
            jobs.push_back(&Job(n));
        for (SJob* job : jobs) {
            lock.unlock();
            Run(*job);
            lock.lock();
            job->bDone = true;
            m_done.notify_all();
        }
        m_busyFolders.erase(std::find(m_busyFolders.begin(), m_busyFolders.end(), batch.nDirFd));
        // A batch of this folder may be waiting for it.
        if (!m_batches.empty())
            m_work.notify_one();
    }
}

bool CPagePlacer::IsDone(std::size_t n) const
{
    std::lock_guard lock(m_mutex);
    return Job(n).bDone;
}

const CPagePlacer::SResult& CPagePlacer::Wait(std::size_t n)
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this, n] { return Job(n).bDone; });
    return Job(n).result;
}

const std::string& CPagePlacer::GetBytes(std::size_t n) const
{
    std::lock_guard lock(m_mutex);
    return Job(n).strBytes;
}

void CPagePlacer::Take(std::size_t n)
{
    std::lock_guard lock(m_mutex);
    while (m_nFirst <= n && !m_jobs.empty()) {
        m_jobs.pop_front();
        ++m_nFirst;
    }
}
