#pragma once

// What both start-up probes share: the watch for the window's first paint and the report.

class QMainWindow;

namespace velqor::bench {

/// The environment variable in which the driver passes the CLOCK_MONOTONIC time, in
/// nanoseconds, at which it spawned the probe.
inline constexpr const char* spawnTimeVariable = "VELQOR_SPAWN_NS";

/// Watches window for its first paint. Once that paint has been flushed to the window system,
/// prints one line to stdout and quits the application:
///     first_paint_us=N vm_rss_kib=N vm_hwm_kib=N threads=N timers=N
/// The time counts from the spawn time in spawnTimeVariable or, when it is missing, from the
/// process's start time in /proc/self/stat (10 ms steps). timers counts the timers registered
/// by the application and every object of the window at that moment.
void reportFirstPaint(QMainWindow& window);

}  // namespace velqor::bench
