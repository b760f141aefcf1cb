// The program entry of the benchmarks that drive the browser engine: offscreen unless a platform
// is named, the program's own start-up settings before the application object, then Google
// Benchmark. takeOptions may take a benchmark's own options off the command line first.
#pragma once

#include "platform/Application.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

namespace hovlo::bench {

inline int RunBenchmarks(int argc, char** argv,
                         const std::function<void(int& argc, char** argv)>& takeOptions = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::PrepareApplication();
    QApplication app(argc, argv);
    if (takeOptions)
        takeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace hovlo::bench
