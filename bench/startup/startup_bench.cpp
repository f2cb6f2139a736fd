// Runs velqor_startup_probe and bare_startup_probe in turn, pair after pair, and prints the
// medians of their time to the first painted window and of their memory at that moment.
// Interleaving the two and comparing them as a ratio keeps the figure steady on a shared,
// noisy machine; the order within a pair alternates so that neither always runs on a warmer
// cache.
//
//   startup_bench [--pairs N] [--platform NAME] [VELQOR_PROBE BARE_PROBE]
//
// NAME goes to the probes as QT_QPA_PLATFORM (default xcb, which needs DISPLAY); the probes
// default to the ones beside this program.

#include "bench/startup/probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Sample {
    double firstPaintMs = 0;
    double rssMiB = 0;
    double hwmMiB = 0;
    double threads = 0;
    double timers = 0;
};

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

/// The probe's report, or nothing (with a message) when it failed.
std::optional<Sample> runProbe(const std::string& probe, const std::string& platform) {
    int output[2];
    if (pipe(output) != 0) {
        std::perror("pipe");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Qt's warnings go to the same pipe: shown only when the probe fails.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);

    const std::string platformSetting = "QT_QPA_PLATFORM=" + platform;
    const std::string spawnPrefix = std::string(velqor::bench::spawnTimeVariable) + "=";
    std::vector<char*> environment;
    for (char** each = environ; *each; ++each) {
        const std::string_view setting(*each);
        if (!setting.starts_with("QT_QPA_PLATFORM=") && !setting.starts_with(spawnPrefix)) {
            environment.push_back(*each);
        }
    }
    environment.push_back(const_cast<char*>(platformSetting.c_str()));
    char* arguments[] = {const_cast<char*>(probe.c_str()), nullptr};

    // The clock is read as late as possible: the probe's time starts here.
    std::string spawnSetting = spawnPrefix + std::to_string(monotonicNanoseconds());
    environment.push_back(spawnSetting.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, probe.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", probe.c_str(), std::strerror(spawned));
        close(output[0]);
        return std::nullopt;
    }

    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);

    long long firstPaintUs = 0, rssKiB = 0, hwmKiB = 0, threads = 0, timers = 0;
    const std::size_t line = report.find("first_paint_us=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos ||
        std::sscanf(report.c_str() + line,
                    "first_paint_us=%lld vm_rss_kib=%lld vm_hwm_kib=%lld threads=%lld timers=%lld",
                    &firstPaintUs, &rssKiB, &hwmKiB, &threads, &timers) != 5) {
        std::fprintf(stderr, "%s failed (status %d), it said: %s\n", probe.c_str(), status,
                     report.c_str());
        return std::nullopt;
    }
    return Sample{static_cast<double>(firstPaintUs) / 1000.0, static_cast<double>(rssKiB) / 1024.0,
                  static_cast<double>(hwmKiB) / 1024.0, static_cast<double>(threads),
                  static_cast<double>(timers)};
}

double median(std::vector<Sample>& samples, double Sample::*field) {
    std::vector<double> values;
    values.reserve(samples.size());
    for (const Sample& each : samples) {
        values.push_back(each.*field);
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double fastest(const std::vector<Sample>& samples) {
    return std::min_element(
               samples.begin(), samples.end(),
               [](const Sample& a, const Sample& b) { return a.firstPaintMs < b.firstPaintMs; })
        ->firstPaintMs;
}

/// The median of velqor's time over the bare window's within each pair: a slow spell of the
/// machine slows both runs of a pair and drops out.
double pairRatio(const std::vector<Sample>& velqor, const std::vector<Sample>& bare) {
    std::vector<Sample> ratios;
    for (std::size_t i = 0; i < velqor.size(); ++i) {
        ratios.push_back({.firstPaintMs = velqor[i].firstPaintMs / bare[i].firstPaintMs});
    }
    return median(ratios, &Sample::firstPaintMs);
}

int usage() {
    std::fprintf(stderr,
                 "usage: startup_bench [--pairs N] [--platform NAME] "
                 "[VELQOR_PROBE BARE_PROBE]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int pairs = 50;
    std::string platform = "xcb";
    std::vector<std::string> probes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--pairs" && i + 1 < argc) {
            pairs = std::atoi(argv[++i]);
        } else if (argument == "--platform" && i + 1 < argc) {
            platform = argv[++i];
        } else if (!argument.starts_with("--")) {
            probes.emplace_back(argument);
        } else {
            return usage();
        }
    }
    if (probes.empty()) {
        const std::filesystem::path here =
            std::filesystem::read_symlink("/proc/self/exe").parent_path();
        probes = {here / "velqor_startup_probe", here / "bare_startup_probe"};
    }
    if (probes.size() != 2 || pairs < 1) {
        return usage();
    }

    // One unmeasured run of each fills the page cache and fontconfig's caches.
    if (!runProbe(probes[0], platform) || !runProbe(probes[1], platform)) {
        return 1;
    }
    std::vector<Sample> velqor, bare;
    for (int pair = 0; pair < pairs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool velqorsTurn = (turn == 0) == (pair % 2 == 0);
            const std::optional<Sample> sample = runProbe(probes[velqorsTurn ? 0 : 1], platform);
            if (!sample) {
                return 1;
            }
            (velqorsTurn ? velqor : bare).push_back(*sample);
        }
    }

    const double paintV = median(velqor, &Sample::firstPaintMs);
    const double paintB = median(bare, &Sample::firstPaintMs);
    const double rssV = median(velqor, &Sample::rssMiB);
    const double rssB = median(bare, &Sample::rssMiB);
    const double hwmV = median(velqor, &Sample::hwmMiB);
    const double hwmB = median(bare, &Sample::hwmMiB);
    std::printf("start-up on %s, %d interleaved pairs, medians\n", platform.c_str(), pairs);
    std::printf("%-24s %10s %10s %10s %10s\n", "", "velqor", "bare", "difference", "ratio");
    std::printf("%-24s %10.1f %10.1f %+10.1f %10.3f  goal <= 1.05: %s\n", "first paint (ms)",
                paintV, paintB, paintV - paintB, paintV / paintB,
                paintV <= 1.05 * paintB ? "met" : "MISSED");
    std::printf("%-24s %10s %10s %10s %10.3f\n", "  median of pair ratios", "", "", "",
                pairRatio(velqor, bare));
    std::printf("%-24s %10.1f %10.1f %+10.1f\n", "fastest first paint (ms)", fastest(velqor),
                fastest(bare), fastest(velqor) - fastest(bare));
    std::printf("%-24s %10.2f %10.2f %+10.2f %10s  goal <= +3 MiB: %s\n", "VmRSS (MiB)", rssV, rssB,
                rssV - rssB, "", rssV - rssB <= 3.0 ? "met" : "MISSED");
    std::printf("%-24s %10.2f %10.2f %+10.2f\n", "VmHWM (MiB)", hwmV, hwmB, hwmV - hwmB);
    std::printf("%-24s %10.0f %10.0f %+10.0f\n", "threads", median(velqor, &Sample::threads),
                median(bare, &Sample::threads),
                median(velqor, &Sample::threads) - median(bare, &Sample::threads));
    std::printf("%-24s %10.0f %10.0f %+10.0f\n", "timers", median(velqor, &Sample::timers),
                median(bare, &Sample::timers),
                median(velqor, &Sample::timers) - median(bare, &Sample::timers));
    return 0;
}
