// The command line on any arguments: the input's first line is the current folder, every
// further line one argument. More than six arguments leave the run state untouched; a usable
// command line names the configuration file as a full path in its folder.
#include "app/RunState.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hovlo::fuzz::Check;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    const std::string currentDir = lines.front();
    const std::vector<std::string> args(lines.begin() + 1, lines.end());

    hovlo::TRunState state;
    const bool usable = hovlo::ReadCommandLine(state, args, currentDir);
    Check(usable == !state.FConfigFile.empty(), "usable exactly when -C names a file");
    Check(state.FPageMode == hovlo::pmOnline || state.FPageMode == hovlo::pmFax ||
              state.FPageMode == hovlo::pmLetter,
          "the mode is one of the three");
    if (args.size() > 6) {
        Check(!usable && state.FConfigDir.empty() && state.FVersion.empty() &&
                  state.FDialogId.empty() && state.FPageMode == hovlo::pmOnline,
              "more than six arguments change nothing");
        return 0;
    }
    if (!usable)
        return 0;
    const std::string& file = state.FConfigFile;
    const std::string& dir = state.FConfigDir;
    Check(!dir.empty() && dir.back() == '/', "the folder ends in a slash", dir);
    Check(file.compare(0, file.rfind('/') + 1, dir) == 0 || file.find('/') == std::string::npos,
          "the file lies in its folder", file + " in " + dir);
    if (!currentDir.empty() && currentDir.front() == '/')
        Check(file.front() == '/', "the file is a full path", file);
    return 0;
}
