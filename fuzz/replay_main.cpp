// A main for a fuzz target built without libFuzzer: it hands the target every input named on
// the command line, once each, so that any compiler's build checks the seed corpus. A
// directory stands for the files in it, in name order. A target's broken promise aborts, which
// fails the run; the name of the input being run is printed first, so the last name printed
// is the input that broke it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
/// Optional in a target, as under libFuzzer: called once before the first input.
extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

/// The files an argument names: itself, or a directory's regular files in name order. Empty,
/// with a message, when the argument names neither.
std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& argument) {
    std::error_code error;
    if (std::filesystem::is_regular_file(argument, error)) {
        return {argument};
    }
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argument, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(argument, error)) {
            if (entry.is_regular_file(error)) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
    }
    if (files.empty()) {
        std::fprintf(stderr, "no input in %s\n", argument.string().c_str());
    }
    return files;
}

/// Runs the target on the file's bytes; false, with a message, when the file cannot be read.
bool replay(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(stream),
                                  std::istreambuf_iterator<char>()};
    // A copy of exactly the input's size, so that AddressSanitizer reports a read past its end.
    const auto data = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::printf("%s\n", file.string().c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE|DIRECTORY...\n", argv[0]);
        return 2;
    }
    std::size_t replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::filesystem::path> files = inputsOf(argv[i]);
        ok = ok && !files.empty();
        for (const std::filesystem::path& file : files) {
            if (replay(file)) {
                ++replayed;
            } else {
                ok = false;
            }
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return ok ? 0 : 1;
}
