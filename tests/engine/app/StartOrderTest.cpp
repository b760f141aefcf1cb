// The start's order with the real engine: the page loads while the window is built, and what the
// page asked for before the window stood (its completed load, a command link) is done once it
// stands; the program entry's start shows the built window.
#include "qt/app/MainWindowFixture.h"

#include "engine/browser/BrowserFixture.h"
#include "platform/TWebBrowser.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hovlo {
namespace {

using testing::AppFixture;
using testing::kLoadTimeoutMs;

bool WaitForPage(platform::TWebBrowser* browser, const QString& tail) {
    return QTest::qWaitFor(
        [&] { return browser->ReadyState() == 4 && browser->LocationURL().endsWith(tail); },
        kLoadTimeoutMs);
}

QStringList FaxRun() {
    return {QStringLiteral("hovlo"), QStringLiteral("-C"), AppFixture("Hovlo.cfg"),
            QStringLiteral("-FAX")};
}

TEST(StartOrder, APageThatCompletesBeforeTheWindowStandsIsHandledOnceItStands) {
    TFormMain window(FaxRun());
    ASSERT_TRUE(WaitForPage(window.WebBrowser, "/app/Fax.html"));
    QTest::qWait(100);
    ASSERT_EQ(window.WebPrint, nullptr) << "the window was built without being asked";

    window.BuildWindow();
    // The completion's handling ends by giving the print browser its page, a moment later.
    EXPECT_TRUE(WaitForPage(window.WebPrint, "/app/Fax.html"));
}

TEST(StartOrder, ACommandLinkThatComesBeforeTheWindowStandsRunsOnceItStands) {
    // A fax template that follows its command link to the letter as soon as it has loaded.
    QTemporaryDir install;
    const QString root = install.path() + "/";
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(root + QString::fromLatin1(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write("Hovlo.cfg", "[Setting]\nDialogname=Test\nPID=1\nProdukt=Test\n"
                                   "FaxVorlage=Fax.html\nBriefVorlage=Brief.html\n"));
    ASSERT_TRUE(write("Fax.html", "<!DOCTYPE html><html><body><a id=\"brief\" "
                                  "href=\"res:\\\\brief\">Brief</a><script>"
                                  "addEventListener('load', () => brief.click());"
                                  "</script></body></html>"));
    ASSERT_TRUE(write("Brief.html", "<!DOCTYPE html><html><body><h1>Brief</h1></body></html>"));

    TFormMain window({"hovlo", "-C", root + "Hovlo.cfg", "-FAX"});
    QStringList commandLinks;
    QObject::connect(window.WebBrowser, &platform::TWebBrowser::OnBeforeNavigate2,
                     [&](const QString& url, const QString&, bool*) {
                         if (url.startsWith(QLatin1String("res:"), Qt::CaseInsensitive))
                             commandLinks << url;
                     });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !commandLinks.isEmpty(); }, 15000));
    QTest::qWait(100); // the command would run from the loop's next turn
    EXPECT_EQ(window.RunState().FPageMode, pmFax);

    window.BuildWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.RunState().FPageMode == pmLetter; }));
    EXPECT_EQ(window.cmbVorlage->currentIndex(), static_cast<int>(pmLetter));
    EXPECT_TRUE(WaitForPage(window.WebBrowser, "/Brief.html"));
}

TEST(StartOrder, TheProgramsStartShowsTheBuiltWindowWhileThePageLoads) {
    TFormMain window(FaxRun());
    window.ShowWhenEngineWaits();
    EXPECT_FALSE(window.isVisible()) << "shown before the run loop had a turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
    ASSERT_NE(window.WebPrint, nullptr);
    EXPECT_TRUE(WaitForPage(window.WebBrowser, "/app/Fax.html"));
    EXPECT_TRUE(WaitForPage(window.WebPrint, "/app/Fax.html"));
    // Shown once only, and built once: the start's later triggers find it done.
    QTest::qWait(300);
    EXPECT_EQ(window.findChildren<platform::TWebBrowser*>().size(), 2);
}

} // namespace
} // namespace hovlo
