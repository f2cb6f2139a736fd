#pragma once

// What the Qt start-up probes share: the watch for the window's first paint and the report.

class QMainWindow;

namespace bench {

/// Watches window for its first paint. Once that paint has been flushed to the window system,
/// prints one line to stdout and quits the application:
///     first_paint_us=N cpu_us=N vm_rss_kib=N vm_hwm_kib=N threads=N timers=N
/// The time is sinceStart()'s (report.h). timers counts the timers registered
/// by the application and every object of the window at that moment.
void reportFirstPaint(QMainWindow& window);

}  // namespace bench
