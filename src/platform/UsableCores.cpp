#include "platform/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::optional<long long> ParseNumber(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<unsigned> CoresOf(long long quota, long long period)
{
    if (quota <= 0 || period <= 0)
        return std::nullopt;
    return static_cast<unsigned>(std::max<long long>(1, (quota + period - 1) / period));
}

std::string ReadSmallFile(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text, '\0');
    return text.size() > 4096 ? std::string() : text;
}

// The cgroup of the CPU controller: "0::PATH" on v2, "N:...cpu...:PATH" on v1.
std::optional<unsigned> CgroupCores()
{
    std::istringstream lines(ReadSmallFile("/proc/self/cgroup"));
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (path.find("..") != std::string::npos)
            continue;
        if (controllers.empty()) {
            if (auto cores = CoresOfCpuMax(ReadSmallFile("/sys/fs/cgroup" + path + "/cpu.max")))
                return cores;
            continue;
        }
        std::istringstream names(controllers);
        std::string name;
        while (std::getline(names, name, ',')) {
            if (name != "cpu")
                continue;
            for (const char* mount : {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"}) {
                const std::string folder = mount + path;
                if (auto cores = CoresOfCfsQuota(ReadSmallFile(folder + "/cpu.cfs_quota_us"),
                                                 ReadSmallFile(folder + "/cpu.cfs_period_us")))
                    return cores;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<unsigned> CoresOfCpuMax(std::string_view cpuMax)
{
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::optional<long long> quota = ParseNumber(cpuMax.substr(0, space));
    const std::optional<long long> period = ParseNumber(cpuMax.substr(space + 1));
    if (!quota || !period)
        return std::nullopt;
    return CoresOf(*quota, *period);
}

std::optional<unsigned> CoresOfCfsQuota(std::string_view quota, std::string_view period)
{
    const std::optional<long long> q = ParseNumber(quota);
    const std::optional<long long> p = ParseNumber(period);
    if (!q || !p)
        return std::nullopt;
    return CoresOf(*q, *p);
}

unsigned UsableCores()
{
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        cores = std::max(1, CPU_COUNT(&set));
    if (const std::optional<unsigned> quota = CgroupCores())
        cores = std::min(cores, *quota);
    return cores;
}
