// The machine measurements on Linux: sysinfo and /proc/meminfo for memory, the primary screen
// for size and depth, os-release and uname for the version text, the print system's list (kept
// for the run after the first use) and default printer (kept once found), and statvfs on the
// mount points that stand in for drive letters (the mount table read with libmount). The
// application installs one at start-up as the core's probe.
#pragma once

#include "data/DriveLetters.h"
#include "data/SystemProbe.h"
#include "platform/MountTable.h"

#include <chrono>
#include <memory>
#include <optional>

struct statvfs;

namespace hovlo::platform {

class TLinuxSystemProbe final : public ISystemProbe {
public:
    TLinuxSystemProbe();

    TMemoryStatus MemoryStatus() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int ColorDepth() override;
    std::optional<std::string> VersionText() override;
    std::vector<std::string> Printers() override;
    std::string CurrentPrinter() override;
    std::int64_t DiskFree(int drive) override;
    std::int64_t DiskSize(int drive) override;
    // Asks the print system for its printers and default printer on a thread of its own.
    void Prepare() override;

    // The mount point that stands in for a drive number now; empty when there is none.
    std::string DriveMountPoint(int drive);

private:
    // statvfs on the drive's mount point; only local block-device file systems get here.
    bool StatDrive(int drive, struct statvfs& st);

    struct TPrinterQuery;
    // The printers and default printer from the query Prepare started, waited for a bounded
    // time at the first call only; nothing while it has not answered.
    std::optional<std::pair<std::vector<std::string>, std::string>> PreparedPrinters();

    std::shared_ptr<TPrinterQuery> FPrinterQuery; // started by Prepare
    bool FPrinterWaited = false;
    bool FPreparedDefaultUsed = false;
    TPrinterChoice FPrinters; // the print system's list and default printer
    TDriveMap FDrives;        // drive letters as last read from the mount table
    std::chrono::steady_clock::time_point FDrivesReadAt;
    bool FDrivesRead = false;
};

// The version text from os-release text and a kernel release: PRETTY_NAME (shell-style quotes
// removed; "Linux" when missing), then " (Kernel ", the release and ")".
std::string LinuxVersionText(const std::string& osRelease, const std::string& kernelRelease);

// Installs the Linux probe as the core's system probe (once per run).
void InstallSystemProbe();

} // namespace hovlo::platform
