#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string_view>

#include "platform/UsableCores.h"

TEST(UsableCores, QuotasRoundUpAndNoneIsNoLimit)
{
    struct SCase
    {
        std::string_view cpuMax;
        std::optional<unsigned> cores;
    };
    for (const SCase& c :
         {SCase{"200000 100000\n", 2u}, SCase{"150000 100000", 2u}, SCase{"50000 100000", 1u},
          SCase{"max 100000\n", std::nullopt}, SCase{"", std::nullopt},
          SCase{"100000", std::nullopt}, SCase{"-1 100000", std::nullopt},
          SCase{"100000 0", std::nullopt}, SCase{"12x 100000", std::nullopt}})
        EXPECT_EQ(CoresOfCpuMax(c.cpuMax), c.cores) << c.cpuMax;
    EXPECT_EQ(CoresOfCfsQuota("400000\n", "100000\n"), 4u);
    EXPECT_EQ(CoresOfCfsQuota("-1\n", "100000\n"), std::nullopt);
}

// A process pinned to one core (taskset -c 0) gets one thread, whatever the
// machine has.
TEST(UsableCores, FollowsTheAffinityMask)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    const unsigned all = UsableCores();
    EXPECT_LE(all, static_cast<unsigned>(CPU_COUNT(&before)));
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(UsableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(UsableCores(), all);
}
