#include "app/PageCompletion.h"

#include "app/PageTrust.h"
#include "app/RunState.h"
#include "data/TextCodec.h"

namespace hovlo {

std::string NotAnIntegerMessage(const std::string& value) {
    std::string shown = CutToChars(value, kMaxReportedValueChars);
    if (shown.size() < value.size())
        shown += "…";
    // Built by concatenation: the value is page text and may itself hold "%s".
    return "'" + shown + "' ist kein gültiger Integerwert";
}

TCompletionDecision DecidePageCompletion(const TPageFacts& facts, std::string_view supportBaseUrl) {
    TCompletionDecision decision;
    // A foreign page can neither ask for the customer's data nor write into the program's header
    // or raise its error reports. A sandboxed page of the support host has an origin of its own
    // ("null") and counts as foreign too.
    const std::optional<std::string> origin = TrustedOrigin(facts.Address, supportBaseUrl);
    if (!origin || *origin != facts.Origin) {
        decision.HeaderText = kDefaultHeaderText;
        return decision;
    }
    decision.TrustedOrigin = origin;
    if (!facts.HtmlDocument) {
        decision.Error = kNotHtmlDocumentError;
        return decision;
    }
    if (facts.Marker.Kind == TElementKind::ekHiddenInput) {
        const std::optional<std::int32_t> flags = StrToInt(facts.Marker.Value);
        if (!flags) {
            decision.Error = NotAnIntegerMessage(facts.Marker.Value);
            return decision;
        }
        decision.FillVisible = (*flags & kShowFillButton) != 0;
        decision.PrintVisible = (*flags & kShowPrintButton) != 0;
        decision.FillNow = (*flags & kFillAtOnce) != 0;
    }
    decision.HeaderText = kDefaultHeaderText;
    // A hidden header with an empty value keeps the default; its content is not consulted.
    if (facts.Header.Kind == TElementKind::ekHiddenInput && !facts.Header.Value.empty())
        decision.HeaderText = facts.Header.Value;
    else if (facts.Header.Kind == TElementKind::ekOther && !facts.Header.InnerMarkup.empty())
        decision.HeaderText = facts.Header.InnerMarkup;
    return decision;
}

std::optional<TFillAtOnceTerms> FillAtOnceTerms(const std::string& address,
                                                std::string_view supportBaseUrl) {
    const std::optional<std::string> origin = TrustedOrigin(address, supportBaseUrl);
    if (!origin)
        return std::nullopt;
    TFillAtOnceTerms terms{address, *origin, {}};
    // The plain texts of every combination of the marker bits, kept where the decision fills.
    TPageFacts facts;
    facts.Address = address;
    facts.Origin = *origin;
    facts.HtmlDocument = true;
    facts.Marker.Kind = TElementKind::ekHiddenInput;
    for (int flags = 0; flags <= (kShowFillButton | kFillAtOnce | kShowPrintButton); ++flags) {
        facts.Marker.Value = std::to_string(flags);
        if (DecidePageCompletion(facts, supportBaseUrl).FillNow)
            terms.MarkerValues.push_back(facts.Marker.Value);
    }
    return terms;
}

std::optional<TFillAtOnceTerms> FillWhenParsedTerms(const std::string& address,
                                                    std::string_view supportBaseUrl) {
    std::optional<TFillAtOnceTerms> terms = FillAtOnceTerms(address, supportBaseUrl);
    if (!terms || terms->Origin != "file://")
        return std::nullopt;
    return terms;
}

bool IsValidFirstPage(bool loadFailed, const std::optional<std::string>& bodyMarkup) {
    // The engine's error page repeats the failed address, which names the maker: its text says
    // nothing about whether the page loaded.
    if (loadFailed || !bodyMarkup)
        return false;
    const std::string upper = UpperAscii(*bodyMarkup);
    return upper.find("<FORM") != std::string::npos || upper.find("VESK") != std::string::npos;
}

} // namespace hovlo
