// The internet-settings wait as a user meets it, under a window manager: while the started
// program runs, the main window takes no click, no key and no close request, but it repaints;
// and the program runs until it ends by itself.
#include "qt/app/MainWindowFixture.h"
#include "xvfb/WindowManager.h"

#include "platform/Application.h"
#include "platform/LinuxShell.h"
#include "platform/TWebBrowser.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

bool XDoTool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Records the input and close requests that reach the application's filters; installed during
// the wait, it sees them before the wait does.
class TSeen : public QObject {
public:
    bool Click = false, F1 = false, Close = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            Click = true;
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // F1 is also a menu shortcut, tried before the key
            F1 = F1 || static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1;
            break;
        case QEvent::Close:
            Close = Close || event->spontaneous();
            break;
        default:
            break;
        }
        return false;
    }
};

// What the screen shows of a widget.
QImage OnScreen(QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

TEST(InternetSettingsWait, WindowsTakeNoInputAndNoCloseRequestButRepaint) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    testing::TWindowManager wm;
    ASSERT_TRUE(wm.Running()) << "openbox did not start";

    QTemporaryDir temp;
    const QString program = temp.filePath("Zinvo.exe");
    const QString release = temp.filePath("release");
    const QString ended = temp.filePath("ended");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Runs until the test releases it (a minute at most), then notes its own end.
        script.write("#!/bin/sh\nn=0\nwhile [ ! -e \"$1\" ] && [ $n -lt 1200 ]; do\n"
                     "    sleep 0.05; n=$((n+1))\ndone\ntouch \"$2\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    auto window = testing::OpenMainWindow({"-FAX"});
    testing::TRecordingDialog dialog;
    window->SetDialogs(&dialog, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->WebBrowser->ReadyState() == 4 &&
                   window->WebBrowser->LocationURL().endsWith("/app/Fax.html");
        },
        20000));
    QSignalSpy help(window->mHilfe, &QAction::triggered);

    TSeen seen;
    bool sawEverything = false;
    bool repainted = false;
    bool openMeanwhile = false;
    QTimer::singleShot(0, window.get(), [&] {
        qApp->installEventFilter(&seen);
        TVeskButton* button = window->btnIhreDaten;
        const QPoint target = button->mapToGlobal(button->rect().center());
        XDoTool({"mousemove", QString::number(target.x()), QString::number(target.y())});
        XDoTool({"click", "1"});
        XDoTool({"key", "F1"});
        testing::WindowManagerClose(window->winId());
        const QImage title = OnScreen(window->lblProgTitle);
        window->lblProgTitle->setCaption(QStringLiteral("Neuer Titel"));

        sawEverything = QTest::qWaitFor([&] { return seen.Click && seen.F1 && seen.Close; }, 10000);
        repainted = QTest::qWaitFor([&] { return OnScreen(window->lblProgTitle) != title; }, 10000);
        openMeanwhile = window->isVisible();
        qApp->removeEventFilter(&seen);
        QFile(release).open(QIODevice::WriteOnly);
    });
    platform::TLinuxShell shell;
    EXPECT_TRUE(shell.StartProcess(program.toStdString(),
                                   {release.toStdString(), ended.toStdString()}, true));
    EXPECT_TRUE(QFile::exists(ended)) << "the wait ended before the program";

    EXPECT_TRUE(sawEverything) << "click " << seen.Click << ", F1 " << seen.F1 << ", close "
                               << seen.Close;
    EXPECT_TRUE(repainted);
    EXPECT_TRUE(openMeanwhile);
    // What arrived during the wait was dropped, not kept for later.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.Shown, 0);
    EXPECT_EQ(help.count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(platform::Terminated());
}

} // namespace
} // namespace hovlo
