#pragma once

#include <optional>
#include <string_view>

// The number of cores this process may run on: the CPUs of its affinity mask
// (taskset, a container's cpuset) and no more than its cgroup's CPU quota
// allows. std::thread::hardware_concurrency() counts the machine's cores
// instead, so a process pinned to two of them would run as many threads as
// the machine has, each costing memory and gaining nothing.
unsigned UsableCores();

// The cores a cgroup's quota allows, rounded up: cgroup v2's cpu.max
// ("QUOTA PERIOD", or "max PERIOD" for none), or cgroup v1's
// cpu.cfs_quota_us and cpu.cfs_period_us (a quota of -1 for none).
std::optional<unsigned> CoresOfCpuMax(std::string_view cpuMax);
std::optional<unsigned> CoresOfCfsQuota(std::string_view quota, std::string_view period);
