// The drive letters of a drive map as "X:mountpoint", for comparing whole assignments in tests.
#pragma once

#include "data/DriveLetters.h"

#include <string>
#include <vector>

namespace hovlo::test {

inline std::vector<std::string> Letters(const TDriveMap& drives) {
    std::vector<std::string> out;
    for (int d = 1; d <= 26; ++d)
        if (!drives[d].empty())
            out.push_back(std::string(1, static_cast<char>('@' + d)) + ":" + drives[d]);
    return out;
}

} // namespace hovlo::test
