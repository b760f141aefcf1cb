// The built program with arguments that Qt would take for its own options: they belong to the
// program's command line and do nothing to Qt.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

// The X window of the running program with this caption, or 0.
WId FindWindow(const QString& caption) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^%1$").arg(caption)});
    if (!search.waitForFinished(10000))
        return 0;
    return QString::fromLatin1(search.readAllStandardOutput()).section('\n', 0, 0).toULongLong();
}

TEST(ProgramCommandLine, AQtOptionIsAnArgumentLikeAnyOther) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    QTemporaryDir config; // no customer file
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(HOVLO_BINARY_DIR "/hovlo"),
                  {QStringLiteral("-C"), QStringLiteral(HOVLO_FIXTURES_DIR "/app/Hovlo.cfg"),
                   QStringLiteral("-reverse"), QStringLiteral("-FAX")});
    ASSERT_TRUE(program.waitForStarted(10000));

    // It runs (three arguments and a mode) with the caption of its configuration...
    WId window = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (window = FindWindow(QStringLiteral("Testfirma - Hovlo Test"))) != 0; },
        60000));
    // ...and is not mirrored: the menu starts at the left edge.
    if (window) {
        int firstText = -1;
        (void)QTest::qWaitFor(
            [&] {
                const QImage shot = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
                // Not yet painted while the menu row's ends are not the light menu colour.
                if (shot.width() < 100 || shot.height() < 20 || qGray(shot.pixel(1, 10)) < 200 ||
                    qGray(shot.pixel(shot.width() - 2, 10)) < 200)
                    return false;
                for (int x = 0; x < shot.width() && firstText < 0; ++x)
                    for (int y = 2; y < 18 && y < shot.height(); ++y)
                        if (qGray(shot.pixel(x, y)) < 80) {
                            firstText = x;
                            break;
                        }
                return firstText >= 0;
            },
            20000);
        EXPECT_GE(firstText, 0) << "no menu to be seen";
        EXPECT_LT(firstText, 40) << "the menu starts at x = " << firstText;
    }
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(20000);
    }
}

} // namespace
} // namespace hovlo
