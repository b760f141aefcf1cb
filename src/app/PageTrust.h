// Which documents are the maker's own, and which addresses may leave the program. The page
// handler asks before it fills a form or shows the marker's buttons, the main window before it
// runs a command link, the browser before it hands an address to the desktop's web browser.
// Pure rules over address texts as the engine reports them: document addresses, and origins
// ("https://host", "file://", "null" for a sandboxed or data document).
#pragma once

#include "app/BuildInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace hovlo {

// The origin of a document the program trusts, in the engine's form: "https://" and the support
// server's host (with ":port" when the support address names another port than 443) for an https
// address on exactly that host and port, without user information; "file://" for a local file.
// Nothing for every other address: other hosts and schemes, http, data:, blob:, about:, opaque
// origins, and any address the rule cannot read plainly.
std::optional<std::string> TrustedOrigin(std::string_view address,
                                         std::string_view supportBaseUrl = build::SupportBaseUrl);

// Whether the address is a trusted document (or origin) by the rule above.
bool IsTrustedDocument(std::string_view address,
                       std::string_view supportBaseUrl = build::SupportBaseUrl);

// Whether an address may be handed to the desktop's web browser: http and https only, never a
// local file, a script, inline data or the program's own command links.
bool MayOpenInDesktopBrowser(std::string_view address);

} // namespace hovlo
