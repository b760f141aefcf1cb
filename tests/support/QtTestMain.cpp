// Test program entry for the widget and engine tests: one application object for all tests.
// The environment is set here rather than by CTest, so a test program runs the same by hand.
#include "controls/KitLook.h"
#include "platform/Application.h"
#ifdef HOVLO_TEST_WEB_STAND_IN
#include "support/WebStandIn.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
#if defined(HOVLO_TEST_NEEDS_DISPLAY)
    // The real-input tests: on the display when there is one; they skip themselves otherwise.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
#elif defined(HOVLO_TEST_SCALE_FACTOR)
    // The scaled tests: a 2560 x 1600 screen at this scale factor, as a desktop's scaling sets it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" HOVLO_FIXTURES_DIR "/scaled/screen.json");
    qputenv("QT_SCALE_FACTOR", HOVLO_TEST_SCALE_FACTOR);
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Tests run as root, where the engine needs its sandbox off.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A private runtime folder, as a desktop session provides one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QStringLiteral(HOVLO_BINARY_DIR "/test-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // An English session: whatever the program shows in German comes from the program.
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    ::testing::InitGoogleMock(&argc, argv);
#ifdef HOVLO_TEST_WEB_STAND_IN
    // The engine tier's web; the engine reads proxy, certificates and locale when it starts.
    if (!::testing::GTEST_FLAG(list_tests))
        hovlo::testing::StartWebStandIn();
#endif
    hovlo::platform::PrepareApplication();
    QApplication app(argc, argv);
    hovlo::platform::InstallQtTranslations();
    hovlo::InstallKitLook(app);
    return RUN_ALL_TESTS();
}
