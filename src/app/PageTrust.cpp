#include "app/PageTrust.h"

#include "data/TextCodec.h"

#include <algorithm>

namespace hovlo {

namespace {

constexpr int kHttpsPort = 443;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The scheme of an address in lower case: the text before the first ":", when it is a scheme.
std::optional<std::string> SchemeOf(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(address[0]))
        return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = address[i];
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return LowerAscii(address.substr(0, colon));
}

// Letters, digits and hyphens in labels joined by single dots. Everything else makes the host
// unreadable for this rule: user information ("@"), escapes, blanks, a trailing dot, brackets.
bool IsPlainHostName(std::string_view host) {
    bool labelStart = true;
    for (const char c : host) {
        if (c == '.') {
            if (labelStart)
                return false;
            labelStart = true;
        } else if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-') {
            labelStart = false;
        } else {
            return false;
        }
    }
    return !labelStart;
}

struct THostPort {
    std::string Host; // lower case
    int Port = kHttpsPort;
};

// Host and port of an https address: "https://host[:port]" followed by nothing, a path, a query
// or a fragment. A backslash ends the host too, as the engine reads it in web addresses.
std::optional<THostPort> HttpsHostPort(std::string_view address) {
    if (SchemeOf(address) != "https")
        return std::nullopt;
    std::string_view rest = address.substr(6);
    if (!rest.starts_with("//"))
        return std::nullopt;
    rest.remove_prefix(2);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    std::string_view host = authority;
    std::string_view port;
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (!IsPlainHostName(host))
        return std::nullopt;
    THostPort result{LowerAscii(host), kHttpsPort};
    if (!port.empty()) {
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsAsciiDigit))
            return std::nullopt;
        result.Port = std::stoi(std::string(port));
        if (result.Port == 0 || result.Port > 65535)
            return std::nullopt;
    }
    return result;
}

} // namespace

std::optional<std::string> TrustedOrigin(std::string_view address,
                                         std::string_view supportBaseUrl) {
    const std::optional<std::string> scheme = SchemeOf(address);
    if (scheme == "file") {
        // Local files only: an empty host ("file:///path"), or the files' origin itself.
        const std::string_view rest = address.substr(5);
        if (rest == "//" || rest.starts_with("///"))
            return "file://";
        return std::nullopt;
    }
    const std::optional<THostPort> support = HttpsHostPort(supportBaseUrl);
    const std::optional<THostPort> target = HttpsHostPort(address);
    if (!support || !target || target->Host != support->Host || target->Port != support->Port)
        return std::nullopt;
    std::string origin = "https://" + support->Host;
    if (support->Port != kHttpsPort)
        origin += ":" + std::to_string(support->Port);
    return origin;
}

bool IsTrustedDocument(std::string_view address, std::string_view supportBaseUrl) {
    return TrustedOrigin(address, supportBaseUrl).has_value();
}

bool MayOpenInDesktopBrowser(std::string_view address) {
    const std::optional<std::string> scheme = SchemeOf(address);
    if (scheme != "http" && scheme != "https")
        return false;
    // The address goes to the browser as one argument, as the engine writes addresses: without
    // blanks or control characters.
    if (std::any_of(address.begin(), address.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    return address.substr(scheme->size() + 1).starts_with("//");
}

} // namespace hovlo
