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

// The loop has work until busyMs, then sleeps; the quiet wait is 5 ms.
TEST(WhenThreadQuiet, RunsOnceAfterTheLoopsWorkWhenItSleepsOrAtTheCap) {
    struct Case {
        const char* what;
        qint64 busyMs;
        std::chrono::milliseconds cap;
        qint64 earliest, latest; // when it runs
    };
    const Case cases[] = {
        {"runs once the loop sleeps, not while it has work", 80, 5000ms, 80, 300},
        {"runs at the cap when the loop never sleeps", 600, 100ms, 100, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QObject context;
        QElapsedTimer clock;
        clock.start();
        KeepBusy(&context, &clock, c.busyMs);
        std::vector<qint64> runs;
        WhenThreadQuiet(&context, 5ms, c.cap, [&] { runs.push_back(clock.elapsed()); });
        RunLoopFor(static_cast<int>(c.busyMs) + 300);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_GE(runs[0], c.earliest);
        EXPECT_LT(runs[0], c.latest);
    }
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
