// The browser control on the open web, against the web stand-in (support/WebStandIn.h): failed
// loads and refused certificates, answers that bring no new document, the engine's German, the
// origin named for command links, and new windows and downloads that go to the desktop browser.
#include "engine/browser/BrowserFixture.h"

#include "app/PageTrust.h"
#include "platform/LinuxShell.h"
#include "support/WebStandIn.h"

#include <QDir>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <gmock/gmock.h>

namespace hovlo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class OpenWebTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        platform::InstallLinuxShell();
        TakeDesktopBrowserAddresses();
    }

    // Clicks an element of the page and waits until the load it started has ended.
    void ClickAndWaitForTheLoad(const QString& id) {
        bool ended = false;
        const QMetaObject::Connection watch =
            QObject::connect(browser->Page(), &QWebEnginePage::loadingChanged,
                             [&](const QWebEngineLoadingInfo& info) {
                                 if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                                     ended = true;
                             });
        Eval("document.getElementById('" + id + "').click()");
        EXPECT_TRUE(WaitFor(ended)) << id.toStdString();
        QObject::disconnect(watch);
    }

    // A click of the user's on the element's middle: real input, which the engine counts as the
    // user's doing (a script's click does not open windows).
    void UserClick(const char* id) {
        if (!browser->isVisible()) {
            browser->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(browser.get()));
        }
        const QVariantList middle =
            Eval(QStringLiteral("(r => [r.left + r.width / 2, r.top + r.height / 2])("
                                "document.getElementById('%1').getBoundingClientRect())")
                     .arg(id))
                .toList();
        ASSERT_EQ(middle.size(), 2) << id;
        QTest::mouseClick(browser->View()->focusProxy(), Qt::LeftButton, {},
                          QPoint(middle[0].toInt(), middle[1].toInt()));
    }

    // Waits until the desktop browser has been started `count` times; the addresses it got.
    static QStringList WaitForDesktopBrowser(qsizetype count) {
        QStringList addresses;
        const bool started = QTest::qWaitFor(
            [&] {
                addresses += TakeDesktopBrowserAddresses();
                return addresses.size() >= count;
            },
            kLoadTimeoutMs);
        EXPECT_TRUE(started) << addresses.join(' ').toStdString();
        return addresses;
    }
};

TEST_F(OpenWebTest, KnowsWhetherTheLoadFailed) {
    const struct {
        QString address;
        bool failed;
    } cases[] = {
        {SupportPage("/page.html"), false},
        {ForeignPage("/page.html"), false},
        {kFixtures + "plain.txt", false},
        {SupportPage("/page.html?status=404"), true}, // the server's own page, with an error
        {SupportPage("/page.html?status=500"), true},
        {SupportPage("/missing.html"), true},
        {BadCertificatePage("/page.html"), true},
        {QStringLiteral("https://unreachable.example/"), true},
        {QStringLiteral("file:///nonexistent/Fax.html"), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Load(*browser, c.address)) << c.address.toStdString();
        EXPECT_EQ(browser->LoadFailed(), c.failed) << c.address.toStdString();
    }
    // A certificate the engine does not trust is refused: the page never shows.
    ASSERT_TRUE(Load(*browser, BadCertificatePage("/page.html")));
    EXPECT_FALSE(Eval("document.getElementById('hovlotoolconfig') !== null").toBool());
}

TEST_F(OpenWebTest, AnAnswerWithoutANewDocumentIsNoCompletion) {
    ASSERT_TRUE(Load(*browser, SupportPage("/support/hits.html")));
    QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
    for (const char* link : {"leer", "handbuch", "anhang"}) { // 204, a PDF, an attachment
        ClickAndWaitForTheLoad(QString::fromLatin1(link));
        EXPECT_EQ(complete.count(), 0) << link;
        EXPECT_EQ(browser->ReadyState(), 4) << link;
        EXPECT_FALSE(browser->Busy()) << link;
        EXPECT_EQ(browser->LocationURL(), SupportPage("/support/hits.html"));
    }
    // The downloads went to the desktop's browser as addresses; the program saved nothing.
    EXPECT_THAT(
        WaitForDesktopBrowser(2),
        UnorderedElementsAre(SupportPage("/handbuch.pdf"), SupportPage("/page.html?download=1")));
    const QDir downloads(browser->Page()->profile()->downloadPath());
    EXPECT_TRUE(downloads.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << downloads.path().toStdString();
}

TEST_F(OpenWebTest, SpeaksGermanWhateverTheProcessLocale) {
    ASSERT_EQ(qgetenv("LC_ALL"), "C");
    ASSERT_TRUE(Load(*browser, QStringLiteral("https://unreachable.example/")));
    EXPECT_THAT(Text("document.body.innerText").toStdString(), HasSubstr("nicht erreichbar"));
    ASSERT_TRUE(Load(*browser, SupportPage("/page.html")));
    EXPECT_EQ(Text("document.getElementById('Name').required = true, "
                   "document.getElementById('Name').validationMessage"),
              QString::fromUtf8("Fülle dieses Feld aus."));
    ASSERT_TRUE(Load(*browser, SupportPage("/echo/accept-language")));
    EXPECT_EQ(Text("document.getElementById('echo').textContent"), "de-DE,de");
}

TEST_F(OpenWebTest, NamesTheOriginThatAskedForACommandLink) {
    QMap<QString, QString> initiators; // command link -> origin named
    QObject::connect(browser.get(), &platform::TWebBrowser::OnBeforeNavigate2,
                     [&](const QString& url, const QString& initiator, bool* cancel) {
                         if (url.startsWith(QLatin1String("res:"), Qt::CaseInsensitive)) {
                             initiators.insert(url.toUpper(), initiator);
                             *cancel = true;
                         }
                     });
    // The sandboxed frame asks for BRIEF, the other host's frame for MEINEDATEN at once.
    ASSERT_TRUE(Load(*browser, SupportPage("/commands.html")));
    QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
    Eval("document.getElementById('fax').click()");
    // A redirect of another host into a command link: chosen by a server, not by a page.
    Eval("location.href = '" + ForeignPage("/redirect?to=res:%5C%5CIESETUP") + "'");
    ASSERT_TRUE(QTest::qWaitFor([&] { return initiators.size() == 4; }, kLoadTimeoutMs))
        << initiators.keys().join(' ').toStdString();

    EXPECT_TRUE(IsTrustedDocument(initiators.value("RES:\\\\FAX").toStdString()))
        << initiators.value("RES:\\\\FAX").toStdString();
    EXPECT_EQ(initiators.value("RES:\\\\BRIEF"), "");
    EXPECT_EQ(initiators.value("RES:\\\\MEINEDATEN"), "https://foreign.example/");
    EXPECT_EQ(initiators.value("RES:\\\\IESETUP"), "");
    // Cancelled command links leave the page as it was.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser->ReadyState() == 4; }, kLoadTimeoutMs));
    EXPECT_EQ(browser->LocationURL(), SupportPage("/commands.html"));
    EXPECT_EQ(complete.count(), 0);
}

TEST_F(OpenWebTest, NewWindowsTheUserAsksForGoToTheDesktopBrowser) {
    int requests = 0;
    QObject::connect(browser->Page(), &QWebEnginePage::newWindowRequested,
                     [&](QWebEngineNewWindowRequest&) { ++requests; });
    // The page's script opens a window by itself as soon as it loads: dropped.
    ASSERT_TRUE(Load(*browser, SupportPage("/windows.html")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests >= 1; }, kLoadTimeoutMs));
    // Asked for by a click, but for an address that must not leave: dropped too.
    for (const char* button : {"file", "data", "blank", "command"})
        UserClick(button);
    // What the user asked for goes to the desktop's browser, with the address only; nothing
    // else went there before. One click at a time, each waited for: on a slow machine two
    // quick clicks did not always open both windows.
    UserClick("link");
    EXPECT_THAT(WaitForDesktopBrowser(1), ElementsAre(ForeignPage("/page.html?link")));
    UserClick("script");
    EXPECT_THAT(WaitForDesktopBrowser(1), ElementsAre(ForeignPage("/page.html?button")));
    EXPECT_EQ(browser->LocationURL(), SupportPage("/windows.html"));
}

} // namespace
} // namespace hovlo::testing
