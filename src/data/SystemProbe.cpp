#include "data/SystemProbe.h"

#include <algorithm>

namespace hovlo {

namespace {

class TNoSystemProbe final : public ISystemProbe {
public:
    TMemoryStatus MemoryStatus() override { return {}; }
    int ScreenWidth() override { return 0; }
    int ScreenHeight() override { return 0; }
    int ColorDepth() override { return 0; }
    std::optional<std::string> VersionText() override { return std::nullopt; }
    std::vector<std::string> Printers() override { return {}; }
    std::string CurrentPrinter() override { throw EPrinter(); }
    std::int64_t DiskFree(int) override { return -1; }
    std::int64_t DiskSize(int) override { return -1; }
};

TNoSystemProbe gNoSystemProbe;
ISystemProbe* gSystemProbe = &gNoSystemProbe; // the platform's probe, installed at start-up

} // namespace

const std::vector<std::string>& TPrinterChoice::Printers() {
    if (!FPrinters)
        FPrinters = FSource.Printers();
    return *FPrinters;
}

std::string TPrinterChoice::CurrentPrinter() {
    if (FCurrent)
        return *FCurrent;
    // Only a printer of the list can be chosen, so the current printer is always one of them.
    const std::vector<std::string>& printers = Printers();
    const std::string name = FSource.DefaultPrinter();
    if (name.empty() || std::find(printers.begin(), printers.end(), name) == printers.end())
        throw EPrinter();
    FCurrent = name;
    return name;
}

ISystemProbe& SystemProbe() {
    return *gSystemProbe;
}

void SetSystemProbe(ISystemProbe* probe) {
    gSystemProbe = probe ? probe : &gNoSystemProbe;
}

} // namespace hovlo
