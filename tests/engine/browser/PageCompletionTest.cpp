// Page completion against the real engine: marker, buttons, automatic filling, header text and
// the first-load check, with the window's side recorded by callbacks; on the web stand-in, failed
// first loads and the pages of other hosts.
#include "app/PageCompletion.h"
#include "app/FormFilling.h"
#include "app/PageHandler.h"
#include "app/PageTrust.h"
#include "engine/browser/BrowserFixture.h"
#include "platform/PageAgent.h"
#include "support/WebStandIn.h"

#include <gmock/gmock.h>

#include <optional>
#include <utility>
#include <vector>

namespace hovlo::testing {
namespace {

class PageCompletionTest : public BrowserFixture {
protected:
    void SetUp() override {
        BrowserFixture::SetUp();
        state.FExeDir = kFixtures.toStdString();
        state.FFieldList = {"Name=Meier"};
    }

    // Runs the handler on the current document and waits until it has finished.
    void Handle() {
        bool finished = false;
        TPageCallbacks callbacks;
        callbacks.SetButtons = [this](bool fill, bool print) { buttons = {fill, print}; };
        callbacks.SetHeaderText = [this](const QString& text) { header = text; };
        callbacks.ReportError = [this](const QString& text) { errors << text; };
        callbacks.Finished = [&finished] { finished = true; };
        HandleDocumentComplete(*browser, state, callbacks);
        ASSERT_TRUE(WaitFor(finished));
    }

    bool LoadAndHandle(const QString& html) {
        if (!LoadHtml(html))
            return false;
        Handle();
        return true;
    }

    QString NameValue() { return Text("document.getElementById('Name').value"); }

    TRunState state;
    std::optional<std::pair<bool, bool>> buttons;
    std::optional<QString> header;
    QStringList errors;
};

TEST_F(PageCompletionTest, MarkerSetsButtonsAndFilling) {
    const struct {
        const char* marker;
        bool fillButton, printButton, filled;
    } cases[] = {
        {R"(<input type="hidden" id="hovlotoolconfig" value="3">)", true, false, true},
        {R"(<input type="hidden" id="hovlotoolconfig" value="4">)", false, true, false},
        {R"(<input type="hidden" name="hovlotoolconfig" value="7">)", true, true, true},
        {R"(<input type="hidden" id="hovlotoolconfig" value="5">)", true, true, false},
        {R"(<input type="hidden" id="hovlotoolconfig" value="0">)", false, false, false},
        {R"(<input type="hidden" id="hovlotoolconfig" value="-1">)", true, true, true},
        {R"(<input type="hidden" id="hovlotoolconfig" value=" +6">)", false, true, true},
        {"", false, false, false},
        {R"(<span id="hovlotoolconfig">7</span>)", false, false, false},
        {R"(<input type="text" id="hovlotoolconfig" value="7">)", false, false, false},
    };
    for (const auto& c : cases) {
        buttons.reset();
        ASSERT_TRUE(LoadAndHandle(QString::fromUtf8(c.marker) + R"(<form><input id="Name">)"));
        ASSERT_TRUE(buttons) << c.marker;
        EXPECT_EQ(buttons->first, c.fillButton) << c.marker;
        EXPECT_EQ(buttons->second, c.printButton) << c.marker;
        EXPECT_EQ(NameValue(), c.filled ? "Meier" : "") << c.marker;
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PageCompletionTest, KeepsEverythingOnAMarkerThatIsNoNumber) {
    const std::string huge(100000, '9');
    for (const std::string value : {"abc", "", "3x", " 7 ", "99999999999", huge.c_str()}) {
        errors.clear();
        ASSERT_TRUE(LoadAndHandle(
            QString::fromStdString(R"(<input type="hidden" id="hovlotoolconfig" value=")" + value +
                                   R"("><p id="headertext">Kopf</p><input id="Name">)")));
        ASSERT_EQ(errors.size(), 1) << value;
        EXPECT_EQ(errors[0].toStdString(), NotAnIntegerMessage(value));
        EXPECT_FALSE(buttons) << value;
        EXPECT_FALSE(header) << value;
        EXPECT_EQ(NameValue(), "") << value;
        EXPECT_TRUE(state.FFirstLoad) << "the first-load check waits for the next page";
    }
    EXPECT_LT(errors[0].size(), 1100) << "a huge value is shown shortened";
    EXPECT_EQ(NotAnIntegerMessage("abc"), "'abc' ist kein gültiger Integerwert");
}

TEST_F(PageCompletionTest, HeaderTextFollowsTheHeaderElement) {
    state.FFirstLoad = false;
    const QString fallback = QString::fromUtf8(kDefaultHeaderText);
    const struct {
        const char* page;
        QString expected;
    } cases[] = {
        {R"(<input type="hidden" id="headertext" value="Ihr <b>Fax</b>">)", "Ihr <b>Fax</b>"},
        {R"(<input type="hidden" name="headertext" value=""><p>x</p>)", fallback},
        {R"(<p id="headertext">Bitte <b>beachten</b></p>)", "Bitte <b>beachten</b>"},
        {R"(<div id="headertext"></div>)", fallback},
        {"<p>no header element</p>", fallback},
    };
    for (const auto& c : cases) {
        header.reset();
        ASSERT_TRUE(LoadAndHandle(QString::fromUtf8(c.page)));
        EXPECT_EQ(header, c.expected) << c.page;
    }
    EXPECT_EQ(fallback.size(), 196);
}

TEST_F(PageCompletionTest, PassesAMegabyteHeaderThrough) {
    state.FFirstLoad = false;
    const QString big = ("<p>" + QString(1017, 'x') + "<b>b</b></p>").repeated(1024);
    QTemporaryDir dir;
    QFile page(dir.filePath("big.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write((R"(<div id="headertext">)" + big + "</div>").toUtf8());
    page.close();
    ASSERT_TRUE(Load(*browser, page.fileName()));
    Handle();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size(), big.size());
}

// A load that begins before the handling of the completed document has its answer (the user
// switches the mode at once): the answer may describe the new document, still without its
// elements, and is no reason for buttons, filling, an error report or the first page's check; the
// new document's own completion is handled.
TEST_F(PageCompletionTest, LeavesADocumentThatANewLoadReplacesToThatLoad) {
    ASSERT_TRUE(
        LoadHtml(R"(<input type="hidden" id="hovlotoolconfig" value="7"><input id="Name">)"));
    bool finished = false;
    TPageCallbacks callbacks;
    callbacks.SetButtons = [this](bool fill, bool print) { buttons = {fill, print}; };
    callbacks.ReportError = [this](const QString& text) { errors << text; };
    callbacks.Finished = [&finished] { finished = true; };
    HandleDocumentComplete(*browser, state, callbacks);
    QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
    browser->Navigate(kFixtures + "Error.html");
    ASSERT_TRUE(WaitFor(finished));
    EXPECT_FALSE(buttons);
    EXPECT_EQ(errors, QStringList());
    // The first page was left for another: the check does not fall on that one.
    EXPECT_FALSE(state.FFirstLoad);
    ASSERT_TRUE(complete.wait(kLoadTimeoutMs));
}

TEST_F(PageCompletionTest, ReplacesAForeignFirstPageOnce) {
    ASSERT_TRUE(LoadHtml("<p>Diese Seite ist nicht erreichbar</p>"));
    QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
    Handle();
    ASSERT_TRUE(complete.wait(kLoadTimeoutMs));
    EXPECT_EQ(browser->LocationURL(), "file://" + kFixtures + "Error.html");
    EXPECT_FALSE(state.FFirstLoad);

    // A later page without a form is not checked.
    ASSERT_TRUE(LoadAndHandle("<p>no form</p>"));
    EXPECT_FALSE(complete.wait(500));
    EXPECT_EQ(browser->LocationURL(), "file:///fixture/page.html");
}

// The engine answers a page's pending script calls with nothing while the page is destroyed;
// such an answer must not count as a page without a document (which replaces a failed first
// page) nor end the handling, whose steps would then work on a browser half gone.
TEST_F(PageCompletionTest, DoesNothingForABrowserDestroyedWhileHandling) {
    ASSERT_TRUE(Load(*browser, kFixtures + "no-such-page.html"));
    ASSERT_TRUE(browser->LoadFailed());
    bool finished = false;
    TPageCallbacks callbacks;
    callbacks.Finished = [&finished] { finished = true; };
    callbacks.SetButtons = [&finished](bool, bool) { finished = true; };
    HandleDocumentComplete(*browser, state, callbacks);
    browser.reset();
    QTest::qWait(300);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(state.FFirstLoad);
}

TEST_F(PageCompletionTest, KeepsAFirstPageWithAFormOrTheMakersName) {
    for (const char* page : {"<FoRm action=x></form>",
                             R"(<a href="http://www.vesk.example/">x</a>)", "<p>vEsKoRa</p>"}) {
        state.FFirstLoad = true;
        ASSERT_TRUE(LoadAndHandle(page));
        QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
        EXPECT_FALSE(complete.wait(300)) << page;
        EXPECT_FALSE(state.FFirstLoad);
    }
}

TEST_F(PageCompletionTest, ReplacesAFirstPageThatFailedToLoadOrIsNoPageWhateverItSays) {
    for (const QString& address : {
             QStringLiteral("file:///nonexistent/Fax.html"),
             kFixtures + "plain.txt",
             kFixtures + "red.png",
             // the engine's error page repeats the address, which names the maker
             QStringLiteral("https://veskora-support.example/support/hits.html"),
             SupportPage("/page.html?status=500"), // the server's error page, with a form
             BadCertificatePage("/page.html"),
         }) {
        state.FFirstLoad = true;
        ASSERT_TRUE(Load(*browser, address)) << address.toStdString();
        QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
        Handle();
        ASSERT_TRUE(complete.wait(kLoadTimeoutMs)) << address.toStdString();
        EXPECT_EQ(browser->LocationURL(), "file://" + kFixtures + "Error.html");
    }
    EXPECT_TRUE(errors.isEmpty());
    // The same page, loaded, stays.
    state.FFirstLoad = true;
    ASSERT_TRUE(Load(*browser, SupportPage("/page.html")));
    Handle();
    QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
    EXPECT_FALSE(complete.wait(500));
    EXPECT_EQ(browser->LocationURL(), SupportPage("/page.html"));
}

TEST_F(PageCompletionTest, GivesForeignPagesNoButtonsNoFillingAndTheDefaultHeader) {
    state.FFirstLoad = false;
    for (const QString& address : {
             ForeignPage("/page.html"),
             SupportPage("/page.html?csp=sandbox"), // a page of the host with an origin of its own
             QStringLiteral("data:text/html,<input type=hidden id=hovlotoolconfig value=7>"
                            "<p id=headertext>Fremd</p><input id=Name>"),
             ForeignPage("/bad-marker.html"), // raises no error report either
         }) {
        buttons.reset();
        header.reset();
        ASSERT_TRUE(Load(*browser, address)) << address.toStdString();
        Handle();
        EXPECT_EQ(buttons, std::make_pair(false, false)) << address.toStdString();
        EXPECT_EQ(header, QString::fromUtf8(kDefaultHeaderText)) << address.toStdString();
        EXPECT_EQ(Text("(document.getElementById('Name') || {value: ''}).value"), "")
            << address.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // The maker's page gets what its marker asks for.
    ASSERT_TRUE(Load(*browser, SupportPage("/page.html")));
    Handle();
    EXPECT_EQ(buttons, std::make_pair(true, true));
    EXPECT_EQ(header, "Kopf der <b>Seite</b>");
    EXPECT_EQ(NameValue(), "Meier");
}

TEST_F(PageCompletionTest, FillsOnlyADocumentOfTheOriginItJudged) {
    int written = -2;
    const auto fill = [&] {
        written = -2;
        FillForm(*browser, state.FFieldList, [&](int n) { written = n; });
        return QTest::qWaitFor([&] { return written != -2; }, kLoadTimeoutMs);
    };
    // The fill button on a page of another host writes nothing.
    ASSERT_TRUE(Load(*browser, ForeignPage("/page.html")));
    ASSERT_TRUE(fill());
    EXPECT_EQ(written, -1);
    EXPECT_EQ(NameValue(), "");
    // Nor does the agent, asked for the support host's origin while the document is another's
    // (the page has navigated since it was judged).
    std::optional<std::optional<platform::TFillResult>> result;
    platform::Fill(*browser, MakeFillPlan(state.FFieldList), false,
                   *TrustedOrigin(SupportPage("/").toStdString()),
                   [&](std::optional<platform::TFillResult> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kLoadTimeoutMs));
    EXPECT_FALSE(*result);
    EXPECT_EQ(NameValue(), "");
    ASSERT_TRUE(Load(*browser, SupportPage("/page.html")));
    ASSERT_TRUE(fill());
    EXPECT_EQ(written, 1);
    EXPECT_EQ(NameValue(), "Meier");
}

// The agent fills in the call that reads the facts only when the document meets every term the
// program gave; otherwise it writes nothing and the facts alone come back.
TEST_F(PageCompletionTest, FillsInTheFactsCallOnlyUnderItsTerms) {
    state.FFieldList = {"Name=Meier", "Notiz=Hallo"};
    ASSERT_TRUE(LoadHtml(QStringLiteral(R"(<input type="hidden" id="hovlotoolconfig" value="7">
        <form><input id="Name"></form><p id="Notiz"></p>)")));
    const std::optional<TFillAtOnceTerms> terms =
        FillAtOnceTerms(browser->Page()->url().toEncoded().toStdString());
    ASSERT_TRUE(terms);
    const auto request = [&](const TFillAtOnceTerms& given) {
        std::optional<std::pair<std::optional<TPageFacts>, std::optional<platform::TFillResult>>>
            reply;
        platform::RequestFacts(*browser,
                               platform::TFillAtOnce{given, MakeFillPlan(state.FFieldList), true},
                               [&](std::optional<TPageFacts> facts,
                                   std::optional<platform::TFillResult> filled) {
                                   reply.emplace(std::move(facts), std::move(filled));
                               });
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, kLoadTimeoutMs));
        return reply.value_or(std::pair{std::optional<TPageFacts>(),
                                        std::optional<platform::TFillResult>()});
    };

    TFillAtOnceTerms otherAddress = *terms;
    otherAddress.Address += "?x";
    TFillAtOnceTerms otherOrigin = *terms;
    otherOrigin.Origin = "https://evil.example";
    TFillAtOnceTerms otherMarkers = *terms;
    otherMarkers.MarkerValues = {"2", "3", "6", "07"};
    for (const TFillAtOnceTerms& unmet : {otherAddress, otherOrigin, otherMarkers}) {
        const auto [facts, filled] = request(unmet);
        ASSERT_TRUE(facts) << unmet.Address << " " << unmet.Origin;
        EXPECT_EQ(facts->Marker.Value, "7");
        EXPECT_FALSE(filled) << unmet.Address << " " << unmet.Origin;
        EXPECT_EQ(NameValue(), "") << unmet.Address << " " << unmet.Origin;
    }

    const auto [facts, filled] = request(*terms);
    ASSERT_TRUE(facts && filled);
    EXPECT_EQ(filled->Written, 2);
    EXPECT_EQ(NameValue(), "Meier");
    ASSERT_TRUE(facts->BodyMarkup && filled->BodyMarkup);
    EXPECT_THAT(*facts->BodyMarkup, ::testing::Not(::testing::HasSubstr("Hallo")))
        << "the facts are those from before filling";
    EXPECT_THAT(*filled->BodyMarkup, ::testing::HasSubstr(R"(<p id="Notiz">Hallo</p>)"));
}

// A maker's form on the disk is filled as soon as it has been parsed: filled already when its
// load is reported complete, and its completion is handled as always. A page of the support
// server is filled at its load's end only.
TEST_F(PageCompletionTest, FillsALocalFormWhenParsed) {
    const QString local = QStringLiteral(HOVLO_FIXTURES_DIR "/web/page.html");
    for (const QString& address : {local, SupportPage("/page.html")}) {
        QSignalSpy complete(browser.get(), &platform::TWebBrowser::OnDocumentComplete);
        browser->Navigate(address);
        FillWhenParsed(*browser, state);
        ASSERT_TRUE(complete.wait(kLoadTimeoutMs)) << address.toStdString();
        EXPECT_EQ(NameValue(), address == local ? "Meier" : "") << address.toStdString();
        Handle();
        EXPECT_EQ(buttons, std::pair(true, true)) << address.toStdString();
        EXPECT_EQ(NameValue(), "Meier") << address.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PageCompletionTest, ReportsADocumentThatIsNotHtml) {
    ASSERT_TRUE(Load(*browser, kFixtures + "picture.svg"));
    Handle();
    EXPECT_EQ(errors, QStringList{kNotHtmlDocumentError});
    EXPECT_FALSE(buttons);
    EXPECT_TRUE(state.FFirstLoad);
}

TEST_F(PageCompletionTest, FollowsTheTopLevelDocumentOnAPageWithFrames) {
    state.FFirstLoad = false;
    ASSERT_TRUE(LoadAndHandle(
        R"(<iframe srcdoc="<input type=hidden id=hovlotoolconfig value=7><p id=headertext>F</p>">
           </iframe><input type="hidden" id="hovlotoolconfig" value="4">)"));
    EXPECT_EQ(buttons, std::make_pair(false, true));
    EXPECT_EQ(header, QString::fromUtf8(kDefaultHeaderText));
}

} // namespace
} // namespace hovlo::testing
