// The mount table on any input, read with the system's mount library as the Linux probe reads
// /proc/self/mountinfo, and the drive letters assigned from it: every entry has an absolute
// mount point, C: is the root, and the other letters go, without gaps, to distinct mount points
// of local block devices that the table holds.
#include "data/DriveLetters.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MountTable.h"

#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hovlo::fuzz::Check;
    static hovlo::fuzz::TMemoryFile file;
    const std::vector<hovlo::TMountEntry> entries =
        hovlo::platform::ReadMountTable(file.Write(data, size));
    std::set<std::string> localMountPoints;
    for (const hovlo::TMountEntry& entry : entries) {
        Check(!entry.MountPoint.empty() && entry.MountPoint.front() == '/',
              "every mount point is an absolute path", entry.MountPoint);
        if (hovlo::IsLocalBlockFileSystem(entry))
            localMountPoints.insert(entry.MountPoint);
    }

    const hovlo::TDriveMap drives = hovlo::AssignDriveLetters(entries);
    Check(drives[3] == "/", "C: is the root");
    for (int d : {0, 1, 2})
        Check(drives[d].empty(), "no letter before C:", std::to_string(d));
    std::set<std::string> lettered;
    bool gap = false;
    for (int d = 4; d <= 26; ++d) {
        const std::string& point = drives[d];
        if (point.empty()) {
            gap = true;
            continue;
        }
        Check(!gap, "the letters after C: have no gaps", std::to_string(d));
        Check(point != "/", "the root has C: only", std::to_string(d));
        Check(localMountPoints.contains(point), "a letter goes to a local block device", point);
        Check(lettered.insert(point).second, "a mount point has one letter", point);
    }
    return 0;
}
