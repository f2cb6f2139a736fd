// Runs velqor's start-up probe and those it is measured against in turn, round after round, and
// prints the medians of their time to the first painted window and of their memory at that
// moment: the bare window from velqor's own layout code, a minimal Qt window with the same kinds
// of controls and no code of velqor's, and, on the xcb platform, xcalc with the Xt probe
// preloaded. Interleaving the programs and comparing them as ratios keeps the figures steady on
// a shared, noisy machine; the order within a round changes so that none always runs on a
// warmer cache or right after the same other program.
//
//   startup_bench [--pairs N] [--platform NAME] [--xcalc PATH]
//
// NAME goes to the Qt probes as QT_QPA_PLATFORM (default xcb, which needs DISPLAY); the probes
// are the ones beside this program. xcalc (default /usr/bin/xcalc) runs on xcb only, and is left
// out with a note when it is not installed.

#include "bench/startup/report.h"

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
#include <unistd.h>  // environ

namespace {

struct Sample {
    double firstPaintMs = 0;
    double cpuMs = 0;  ///< user and system time of the whole process up to the first paint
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

/// One program to start: its path and what goes into its environment besides the platform.
struct Probe {
    std::string name;
    std::string path;
    std::string preload;  ///< LD_PRELOAD, when not empty
};

/// The probe's report, or nothing (with a message) when it failed.
std::optional<Sample> runProbe(const Probe& probe, const std::string& platform) {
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
    const std::string spawnPrefix = std::string(bench::spawnTimeVariable) + "=";
    std::vector<char*> environment;
    for (char** each = environ; *each; ++each) {
        const std::string_view setting(*each);
        if (!setting.starts_with("QT_QPA_PLATFORM=") && !setting.starts_with(spawnPrefix) &&
            !setting.starts_with("LD_PRELOAD=")) {
            environment.push_back(*each);
        }
    }
    environment.push_back(const_cast<char*>(platformSetting.c_str()));
    std::string preloadSetting = "LD_PRELOAD=" + probe.preload;
    if (!probe.preload.empty()) {
        environment.push_back(preloadSetting.data());
    }
    const std::string& path = probe.path;
    char* arguments[] = {const_cast<char*>(path.c_str()), nullptr};

    // The clock is read as late as possible: the probe's time starts here.
    std::string spawnSetting = spawnPrefix + std::to_string(monotonicNanoseconds());
    environment.push_back(spawnSetting.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", path.c_str(), std::strerror(spawned));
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

    long long firstPaintUs = 0, cpuUs = 0, rssKiB = 0, hwmKiB = 0, threads = 0, timers = 0;
    const std::size_t line = report.find("first_paint_us=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos ||
        std::sscanf(report.c_str() + line,
                    "first_paint_us=%lld cpu_us=%lld vm_rss_kib=%lld vm_hwm_kib=%lld threads=%lld "
                    "timers=%lld",
                    &firstPaintUs, &cpuUs, &rssKiB, &hwmKiB, &threads, &timers) != 6) {
        std::fprintf(stderr, "%s failed (status %d), it said: %s\n", path.c_str(), status,
                     report.c_str());
        return std::nullopt;
    }
    return Sample{static_cast<double>(firstPaintUs) / 1000.0,
                  static_cast<double>(cpuUs) / 1000.0,
                  static_cast<double>(rssKiB) / 1024.0,
                  static_cast<double>(hwmKiB) / 1024.0,
                  static_cast<double>(threads),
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

/// The program that runs turn-th in a round, by a Williams design: over the rounds each program
/// follows each other one equally often, so that none carries the wait another leaves behind
/// (after xcalc, the next program waits longer for its first paint, whichever it is).
std::size_t programAt(std::size_t round, std::size_t turn, std::size_t count) {
    if (count % 2 == 1 && (round / count) % 2 == 1) {
        turn = count - 1 - turn;  // an odd count needs every row turned round as well
    }
    // 0, 1, count − 1, 2, count − 2, …: each difference between neighbours once.
    const std::size_t offset = turn == 0 ? 0 : turn % 2 == 1 ? (turn + 1) / 2 : count - turn / 2;
    return (round + offset) % count;
}

/// The median, over the rounds, of velqor's time divided by the other's in the same round: a
/// slow spell of the machine slows both runs of a round and drops out.
double roundRatio(const std::vector<Sample>& velqor, const std::vector<Sample>& other) {
    std::vector<Sample> ratios;
    for (std::size_t i = 0; i < velqor.size(); ++i) {
        ratios.push_back({.firstPaintMs = velqor[i].firstPaintMs / other[i].firstPaintMs});
    }
    return median(ratios, &Sample::firstPaintMs);
}

/// What velqor is held to against a reference; a zero is no goal.
struct Goal {
    double paintRatio = 0;
    double rssMiB = 0;
};

const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

int usage() {
    std::fprintf(stderr, "usage: startup_bench [--pairs N] [--platform NAME] [--xcalc PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int pairs = 30;
    std::string platform = "xcb";
    std::string xcalc = "/usr/bin/xcalc";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--pairs" && i + 1 < argc) {
            pairs = std::atoi(argv[++i]);
        } else if (argument == "--platform" && i + 1 < argc) {
            platform = argv[++i];
        } else if (argument == "--xcalc" && i + 1 < argc) {
            xcalc = argv[++i];
        } else {
            return usage();
        }
    }
    if (pairs < 1) {
        return usage();
    }

    const std::filesystem::path here =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // velqor first; each of the others with the goals velqor is held to against it.
    std::vector<Probe> probes{{"velqor", here / "velqor_startup_probe", ""},
                              {"bare", here / "bare_startup_probe", ""},
                              {"minimal", here / "minimal_startup_probe", ""}};
    std::vector<Goal> goals{{}, {1.05, 3.0}, {1.03, 1.0}};
    if (platform != "xcb") {
        // xcalc draws on X only.
    } else if (access(xcalc.c_str(), X_OK) != 0) {
        std::printf("%s is not installed (Debian's x11-apps): measured without it\n\n",
                    xcalc.c_str());
    } else {
        probes.push_back({"xcalc", xcalc, here / "libxt_startup_probe.so"});
        goals.push_back({});
    }

    // One unmeasured run of each fills the page cache and fontconfig's caches.
    for (const Probe& probe : probes) {
        if (!runProbe(probe, platform)) {
            return 1;
        }
    }
    std::vector<std::vector<Sample>> samples(probes.size());
    for (int round = 0; round < pairs; ++round) {
        for (std::size_t turn = 0; turn < probes.size(); ++turn) {
            const std::size_t which =
                programAt(static_cast<std::size_t>(round), turn, probes.size());
            const std::optional<Sample> sample = runProbe(probes[which], platform);
            if (!sample) {
                return 1;
            }
            samples[which].push_back(*sample);
        }
    }

    std::printf("start-up on %s, %d interleaved rounds, medians\n", platform.c_str(), pairs);
    std::printf("%-26s", "");
    for (const Probe& probe : probes) {
        std::printf(" %10s", probe.name.c_str());
    }
    std::printf("\n");
    const auto row = [&](const char* label, double Sample::*field, const char* format) {
        std::printf("%-26s", label);
        for (std::vector<Sample>& each : samples) {
            std::printf(format, median(each, field));
        }
        std::printf("\n");
    };
    row("first paint (ms)", &Sample::firstPaintMs, " %10.1f");
    std::printf("%-26s", "fastest first paint (ms)");
    for (const std::vector<Sample>& each : samples) {
        std::printf(" %10.1f", fastest(each));
    }
    std::printf("\n");
    row("processor time (ms)", &Sample::cpuMs, " %10.1f");
    row("VmRSS (MiB)", &Sample::rssMiB, " %10.2f");
    row("VmHWM (MiB)", &Sample::hwmMiB, " %10.2f");
    row("threads", &Sample::threads, " %10.0f");
    row("timers", &Sample::timers, " %10.0f");

    std::printf(
        "\nvelqor against each: first paint as the ratio of the medians (and the median of the\n"
        "ratios within a round), processor time as the ratio of the medians, VmRSS as the\n"
        "difference of the medians\n");
    const double paintV = median(samples[0], &Sample::firstPaintMs);
    const double cpuV = median(samples[0], &Sample::cpuMs);
    const double rssV = median(samples[0], &Sample::rssMiB);
    for (std::size_t i = 1; i < probes.size(); ++i) {
        const double ratio = paintV / median(samples[i], &Sample::firstPaintMs);
        const double rssDifference = rssV - median(samples[i], &Sample::rssMiB);
        std::printf("  %-8s first paint %6.3f (%6.3f)  processor %6.3f  VmRSS %+6.2f MiB",
                    probes[i].name.c_str(), ratio, roundRatio(samples[0], samples[i]),
                    cpuV / median(samples[i], &Sample::cpuMs), rssDifference);
        if (goals[i].paintRatio > 0) {
            std::printf("  goals: first paint <= %.2f %s, VmRSS <= +%.0f MiB %s",
                        goals[i].paintRatio, verdict(ratio <= goals[i].paintRatio), goals[i].rssMiB,
                        verdict(rssDifference <= goals[i].rssMiB));
        }
        std::printf("\n");
    }
    return 0;
}
