// The version-resource reader on any file: it never reads outside the file, and what it gives
// is nothing or four numbers of 0 to 65535 joined by points.
#include "app/FileVersion.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static hovlo::fuzz::TMemoryFile file;
    const std::string version = hovlo::FileVersionText(file.Write(data, size));
    if (version.empty())
        return 0;
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t point = version.find('.', start);
        const std::string part = version.substr(start, point - start);
        hovlo::fuzz::Check(!part.empty() && part.size() <= 5 &&
                               part.find_first_not_of("0123456789") == std::string::npos &&
                               std::stoul(part) <= 65535 && (part == "0" || part[0] != '0'),
                           "a version part is a number of 0 to 65535", version);
        ++parts;
        if (point == std::string::npos)
            break;
        start = point + 1;
    }
    hovlo::fuzz::Check(parts == 4, "a version has four parts", version);
    return 0;
}
