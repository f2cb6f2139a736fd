// The first-paint probe for an Xt program such as xcalc, preloaded with LD_PRELOAD: it takes
// the place of XtAppMainLoop and runs the same loop, until the first exposed window has been
// drawn and no event is left waiting, even after a round trip to the X server: every window of
// the first frame has had its Expose and been drawn. Then it reports as the Qt probes do and
// exits.
//
// Xt's and Xlib's few calls are declared here rather than taken from their headers, so that
// building the benchmarks needs no X development package; the preloaded library resolves them
// in the program, which has both libraries loaded.

#include "bench/startup/report.h"

#include <cstdlib>

namespace {

/// XEvent as Xlib lays it out: a union of 24 longs that begins with the event's type; an
/// Expose event then holds the serial, the send_event flag and the display.
union XEventStorage {
    int type;
    struct {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
    } any;
    long pad[24];
};

constexpr int expose = 12;  // Expose in X.h

}  // namespace

extern "C" {
void XtAppNextEvent(void* context, XEventStorage* event);
int XtDispatchEvent(XEventStorage* event);
unsigned long XtAppPending(void* context);
int XSync(void* display, int discard);

__attribute__((visibility("default"))) void XtAppMainLoop(void* context) {
    void* exposedDisplay = nullptr;
    for (;;) {
        XEventStorage event{};
        XtAppNextEvent(context, &event);
        if (event.type == expose) {
            exposedDisplay = event.any.display;
        }
        XtDispatchEvent(&event);
        if (exposedDisplay && XtAppPending(context) == 0) {
            // A round trip: the server has drawn what was sent, and any Expose still due for a
            // window of the first frame is in the queue.
            XSync(exposedDisplay, 0);
            if (XtAppPending(context) == 0) {
                bench::printReport(bench::sinceStart(), 0);
                std::exit(0);
            }
        }
    }
}
}
