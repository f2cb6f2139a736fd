#include "bench/startup/report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace bench {
namespace {

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

/// A "Name:   value kB" line of /proc/self/status, as its number.
long long statusField(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            return std::atoll(line.c_str() + name.size() + 1);
        }
    }
    return -1;
}

}  // namespace

long long sinceStart() {
    if (const char* spawned = std::getenv(spawnTimeVariable)) {
        return nanoseconds(CLOCK_MONOTONIC) - std::atoll(spawned);
    }
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command name
    // in field 2 may hold spaces, so count from the closing parenthesis.
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        fields >> field;
    }
    const long long ticks = std::atoll(field.c_str());
    return nanoseconds(CLOCK_BOOTTIME) - ticks * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

void printReport(long long elapsed, long long timers) {
    // User and system time of every thread so far: what the start-up cost in processor time,
    // which waiting for the X server or for a busy machine's processors does not add to.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuUs =
        (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1'000'000LL +
        usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf(
        "first_paint_us=%lld cpu_us=%lld vm_rss_kib=%lld vm_hwm_kib=%lld threads=%lld "
        "timers=%lld\n",
        elapsed / 1000, cpuUs, statusField("VmRSS"), statusField("VmHWM"), statusField("Threads"),
        timers);
    std::fflush(stdout);
}

}  // namespace bench
