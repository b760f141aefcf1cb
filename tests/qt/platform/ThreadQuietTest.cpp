// Waiting until the thread has nothing to do: what the start builds once the engine's first
// work on this thread is done, and never later than the cap.
#include "platform/Application.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace hovlo::platform {
namespace {

using namespace std::chrono_literals;

// Keeps the loop busy with a chain of posted calls, so that the thread never sleeps, until
// `untilMs` on the clock.
void KeepBusy(QObject* context, const QElapsedTimer* clock, qint64 untilMs) {
    QTimer::singleShot(0, context, [=] {
        if (clock->elapsed() < untilMs)
            KeepBusy(context, clock, untilMs);
    });
}

// Runs the loop (sleeping when it has nothing to do, as the program's loop does) for `ms`.
void RunLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(WhenThreadQuiet, WaitsWhileTheLoopHasWorkThenRunsOnceAfterItSleeps) {
    QObject context;
    QElapsedTimer clock;
    clock.start();
    KeepBusy(&context, &clock, 80);
    std::vector<qint64> runs;
    WhenThreadQuiet(&context, 5ms, 5000ms, [&] { runs.push_back(clock.elapsed()); });
    RunLoopFor(400);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0], 80) << "ran while the loop still had work";
    EXPECT_LT(runs[0], 300) << "did not run when the loop went quiet";
}

TEST(WhenThreadQuiet, RunsAtTheCapWhenTheLoopNeverSleeps) {
    QObject context;
    QElapsedTimer clock;
    clock.start();
    KeepBusy(&context, &clock, 600);
    std::vector<qint64> runs;
    WhenThreadQuiet(&context, 5ms, 100ms, [&] { runs.push_back(clock.elapsed()); });
    RunLoopFor(700);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0], 100);
    EXPECT_LT(runs[0], 500);
}

TEST(WhenThreadQuiet, NeverRunsOnceItsContextIsGone) {
    auto context = std::make_unique<QObject>();
    bool ran = false;
    WhenThreadQuiet(context.get(), 1ms, 20ms, [&] { ran = true; });
    context.reset();
    RunLoopFor(100);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace hovlo::platform
