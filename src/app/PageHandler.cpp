#include "app/PageHandler.h"

#include "app/FormFilling.h"
#include "app/PageCompletion.h"
#include "app/PageTrust.h"
#include "platform/Application.h"
#include "platform/PageAgent.h"
#include "platform/TWebBrowser.h"

#include <QApplication>
#include <QMessageBox>

namespace hovlo {

void FillForm(platform::TWebBrowser& browser, const TFieldList& list,
              std::function<void(int written)> done) {
    // Only a document of the maker's own; the agent checks the origin again where it writes, so
    // a page that has navigated away in the meantime gets nothing either.
    const std::optional<std::string> origin =
        TrustedOrigin(browser.Page()->url().toEncoded().toStdString());
    if (!origin) {
        if (done)
            done(-1);
        return;
    }
    platform::Fill(browser, MakeFillPlan(list), false, *origin,
                   [done = std::move(done)](std::optional<platform::TFillResult> result) {
                       if (done)
                           done(result ? result->Written : -1);
                   });
}

namespace {

// The field list's fill under the terms, where there are terms.
std::optional<platform::TFillAtOnce> FillUnder(std::optional<TFillAtOnceTerms> terms,
                                               const TFieldList& list, bool withBody) {
    if (!terms)
        return std::nullopt;
    return platform::TFillAtOnce{std::move(*terms), MakeFillPlan(list), withBody};
}

} // namespace

void FillWhenParsed(platform::TWebBrowser& browser, const TRunState& state) {
    if (const std::optional<platform::TFillAtOnce> fill =
            FillUnder(FillWhenParsedTerms(browser.RequestedUrl().toEncoded().toStdString()),
                      state.FFieldList, false))
        platform::FillWhenParsed(browser, *fill);
}

void ShowStandardError(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), platform::ApplicationTitle(), text);
}

namespace {

// Step 4 of the handling: at most once per run, on the body markup as it stands after filling.
void CheckFirstLoad(platform::TWebBrowser& browser, TRunState& state, bool loadFailed,
                    const std::optional<std::string>& bodyMarkup) {
    if (!state.FFirstLoad)
        return;
    state.FFirstLoad = false;
    if (!IsValidFirstPage(loadFailed, bodyMarkup))
        browser.Navigate(QString::fromStdString(state.FExeDir + kErrorPageName));
}

} // namespace

void HandleDocumentComplete(platform::TWebBrowser& browser, TRunState& state,
                            const TPageCallbacks& callbacks) {
    // The agent drops its replies once the browser is gone, so the browser (and the run state
    // its window owns) are alive whenever these continuations run.
    platform::TWebBrowser* web = &browser;
    TRunState* run = &state;
    // Taken now: it belongs to the load that has just completed.
    const bool failed = browser.LoadFailed();
    const quint64 generation = browser.LoadGeneration();
    // Where the decision is sure to fill, the agent fills in the same call that reads the facts:
    // the form is filled one round trip to the page sooner.
    platform::RequestFacts(
        browser,
        FillUnder(FillAtOnceTerms(browser.Page()->url().toEncoded().toStdString()),
                  state.FFieldList, state.FFirstLoad),
        [web, run, callbacks, failed, generation](std::optional<TPageFacts> facts,
                                                  std::optional<platform::TFillResult> filled) {
            const auto finish = [&callbacks] {
                if (callbacks.Finished)
                    callbacks.Finished();
            };
            // A load has begun since this document completed: the answer may describe the document
            // it is making (one without its elements yet, or no HTML element at all), and that
            // one's completion is handled when it comes. A first page left that soon has been
            // shown and is nothing to replace any more.
            if (web->LoadGeneration() != generation) {
                run->FFirstLoad = false;
                finish();
                return;
            }
            if (!facts) {
                // No document to work on: nothing changes, but a first load that failed is still
                // replaced.
                if (failed)
                    CheckFirstLoad(*web, *run, failed, std::nullopt);
                finish();
                return;
            }
            const TCompletionDecision decision = DecidePageCompletion(*facts);
            if (decision.Error) {
                const QString text = QString::fromStdString(*decision.Error);
                if (callbacks.ReportError)
                    callbacks.ReportError(text);
                else
                    ShowStandardError(text);
                finish();
                return;
            }
            if (callbacks.SetButtons)
                callbacks.SetButtons(decision.FillVisible, decision.PrintVisible);
            if (callbacks.SetHeaderText)
                callbacks.SetHeaderText(QString::fromStdString(decision.HeaderText));
            if (!decision.FillNow || !decision.TrustedOrigin) {
                CheckFirstLoad(*web, *run, failed, facts->BodyMarkup);
                finish();
                return;
            }
            // Filling may write into the body's text, so the first-load check reads the markup the
            // fill leaves behind.
            const auto filledIn = [web, run, callbacks, failed, generation,
                                   body = facts->BodyMarkup](
                                      const std::optional<platform::TFillResult>& result) {
                if (web->LoadGeneration() != generation)
                    run->FFirstLoad = false;
                else
                    CheckFirstLoad(*web, *run, failed,
                                   result && result->BodyMarkup ? result->BodyMarkup : body);
                if (callbacks.Finished)
                    callbacks.Finished();
            };
            if (filled)
                filledIn(filled);
            else
                platform::Fill(*web, MakeFillPlan(run->FFieldList), run->FFirstLoad,
                               *decision.TrustedOrigin, filledIn);
        });
}

} // namespace hovlo
