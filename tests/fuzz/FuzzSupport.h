// Shared by the fuzz targets: an input handed to the readers as a file (they read files by
// name), and the checks that stop the run with a message when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace hovlo::fuzz {

// One file in memory for the whole run, rewritten for every input; its name goes to the
// readers like any other file name.
class TMemoryFile {
public:
    TMemoryFile() : FFd(memfd_create("fuzz-input", 0)) {
        if (FFd < 0)
            std::abort();
        FPath = "/proc/self/fd/" + std::to_string(FFd);
    }
    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(FFd, 0) != 0 ||
            (size > 0 && pwrite(FFd, data, size, 0) != static_cast<ssize_t>(size)))
            std::abort();
        return FPath;
    }

private:
    int FFd;
    std::string FPath;
};

// Ends the run with the message when the property does not hold; libFuzzer keeps the input.
inline void Check(bool holds, const char* property, const std::string& detail = {}) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n%s\n", property, detail.c_str());
    std::abort();
}

} // namespace hovlo::fuzz
