#include "platform/LinuxSystemProbe.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>
#include <utility>

namespace hovlo::platform {

namespace {

std::string ReadSmallFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// MemAvailable from /proc/meminfo in bytes; nothing on kernels that do not report it.
std::optional<std::uint64_t> MemAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("MemAvailable:"))
            continue;
        std::istringstream fields(line.substr(13));
        std::uint64_t kb = 0;
        if (fields >> kb)
            return kb * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

QScreen* PrimaryScreen() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

std::int64_t ToSigned(unsigned long long value) {
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(value > kMax ? kMax : value);
}

// One os-release value with its shell-style quoting removed.
std::string UnquoteOsReleaseValue(std::string v) {
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t'))
        v.pop_back();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        const char quote = v.front();
        v = v.substr(1, v.size() - 2);
        if (quote == '"') {
            std::string out;
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (v[i] == '\\' && i + 1 < v.size() &&
                    std::string_view("\"\\$`").find(v[i + 1]) != std::string_view::npos)
                    ++i;
                out += v[i];
            }
            v = out;
        }
    }
    return v;
}

} // namespace

std::string LinuxVersionText(const std::string& osRelease, const std::string& kernelRelease) {
    std::string pretty;
    std::istringstream in(osRelease);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("PRETTY_NAME=")) {
            pretty = UnquoteOsReleaseValue(line.substr(12));
            break;
        }
    }
    if (pretty.empty())
        pretty = "Linux";
    return pretty + " (Kernel " + kernelRelease + ")";
}

TMemoryStatus TLinuxSystemProbe::MemoryStatus() {
    TMemoryStatus status;
    struct sysinfo info {};
    if (::sysinfo(&info) == 0) {
        status.TotalPhys = std::uint64_t{info.totalram} * info.mem_unit;
        status.AvailPhys = std::uint64_t{info.freeram} * info.mem_unit;
    }
    if (const auto available = MemAvailable())
        status.AvailPhys = *available;
    return status;
}

namespace {

std::vector<std::string> PrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string DefaultPrinterName() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

// How long the first field list waits for a print system that has not answered: one that does
// not answer in this time leaves its lines empty rather than hold up the window.
constexpr std::chrono::seconds kPrinterWait(2);

} // namespace

// The first question to the print system runs on a thread of its own, started before the engine:
// loading the print support and the print system's library takes a few milliseconds that the
// engine's start leaves free, and a print server that accepts the question but never answers it
// would otherwise hold the user-interface thread, and the window, for good. Shared with the
// thread, which may outlive the probe.
struct TLinuxSystemProbe::TPrinterQuery {
    std::mutex Lock;
    std::condition_variable Answered;
    std::optional<std::pair<std::vector<std::string>, std::string>> Answer;
};

TLinuxSystemProbe::TLinuxSystemProbe()
    : FPrinters({[this] {
                     // Asked for once: the list is kept for the run.
                     if (!FPrinterQuery)
                         return PrinterNames();
                     const auto answer = PreparedPrinters();
                     return answer ? answer->first : std::vector<std::string>();
                 },
                 [this] {
                     if (!FPrinterQuery)
                         return DefaultPrinterName();
                     const auto answer = PreparedPrinters();
                     if (!answer)
                         return std::string();
                     // The first default asked for is the one that came with the list; a
                     // default set later is asked for anew.
                     return std::exchange(FPreparedDefaultUsed, true) ? DefaultPrinterName()
                                                                      : answer->second;
                 }}) {}

void TLinuxSystemProbe::Prepare() {
    if (FPrinterQuery)
        return;
    FPrinterQuery = std::make_shared<TPrinterQuery>();
    std::thread([query = FPrinterQuery] {
        std::pair<std::vector<std::string>, std::string> answer(PrinterNames(),
                                                                DefaultPrinterName());
        const std::lock_guard<std::mutex> hold(query->Lock);
        query->Answer = std::move(answer);
        query->Answered.notify_all();
    }).detach();
}

std::optional<std::pair<std::vector<std::string>, std::string>>
TLinuxSystemProbe::PreparedPrinters() {
    std::unique_lock<std::mutex> hold(FPrinterQuery->Lock);
    // Waited for once; a print system that has not answered by then is not asked again on this
    // thread (it would hang there) until its first answer comes.
    if (!FPrinterWaited) {
        FPrinterWaited = true;
        FPrinterQuery->Answered.wait_for(hold, kPrinterWait,
                                         [this] { return FPrinterQuery->Answer.has_value(); });
    }
    return FPrinterQuery->Answer;
}

int TLinuxSystemProbe::ScreenWidth() {
    QScreen* screen = PrimaryScreen();
    return screen ? qRound(screen->geometry().width() * screen->devicePixelRatio()) : 0;
}

int TLinuxSystemProbe::ScreenHeight() {
    QScreen* screen = PrimaryScreen();
    return screen ? qRound(screen->geometry().height() * screen->devicePixelRatio()) : 0;
}

int TLinuxSystemProbe::ColorDepth() {
    QScreen* screen = PrimaryScreen();
    return screen ? screen->depth() : 0;
}

std::optional<std::string> TLinuxSystemProbe::VersionText() {
    struct utsname names {};
    if (::uname(&names) != 0)
        return std::nullopt;
    std::string osRelease = ReadSmallFile("/etc/os-release");
    if (osRelease.empty())
        osRelease = ReadSmallFile("/usr/lib/os-release");
    return LinuxVersionText(osRelease, names.release);
}

std::vector<std::string> TLinuxSystemProbe::Printers() {
    return FPrinters.Printers();
}

std::string TLinuxSystemProbe::CurrentPrinter() {
    return FPrinters.CurrentPrinter();
}

std::string TLinuxSystemProbe::DriveMountPoint(int drive) {
    if (drive < 1 || drive > 26)
        return {};
    // Drives come and go, so the table is read again once it is a second old; a field list's
    // 49 disk queries then read it once. Only the table is read, no file system is touched.
    const auto now = std::chrono::steady_clock::now();
    if (!FDrivesRead || now - FDrivesReadAt > std::chrono::seconds(1)) {
        FDrives = AssignDriveLetters(ReadMountTable("/proc/self/mountinfo"));
        FDrivesReadAt = now;
        FDrivesRead = true;
    }
    return FDrives[static_cast<std::size_t>(drive)];
}

bool TLinuxSystemProbe::StatDrive(int drive, struct statvfs& st) {
    const std::string mountPoint = DriveMountPoint(drive);
    return !mountPoint.empty() && ::statvfs(mountPoint.c_str(), &st) == 0;
}

std::int64_t TLinuxSystemProbe::DiskFree(int drive) {
    struct statvfs st {};
    if (!StatDrive(drive, st))
        return -1;
    return ToSigned(static_cast<unsigned long long>(st.f_bavail) * st.f_frsize);
}

std::int64_t TLinuxSystemProbe::DiskSize(int drive) {
    struct statvfs st {};
    if (!StatDrive(drive, st))
        return -1;
    return ToSigned(static_cast<unsigned long long>(st.f_blocks) * st.f_frsize);
}

void InstallSystemProbe() {
    static TLinuxSystemProbe probe; // lives for the run
    SetSystemProbe(&probe);
}

} // namespace hovlo::platform
