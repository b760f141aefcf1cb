// A small window manager (Debian's openbox) on the test display while the object lives: windows
// get frames, and close requests come from a window manager as on a desktop. Stopped again at
// the end, so the other tests of the display keep a bare X server.
#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace hovlo::testing {

// Asks the window manager, through wmctrl, to close the window as its close box would.
inline bool WindowManagerClose(WId window) {
    return QProcess::execute(QStringLiteral("wmctrl"),
                             {QStringLiteral("-i"), QStringLiteral("-c"),
                              QStringLiteral("0x%1").arg(window, 0, 16)}) == 0;
}

class TWindowManager {
public:
    TWindowManager() {
        ForgetEarlierOnes();
        FProcess.setProgram(QStringLiteral("openbox"));
        FProcess.setArguments({QStringLiteral("--sm-disable")});
        FProcess.setStandardOutputFile(QProcess::nullDevice());
        FProcess.setStandardErrorFile(QProcess::nullDevice());
        FProcess.start();
        if (!FProcess.waitForStarted(10000) || !QTest::qWaitFor(Present, 20000))
            return;
        // It announces itself before it takes new windows, and a window shown in between stays
        // unframed: running means that a window shown now gets a frame.
        QWidget probe(nullptr, Qt::Window);
        probe.resize(40, 40);
        for (int attempt = 0; attempt < 10 && !FRunning; ++attempt) {
            probe.show();
            FRunning = QTest::qWaitFor(
                [&] { return probe.frameGeometry() != probe.geometry(); }, 2000);
            probe.hide();
        }
    }
    ~TWindowManager() {
        FProcess.terminate();
        if (!FProcess.waitForFinished(10000)) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
        ForgetEarlierOnes();
    }
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    // True once the window manager has taken the display.
    bool Running() const { return FRunning; }

private:
    // A window manager that has ended leaves its announcement on the screen, and a new X client
    // may get the same window id, which would make the next one look ready before it is.
    static void ForgetEarlierOnes() {
        QProcess::execute(QStringLiteral("xprop"),
                          {QStringLiteral("-root"), QStringLiteral("-remove"),
                           QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    }

    // wmctrl finds a window manager only when it announces itself through a live window.
    static bool Present() {
        QProcess probe;
        probe.start(QStringLiteral("wmctrl"), {QStringLiteral("-m")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
               probe.exitCode() == 0;
    }

    QProcess FProcess;
    bool FRunning = false;
};

} // namespace hovlo::testing
