#include "data/DriveLetters.h"

#include <map>
#include <set>

namespace hovlo {

bool IsLocalBlockFileSystem(const TMountEntry& entry) {
    return entry.Source.starts_with("/dev/") && !entry.Network && !entry.Pseudo && !entry.UserSpace;
}

TDriveMap AssignDriveLetters(const std::vector<TMountEntry>& entries) {
    TDriveMap drives;
    drives[3].assign(1, '/'); // (assigning "/" trips a false -Wrestrict in g++ 12)
    // The device of the root file system already has its letter. The last entry for "/" is the
    // one in force (later mounts cover earlier ones).
    std::set<std::string> seenDevices, seenSources;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->MountPoint == "/") {
            seenDevices.insert(it->Device);
            if (IsLocalBlockFileSystem(*it))
                seenSources.insert(it->Source);
            break;
        }
    }
    // A mount point mounted over shows only its last mount; an earlier one there is hidden and
    // would give a second letter to the same place.
    std::map<std::string, std::size_t> inForce;
    for (std::size_t i = 0; i < entries.size(); ++i)
        inForce[entries[i].MountPoint] = i;
    int drive = 4;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TMountEntry& e = entries[i];
        if (drive > 26)
            break;
        if (e.MountPoint == "/" || !IsLocalBlockFileSystem(e) || inForce[e.MountPoint] != i)
            continue;
        // A device mounted at several places (bind mounts, subvolumes) keeps its first letter.
        if (seenDevices.contains(e.Device) || seenSources.contains(e.Source))
            continue;
        seenDevices.insert(e.Device);
        seenSources.insert(e.Source);
        drives[drive++] = e.MountPoint;
    }
    return drives;
}

} // namespace hovlo
