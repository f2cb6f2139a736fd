#pragma once

// What every start-up probe shares, the Qt ones and the one preloaded into xcalc: the clock and
// the report line. Uses no toolkit.

namespace bench {

/// The environment variable in which the driver passes the CLOCK_MONOTONIC time, in
/// nanoseconds, at which it spawned the probe.
inline constexpr const char* spawnTimeVariable = "VELQOR_SPAWN_NS";

/// Nanoseconds since the driver spawned this process, from spawnTimeVariable, or, when that is
/// missing, since the kernel started it (/proc/self/stat, in 10 ms steps).
long long sinceStart();

/// Prints one line to stdout and flushes it:
///     first_paint_us=N cpu_us=N vm_rss_kib=N vm_hwm_kib=N threads=N timers=N
/// with elapsed (nanoseconds) as microseconds, the processor time used so far by all threads,
/// and the figures of /proc/self/status now.
void printReport(long long elapsed, long long timers);

}  // namespace bench
