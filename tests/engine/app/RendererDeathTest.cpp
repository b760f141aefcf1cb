// Engine processes die (out of memory, killed): the page agent is there in every renderer that
// replaces a dead one, the main window loads its page once more and then shows the error page,
// and the print browser's renderer comes back with the next print.
#include "qt/app/MainWindowFixture.h"

#include "app/PrintCommand.h"
#include "data/IniFile.h"
#include "engine/browser/BrowserFixture.h"
#include "platform/PageAgent.h"
#include "platform/TWebBrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace hovlo {
namespace {

using testing::kLoadTimeoutMs;
using testing::OpenMainWindow;
using testing::RunScript;

// Kills the renderer of the browser's page and waits until the browser has seen it die.
bool KillRenderer(platform::TWebBrowser* browser) {
    const qint64 pid = browser->Page()->renderProcessPid();
    if (pid <= 0)
        return false;
    QSignalSpy died(browser, &platform::TWebBrowser::OnRendererTerminated);
    if (::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
        return false;
    return died.wait(kLoadTimeoutMs);
}

bool WaitForPage(platform::TWebBrowser* browser, const QString& tail) {
    return QTest::qWaitFor(
        [&] { return browser->ReadyState() == 4 && browser->LocationURL().endsWith(tail); },
        kLoadTimeoutMs);
}

std::string AgentType(platform::TWebBrowser* browser) {
    return RunScript(browser->View(), QStringLiteral("typeof hovloAgent"),
                     QWebEngineScript::ApplicationWorld)
        .toString()
        .toStdString();
}

QString FieldValue(platform::TWebBrowser* browser) {
    return RunScript(browser->View(), QStringLiteral("document.getElementById('field').value"),
                     QWebEngineScript::UserWorld)
        .toString();
}

TEST(RendererDeath, TheMainWindowReloadsOnceThenShowsTheErrorPage) {
    SetProfileFolderResolver([] { return std::string(HOVLO_FIXTURES_DIR "/app"); });
    auto window = OpenMainWindow({"-FAX"});
    SetProfileFolderResolver({});
    ASSERT_TRUE(WaitForPage(window->WebBrowser, "/app/Fax.html"));

    // The first death: the page of the mode comes back, filling works, the agent is there.
    ASSERT_TRUE(KillRenderer(window->WebBrowser));
    ASSERT_TRUE(WaitForPage(window->WebBrowser, "/app/Fax.html"));
    window->btnDatenEintragenClick();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return FieldValue(window->WebBrowser) == "Muster"; }, kLoadTimeoutMs))
        << FieldValue(window->WebBrowser).toStdString();
    EXPECT_EQ(AgentType(window->WebBrowser), "object");

    // A mode switch in the new renderer: the page's facts come through the agent.
    window->ShowPage(pmLetter);
    ASSERT_TRUE(WaitForPage(window->WebBrowser, "/app/Brief.html"));
    std::optional<TPageFacts> facts;
    bool answered = false;
    platform::RequestFacts(*window->WebBrowser, [&](std::optional<TPageFacts> reply) {
        facts = std::move(reply);
        answered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, kLoadTimeoutMs));
    ASSERT_TRUE(facts.has_value());
    EXPECT_TRUE(facts->HtmlDocument);
    EXPECT_EQ(AgentType(window->WebBrowser), "object");

    // Dying again soon after: the error page, not another reload.
    ASSERT_TRUE(KillRenderer(window->WebBrowser));
    EXPECT_TRUE(WaitForPage(window->WebBrowser, "/Error.html"))
        << window->WebBrowser->LocationURL().toStdString();

    // And once more: nothing is loaded any more, so a page that kills its renderer cannot keep
    // the program busy.
    ASSERT_TRUE(KillRenderer(window->WebBrowser));
    QTest::qWait(1000);
    EXPECT_EQ(window->WebBrowser->ReadyState(), 0);
}

class RendererDeathPrint : public testing::BrowserFixture {};

TEST_F(RendererDeathPrint, ThePrintBrowserGetsANewRendererWithTheNextPrint) {
    auto print = MakeBrowser();
    TPrintCommand command(browser.get(), print.get());
    std::vector<bool> copies;
    command.OnCopyMade = [&](bool complete) { copies.push_back(complete); };
    int previews = 0;
    command.PrintPrinter().SetPreviewHook([&](platform::TPrintHandler&) { ++previews; });
    const QString fax = QStringLiteral(HOVLO_FIXTURES_DIR "/print/Fax.html");
    ASSERT_TRUE(Load(*browser, fax));
    ASSERT_TRUE(Load(*print, fax));

    // Dead while idle, and dead while a print waits for its copy: either way the next print
    // makes a complete copy.
    ASSERT_TRUE(KillRenderer(print.get()));
    command.Print(pmFax);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews == 1; }, kLoadTimeoutMs));
    EXPECT_EQ(copies, std::vector<bool>{true});

    command.Print(pmFax);
    ASSERT_TRUE(command.Waiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return print->Page()->renderProcessPid() > 0; }));
    ASSERT_TRUE(KillRenderer(print.get()));
    EXPECT_FALSE(command.Waiting());
    command.Print(pmFax);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews == 2; }, kLoadTimeoutMs));
    EXPECT_EQ(copies, (std::vector<bool>{true, true}));
    EXPECT_EQ(Eval(*print, "document.querySelectorAll('input').length").toInt(), 0);
}

} // namespace
} // namespace hovlo
