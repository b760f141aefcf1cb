// Drive letters on a system without drives: C: is the root file system, D: to Z: the further
// local block-device file systems in mount-table order, one letter per device. Network, FUSE
// and pseudo file systems get no letter, because asking them for their size can hang or means
// nothing. The rule works on plain entries that the Linux probe reads from the mount table
// (with the system's mount library, which also knows the file-system kinds), so assigning the
// letters touches no mounted file system; the probe asks only the lettered ones.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace hovlo {

// One mount of the mount table, in table order.
struct TMountEntry {
    std::string Device;     // "major:minor" of the mounted file system
    std::string MountPoint; // where it is mounted
    std::string Source;     // e.g. "/dev/sda1", "server:/export", "tmpfs"
    bool Network = false;   // a network file system (NFS, SMB, 9p...)
    bool Pseudo = false;    // kernel-internal or stacked (proc, tmpfs, overlay, autofs...)
    bool UserSpace = false; // FUSE: served by a program, which may hang
};

// True for a file system on a local block device: its source is a device node, and it is no
// network, pseudo or FUSE file system.
bool IsLocalBlockFileSystem(const TMountEntry& entry);

// Mount point per drive number (index 1 is A:, 3 is C:, 26 is Z:); empty where a drive has none.
// C: is always "/".
using TDriveMap = std::array<std::string, 27>;
TDriveMap AssignDriveLetters(const std::vector<TMountEntry>& entries);

} // namespace hovlo
