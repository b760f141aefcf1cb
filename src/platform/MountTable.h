// Reading a mount table file in the kernel's mountinfo format (/proc/self/mountinfo) with
// libmount, which also tells network and pseudo file systems. Linux only, no Qt: the drive
// letters' input, and a fuzz target of its own.
#pragma once

#include "data/DriveLetters.h"

#include <string>
#include <vector>

namespace hovlo::platform {

// The mounts of the file in table order. Lines libmount cannot parse are left out, and so are
// mounts whose mount point is no absolute path; an unreadable file gives no entries.
std::vector<TMountEntry> ReadMountTable(const std::string& path);

} // namespace hovlo::platform
