#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "ClangImport/ParseQueue.h"

namespace {

constexpr std::size_t MB = std::size_t{1} << 20;

struct SRun
{
    std::mutex mutex;
    std::vector<std::size_t> done;
    std::atomic<int> running{0};
    std::atomic<int> peak{0};

    void Enter()
    {
        const int now = ++running;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
    }
    void Leave(std::size_t id)
    {
        --running;
        const std::lock_guard<std::mutex> lock(mutex);
        done.push_back(id);
    }
};

void RunAll(CParseQueue& queue, const CParseQueue::Worker& worker)
{
    static int indexes = 0;
    queue.Run([] { return static_cast<void*>(&indexes); }, [](void*) {}, worker);
}

void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

// Jobs a running job adds (the headers its unit could not speak for) all
// run, and the queue ends only when none is left and none runs.
TEST(ParseQueueTest, JobsAddedWhileRunningAllRun)
{
    CParseQueue queue(4, 1024 * MB, 1 * MB);
    SRun run;
    queue.Add(CParseQueue::SJob({0}));
    RunAll(queue, [&](void*, const CParseQueue::Job& job) {
        run.Enter();
        if (job.m_files.front() == 0) {
            Pause();
            for (std::size_t i = 1; i <= 6; ++i)
                queue.Add(CParseQueue::SJob({i}));
            Pause();
        }
        run.Leave(job.m_files.front());
    });
    std::sort(run.done.begin(), run.done.end());
    EXPECT_EQ(run.done, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GE(run.peak.load(), 2) << "the added jobs ran beside the one that added them";
    EXPECT_LE(queue.GetThreadsStarted(), 4U);
}

// A thread, and its libclang index, is started only for a job that waits:
// an import of one header runs on the caller's thread alone.
TEST(ParseQueueTest, OneJobStartsNoThread)
{
    CParseQueue queue(8, 1024 * MB, 1 * MB);
    std::vector<std::thread::id> ran;
    int indexes = 0;
    queue.Add(CParseQueue::SJob({0}));
    queue.Run(
        [&indexes] {
            ++indexes;
            return static_cast<void*>(&indexes);
        },
        [](void*) {},
        [&](void*, const CParseQueue::Job&) { ran.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(ran, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(queue.GetThreadsStarted(), 1U);
    EXPECT_EQ(indexes, 1);
}

// The memory counted in flight bounds the jobs: a unit held large leaves
// room for fewer, its release for more; a job larger than the budget still
// runs once nothing else does.
TEST(ParseQueueTest, MemoryInFlightBoundsTheJobs)
{
    struct SCase
    {
        const char* name;
        std::size_t nBudget;
        std::size_t nHold; // what each job's unit says it holds
        int nMostAtOnce;
    };
    const SCase cases[] = {
        {"room for two allowances", 20 * MB, 8 * MB, 2},
        {"units smaller than the allowance make room", 20 * MB, 1 * MB, 8},
        {"a unit larger than the budget runs alone", 15 * MB, 64 * MB, 1},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CParseQueue queue(8, test.nBudget, 10 * MB);
        SRun run;
        for (std::size_t i = 0; i < 24; ++i)
            queue.Add(CParseQueue::SJob({i}));
        RunAll(queue, [&](void*, const CParseQueue::Job& job) {
            run.Enter();
            queue.Hold(test.nHold);
            Pause();
            run.Leave(job.m_files.front());
            queue.Release();
        });
        EXPECT_EQ(run.done.size(), 24U);
        EXPECT_LE(run.peak.load(), test.nMostAtOnce);
        if (test.nMostAtOnce > 2) {
            EXPECT_GT(run.peak.load(), 2);
        }
        EXPECT_LE(queue.GetPeakCounted(), std::max(test.nBudget, test.nHold));
    }
}
