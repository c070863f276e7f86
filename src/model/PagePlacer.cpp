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
        m_nWaitingFor.store(ALL);
        m_done.wait(lock, [this] {
            for (std::size_t n = m_nFirst; n < m_nReleased; ++n) {
                if (!Job(n).bDone.load())
                    return false;
            }
            return true;
        });
        m_nWaitingFor.store(NONE);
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
    // The list is the caller's alone: the threads reach their jobs through
    // the batches, and a deque keeps an element where it is while others
    // come and go.
    m_jobs.emplace_back(dirFd, std::move(name), std::move(bytes));
    return m_nFirst + m_jobs.size() - 1;
}

void CPagePlacer::RunBatch(const SBatch& batch)
{
    int nErrno = 0;
    const bool bNoted = !batch.note || batch.note(nErrno);
    std::size_t n = batch.nBegin;
    for (SJob* job : batch.jobs) {
        if (bNoted) {
            Run(*job);
        } else {
            job->result.nResult = ATOMIC_FAILED;
            job->result.nErrno = nErrno;
        }
        job->bDone.store(true);
        Finished(n++);
    }
}

void CPagePlacer::Finished(std::size_t n)
{
    const std::size_t waited = m_nWaitingFor.load();
    if (waited == n || waited == ALL) {
        // Under the lock, so that a caller about to wait cannot miss it.
        std::lock_guard wake(m_mutex);
        m_done.notify_all();
    }
}

void CPagePlacer::EndBatch(Note note)
{
    const std::size_t end = m_nFirst + m_jobs.size();
    const std::size_t begin = std::max(m_nEnded, m_nReleased);
    if (begin < end) {
        SBatch batch{begin, end, Job(begin).nDirFd, std::move(note), {}};
        for (std::size_t n = begin; n < end; ++n)
            batch.jobs.push_back(&Job(n));
        m_ended.push_back(std::move(batch));
    }
    m_nEnded = end;
}

void CPagePlacer::Release()
{
    EndBatch();
    std::vector<SBatch> batches;
    batches.swap(m_ended);
    m_nReleased = m_nEnded;
    if (!m_threads.empty()) {
        std::lock_guard lock(m_mutex);
        for (SBatch& batch : batches)
            m_batches.push_back(std::move(batch));
    }
    if (!m_threads.empty()) {
        // One wake for the lot: the threads take batch after batch.
        if (batches.size() > 1)
            m_work.notify_all();
        else if (batches.size() == 1)
            m_work.notify_one();
        return;
    }
    for (const SBatch& batch : batches)
        RunBatch(batch);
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
        const SBatch batch = std::move(*free);
        m_batches.erase(free);
        m_busyFolders.push_back(batch.nDirFd);
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        m_busyFolders.erase(std::find(m_busyFolders.begin(), m_busyFolders.end(), batch.nDirFd));
        // A batch of this folder may be waiting for it.
        if (!m_batches.empty())
            m_work.notify_one();
    }
}

bool CPagePlacer::IsDone(std::size_t n) const
{
    return Job(n).bDone.load();
}

const CPagePlacer::SResult& CPagePlacer::Wait(std::size_t n)
{
    SJob& job = Job(n);
    if (!job.bDone.load()) {
        std::unique_lock lock(m_mutex);
        m_nWaitingFor.store(n);
        m_done.wait(lock, [&job] { return job.bDone.load(); });
        m_nWaitingFor.store(NONE);
    }
    return job.result;
}

const std::string& CPagePlacer::GetBytes(std::size_t n) const
{
    return Job(n).strBytes;
}

void CPagePlacer::Take(std::size_t n)
{
    while (m_nFirst <= n && !m_jobs.empty()) {
        m_jobs.pop_front();
        ++m_nFirst;
    }
}
