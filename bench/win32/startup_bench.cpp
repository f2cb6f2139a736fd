// Start-up of two Windows programs, in interleaved pairs: from CreateProcess until the window
// with the given caption is visible and has been painted (a WM_NULL round trip after it shows
// means its first WM_PAINT has been handled), then the window is closed and the process
// awaited. Prints each program's median, the medians' ratio and the median of the pair ratios.
//   velqor-startup-bench PAIRS PROGRAM-A CAPTION-A PROGRAM-B CAPTION-B

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double startOnce(const std::wstring& program, const std::wstring& caption) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto start = std::chrono::steady_clock::now();
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == 0) {
        return -1;
    }
    HWND window = nullptr;
    while (window == nullptr || IsWindowVisible(window) == 0) {
        window = FindWindowW(nullptr, caption.c_str());
        Sleep(0);
    }
    DWORD_PTR ignored = 0;
    // Messages are handled in order: this returns once the pending paint has been.
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
    UpdateWindow(window);
    const auto shown = std::chrono::steady_clock::now();
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::chrono::duration<double, std::milli>(shown - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) {
        std::fputs("usage: velqor-startup-bench PAIRS PROGRAM-A CAPTION-A PROGRAM-B CAPTION-B\n",
                   stderr);
        return 2;
    }
    const int pairs = _wtoi(argv[1]);
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        // Alternate which goes first, so that neither always finds the caches warmer.
        const bool aFirst = i % 2 == 0;
        const double one = startOnce(aFirst ? argv[2] : argv[4], aFirst ? argv[3] : argv[5]);
        const double other = startOnce(aFirst ? argv[4] : argv[2], aFirst ? argv[5] : argv[3]);
        const double a = aFirst ? one : other;
        const double b = aFirst ? other : one;
        if (a < 0 || b < 0) {
            std::fputs("velqor-startup-bench: a program did not start\n", stderr);
            return 1;
        }
        first.push_back(a);
        second.push_back(b);
        ratios.push_back(a / b);
    }
    std::printf(
        "pairs: %d\nA median: %.1f ms\nB median: %.1f ms\nA/B of medians: %.3f\n"
        "median of pair ratios A/B: %.3f\n",
        pairs, median(first), median(second), median(first) / median(second), median(ratios));
    return 0;
}
