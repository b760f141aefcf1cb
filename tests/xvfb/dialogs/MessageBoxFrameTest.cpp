// The message box under a window manager: the box is centred on the screen with the frame the
// window manager puts around it, which is known only once the box is shown.
#include "xvfb/WindowManager.h"

#include "dialogs/uMessageBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

TEST(MessageBoxUnderAWindowManager, CentresTheFramedWindowOnTheScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    testing::TWindowManager wm;
    ASSERT_TRUE(wm.Running()) << "openbox did not start";
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();

    const QString texts[] = {
        QStringLiteral("Kurz."),
        QString(QStringLiteral("Ein langer Text, der umbrochen wird. ")).repeated(60),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        TdlgMessageBox box;
        QRect framed;
        QRect client;
        QTimer::singleShot(0, &box, [&] {
            // Framed, and settled in the middle; a box centred without its frame stays half a
            // title bar too low.
            (void)QTest::qWaitFor(
                [&] {
                    framed = box.frameGeometry();
                    client = box.geometry();
                    return framed.top() < client.top() &&
                           (framed.center() - centre).manhattanLength() <= 2;
                },
                10000);
            box.done(1);
        });
        box.Execute(text, mbiInformation, mbbOk);
        EXPECT_LT(framed.top(), client.top()) << "no frame around the box";
        EXPECT_LE(std::abs(framed.center().x() - centre.x()), 1);
        EXPECT_LE(std::abs(framed.center().y() - centre.y()), 1)
            << "frame " << framed.top() << ".." << framed.bottom();
    }
}

} // namespace
} // namespace hovlo
