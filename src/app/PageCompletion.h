// What the main window does when its visible browser has completed a document: the buttons the
// page's configuration marker asks for, automatic filling, the header text, and whether the first
// page of the run loaded as expected. Pure logic over the facts the page agent reads from the
// document; the page handler gathers the facts and applies the outcome to the window. Only the
// maker's own documents (PageTrust.h) get the marker's buttons, filling and their header text.
#pragma once

#include "app/BuildInfo.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hovlo {

// The page conventions: element ids or names, and the local error page in the program folder.
inline constexpr const char* kConfigMarkerName = "hovlotoolconfig";
inline constexpr const char* kHeaderElementName = "headertext";
inline constexpr const char* kErrorPageName = "Error.html";

// Header text of every page that brings none of its own (196 characters).
inline constexpr const char* kDefaultHeaderText =
    "Bitte formulieren Sie ihre Problembeschreibung oder einzelne Suchbegriffe unter \"Ihre "
    "Frage\". Sollten Sie keine passende Lösung finden, können Sie anschließend eine eMail an den "
    "Support verfassen.";

// The report when the current document is not an HTML document.
inline constexpr const char* kNotHtmlDocumentError = "Interface nicht unterstützt";

// Marker bits.
inline constexpr int kShowFillButton = 1;
inline constexpr int kFillAtOnce = 2;
inline constexpr int kShowPrintButton = 4;

// A marker value longer than this is shown shortened in the error report, so that a page
// cannot make the report unusable.
inline constexpr std::size_t kMaxReportedValueChars = 1024;

enum class TElementKind { ekMissing, ekHiddenInput, ekOther };

// The first element whose id or name equals a convention name.
struct TElementFacts {
    TElementKind Kind = TElementKind::ekMissing;
    std::string Value;       // the hidden input's value
    std::string InnerMarkup; // any other element's inner markup
};

struct TPageFacts {
    std::string Address; // the document's address
    std::string Origin;  // its origin as the engine has it ("null" for a sandboxed document)
    bool HtmlDocument = false;
    TElementFacts Marker;
    TElementFacts Header;
    std::optional<std::string> BodyMarkup; // nothing when the document has no body
};

struct TCompletionDecision {
    // When set, the standard error report shows this text and nothing else changes: buttons,
    // filling, header and the first-load check all stay as they were.
    std::optional<std::string> Error;
    bool FillVisible = false;
    bool PrintVisible = false;
    bool FillNow = false;
    std::string HeaderText;
    // The document's origin when it is one of the maker's own; filling checks it is still there.
    std::optional<std::string> TrustedOrigin;
};

// The runtime's report for a text that is no whole number.
std::string NotAnIntegerMessage(const std::string& value);

// Buttons, automatic filling and header text for the completed document. Any other document than
// the maker's own (an address and origin that the trust rule does not accept, or that do not
// agree) gets both buttons hidden, no filling, the default header text and no error report.
TCompletionDecision DecidePageCompletion(const TPageFacts& facts,
                                         std::string_view supportBaseUrl = build::SupportBaseUrl);

// The terms under which the page agent may fill a completed document in the same call that reads
// its facts, before the decision above has seen them: the document at exactly this address, with
// exactly this origin, an HTML document with a hidden marker of exactly one of these values.
// Every document that meets them is one the decision fills at once (the values are those the
// decision itself fills for); any other document is decided from its facts first, as always.
struct TFillAtOnceTerms {
    std::string Address;
    std::string Origin;
    std::vector<std::string> MarkerValues;
};

// The terms for a document at this address; nothing for an address that is not the maker's.
std::optional<TFillAtOnceTerms> FillAtOnceTerms(const std::string& address,
                                                std::string_view supportBaseUrl =
                                                    build::SupportBaseUrl);

// The terms under which the document that a load brings may be filled as soon as it has been
// parsed, before the load ends: those of FillAtOnceTerms, for a form read from the local disk
// only. Until its load ends the customer's data waits in the page's renderer, and only a local
// file cannot be sent elsewhere by a server meanwhile. The fill at the load's end is made all
// the same, so what the page has done by then does not keep the program's values out.
std::optional<TFillAtOnceTerms> FillWhenParsedTerms(const std::string& address,
                                                    std::string_view supportBaseUrl =
                                                        build::SupportBaseUrl);

// Whether the run's first page loaded as one of the maker's pages: a load that failed (the
// network, a certificate, an error status of the server) never did, whatever the page says;
// otherwise "<FORM" or "VESK" anywhere in the upper-cased body markup. A document without a body
// is not.
bool IsValidFirstPage(bool loadFailed, const std::optional<std::string>& bodyMarkup);

} // namespace hovlo
