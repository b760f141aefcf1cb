// The page-completion decision: marker bits, header rules, foreign documents and the first-load
// test.
#include "app/PageCompletion.h"

#include <gmock/gmock.h>

namespace hovlo {
namespace {

constexpr const char* kSupport = "https://support.veskora.example";

// A page of the support server.
TPageFacts HtmlPage() {
    TPageFacts facts;
    facts.Address = std::string(kSupport) + "/support/hits.html";
    facts.Origin = kSupport;
    facts.HtmlDocument = true;
    facts.BodyMarkup = "<p>x</p>";
    return facts;
}

TElementFacts Hidden(const std::string& value) {
    return {TElementKind::ekHiddenInput, value, ""};
}
TElementFacts Other(const std::string& markup) {
    return {TElementKind::ekOther, "", markup};
}

TEST(CompletionDecisionTest, ReadsTheMarkerBits) {
    const struct {
        TElementFacts marker;
        bool fillButton, printButton, fillNow;
    } cases[] = {
        {Hidden("3"), true, false, true},         {Hidden("4"), false, true, false},
        {Hidden("7"), true, true, true},          {Hidden("5"), true, true, false},
        {Hidden("0"), false, false, false},       {Hidden("8"), false, false, false},
        {Hidden("+6"), false, true, true},        {Hidden("  1"), true, false, false},
        {Hidden("2147483647"), true, true, true}, {Other("7"), false, false, false},
        {TElementFacts{}, false, false, false},
    };
    for (const auto& c : cases) {
        TPageFacts facts = HtmlPage();
        facts.Marker = c.marker;
        const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
        EXPECT_FALSE(d.Error) << c.marker.Value;
        EXPECT_EQ(d.FillVisible, c.fillButton) << c.marker.Value;
        EXPECT_EQ(d.PrintVisible, c.printButton) << c.marker.Value;
        EXPECT_EQ(d.FillNow, c.fillNow) << c.marker.Value;
    }
}

TEST(CompletionDecisionTest, ReportsAMarkerThatIsNoWholeNumber) {
    for (const std::string value : {"", "abc", "3 ", "0x10", "$10", "1.5", "2147483648", "-"}) {
        TPageFacts facts = HtmlPage();
        facts.Marker = Hidden(value);
        facts.Header = Other("Kopf");
        const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
        EXPECT_EQ(d.Error, "'" + value + "' ist kein gültiger Integerwert");
        EXPECT_FALSE(d.FillVisible || d.PrintVisible || d.FillNow) << value;
        EXPECT_EQ(d.HeaderText, "") << "the header is left alone";
    }
    // Page text is not a format: "%s" in the value stays as it is.
    EXPECT_EQ(NotAnIntegerMessage("%s%d"), "'%s%d' ist kein gültiger Integerwert");
    const std::string shown = NotAnIntegerMessage(std::string(5000, '9'));
    EXPECT_EQ(shown, "'" + std::string(1024, '9') + "…' ist kein gültiger Integerwert");
}

TEST(CompletionDecisionTest, PicksTheHeaderText) {
    const std::string fallback = kDefaultHeaderText;
    const struct {
        TElementFacts header;
        std::string expected;
    } cases[] = {
        {Hidden("Ihr <b>Fax</b>"), "Ihr <b>Fax</b>"},
        {Hidden(""), fallback},
        {TElementFacts{TElementKind::ekHiddenInput, "", "content is not consulted"}, fallback},
        {Other("Bitte <b>beachten</b>"), "Bitte <b>beachten</b>"},
        {Other(""), fallback},
        {TElementFacts{}, fallback},
    };
    for (const auto& c : cases) {
        TPageFacts facts = HtmlPage();
        facts.Header = c.header;
        EXPECT_EQ(DecidePageCompletion(facts, kSupport).HeaderText, c.expected);
    }
}

TEST(CompletionDecisionTest, ReportsADocumentThatIsNotHtml) {
    TPageFacts facts = HtmlPage();
    facts.HtmlDocument = false;
    facts.Marker = Hidden("7");
    const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
    EXPECT_EQ(d.Error, kNotHtmlDocumentError);
    EXPECT_FALSE(d.FillVisible || d.PrintVisible || d.FillNow);
}

TEST(CompletionDecisionTest, GivesForeignDocumentsNothing) {
    const struct {
        const char* address;
        const char* origin;
    } foreign[] = {
        {"https://evil.example/support/hits.html", "https://evil.example"},
        {"https://support.veskora.example/sandboxed.html", "null"}, // served with a sandbox
        {"blob:https://support.veskora.example/1f0c", kSupport},
        {"data:text/html,x", "null"},
        {"http://support.veskora.example/support/hits.html", "http://support.veskora.example"},
        {"chrome-error://chromewebdata/", "null"},
        {"https://support.veskora.example/x", "https://evil.example"}, // the two disagree
        {"", ""},
    };
    for (const auto& f : foreign) {
        for (const bool html : {true, false}) {
            TPageFacts facts = HtmlPage();
            facts.Address = f.address;
            facts.Origin = f.origin;
            facts.HtmlDocument = html;
            for (const char* marker : {"7", "abc"}) {
                facts.Marker = Hidden(marker);
                facts.Header = Hidden("Ein <b>fremder</b> Kopf");
                const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
                EXPECT_FALSE(d.Error) << f.address << " " << marker;
                EXPECT_FALSE(d.FillVisible || d.PrintVisible || d.FillNow) << f.address;
                EXPECT_EQ(d.HeaderText, kDefaultHeaderText) << f.address;
                EXPECT_FALSE(d.TrustedOrigin) << f.address;
            }
        }
    }
    // The maker's own pages, online and local, keep what their marker asks for.
    for (const auto& [address, origin] :
         {std::pair{"https://support.veskora.example/support/hits.html", kSupport},
          std::pair{"file:///opt/Veskora/Hovlo/Fax.html", "file://"}}) {
        TPageFacts facts = HtmlPage();
        facts.Address = address;
        facts.Origin = origin;
        facts.Marker = Hidden("7");
        const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
        EXPECT_TRUE(d.FillVisible && d.PrintVisible && d.FillNow) << address;
        EXPECT_EQ(d.TrustedOrigin, origin);
    }
}

// The agent may fill in the call that reads the facts only under terms that the decision itself
// fills for: the maker's documents at exactly the address, with plain marker values.
TEST(CompletionDecisionTest, LetsTheAgentFillAtOnceOnlyWhereTheDecisionWould) {
    for (const char* foreign : {"https://evil.example/support/hits.html",
                                "http://support.veskora.example/support/hits.html",
                                "blob:https://support.veskora.example/1f0c", "data:text/html,x",
                                "chrome-error://chromewebdata/", ""})
        EXPECT_FALSE(FillAtOnceTerms(foreign, kSupport)) << foreign;

    for (const auto& [address, origin] :
         {std::pair{"https://support.veskora.example/support/hits.html", kSupport},
          std::pair{"file:///opt/Veskora/Hovlo/Fax.html", "file://"}}) {
        const std::optional<TFillAtOnceTerms> terms = FillAtOnceTerms(address, kSupport);
        ASSERT_TRUE(terms) << address;
        EXPECT_EQ(terms->Address, address);
        EXPECT_EQ(terms->Origin, origin);
        EXPECT_THAT(terms->MarkerValues, ::testing::ElementsAre("2", "3", "6", "7"));
        for (const std::string& value : terms->MarkerValues) {
            TPageFacts facts = HtmlPage();
            facts.Address = terms->Address;
            facts.Origin = terms->Origin;
            facts.Marker = Hidden(value);
            const TCompletionDecision d = DecidePageCompletion(facts, kSupport);
            EXPECT_TRUE(d.FillNow && !d.Error) << address << " " << value;
            EXPECT_EQ(d.TrustedOrigin, terms->Origin);
        }
    }
}

// Filled before its load ends: the maker's forms on the local disk only; a page of the support
// server waits for its load's end, where a server can no longer send it elsewhere.
TEST(CompletionDecisionTest, FillsADocumentWhenParsedOnlyForTheMakersLocalForms) {
    for (const char* address : {"https://support.veskora.example/support/hits.html",
                                "https://evil.example/Fax.html", "file://server/share/Fax.html",
                                "data:text/html,<form>", ""})
        EXPECT_FALSE(FillWhenParsedTerms(address, kSupport)) << address;

    const std::string local = "file:///opt/Veskora/Hovlo/Vorlagen/Fax%20neu.html";
    const std::optional<TFillAtOnceTerms> terms = FillWhenParsedTerms(local, kSupport);
    ASSERT_TRUE(terms);
    const std::optional<TFillAtOnceTerms> atOnce = FillAtOnceTerms(local, kSupport);
    EXPECT_EQ(terms->Address, local);
    EXPECT_EQ(terms->Origin, "file://");
    EXPECT_EQ(terms->MarkerValues, atOnce->MarkerValues);
}

TEST(CompletionDecisionTest, AcceptsAFirstPageThatLoadedWithAFormOrTheMakersName) {
    const struct {
        std::optional<std::string> body;
        bool valid;
    } cases[] = {
        {"<form action=x>", true},
        {"<FoRm>", true},
        {"<a href=\"https://www.vesk.example\">x</a>", true},
        {"Veskora GmbH", true},
        {"<formular>", true},
        {"<p>Die Seite ist nicht erreichbar</p>", false},
        {"&lt;form&gt;", false},
        {"<input name=form>", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidFirstPage(false, c.body), c.valid) << c.body.value_or("(no body)");
        // A failed load is never valid: the engine's error page names the failed address.
        EXPECT_FALSE(IsValidFirstPage(true, c.body)) << c.body.value_or("(no body)");
    }
}

} // namespace
} // namespace hovlo
