// The trust rule for documents and origins, and which addresses may go to the desktop browser.
#include "app/PageTrust.h"

#include <gtest/gtest.h>

namespace hovlo {
namespace {

constexpr const char* kBase = "https://support.veskora.example";

TEST(TrustedOrigin, TrustsTheSupportHostOverHttpsAndLocalFilesOnly) {
    const struct {
        const char* address;
        const char* origin; // nullptr: not trusted
    } cases[] = {
        {"https://support.veskora.example/support/hits.html?productid=73", kBase},
        {"https://support.veskora.example", kBase}, // an origin as the engine writes it
        {"https://support.veskora.example/", kBase},
        {"HTTPS://SUPPORT.Veskora.EXAMPLE/x", kBase},
        {"https://support.veskora.example:443/x", kBase},
        {"https://support.veskora.example#top", kBase},
        {"https://support.veskora.example\\x", kBase}, // the engine reads "\" as "/"
        {"file:///opt/Veskora/Hovlo/Error.html", "file://"},
        {"file://", "file://"},
        {"FILE:///tmp/Fax.html", "file://"},
        // not the support host
        {"https://support.veskora.example.", nullptr},
        {"https://support.veskora.example.evil.example/", nullptr},
        {"https://evil.example/support.veskora.example", nullptr},
        {"https://evil.example/?https://support.veskora.example", nullptr},
        {"https://xsupport.veskora.example/", nullptr},
        {"https://veskora.example/", nullptr},
        {"https://support-veskora.example/", nullptr},
        {"https://support.veskora.example@evil.example/", nullptr},
        {"https://user@support.veskora.example/", nullptr},
        {"https://support.veskora.example:8443/", nullptr},
        {"https://support.veskora.example:/", kBase},
        {"https://support.veskora.example:99999/", nullptr},
        {"https://support.veskora.example:44a/", nullptr},
        {"https://support%2Eveskora.example/", nullptr},
        {"https://support..veskora.example/", nullptr},
        {"https://[::1]/", nullptr},
        {"https:support.veskora.example/", nullptr},
        {"https:///support.veskora.example/", nullptr},
        // other schemes and documents without an origin of their own
        {"http://support.veskora.example/", nullptr},
        {"wss://support.veskora.example/", nullptr},
        {"data:text/html,<p>support.veskora.example</p>", nullptr},
        {"blob:https://support.veskora.example/5b6f2c0e", nullptr},
        {"about:blank", nullptr},
        {"about:srcdoc", nullptr},
        {"javascript:alert('https://support.veskora.example')", nullptr},
        {"chrome-error://chromewebdata/", nullptr},
        {"res:\\\\FAX", nullptr},
        {"file://fileserver/share/Fax.html", nullptr},
        {"null", nullptr},
        {"", nullptr},
        {"://support.veskora.example", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> origin = TrustedOrigin(c.address, kBase);
        if (c.origin)
            EXPECT_EQ(origin, c.origin) << c.address;
        else
            EXPECT_FALSE(origin) << c.address << " -> " << *origin;
        EXPECT_EQ(IsTrustedDocument(c.address, kBase), c.origin != nullptr) << c.address;
    }
}

TEST(TrustedOrigin, FollowsTheConfiguredSupportAddress) {
    EXPECT_EQ(TrustedOrigin("https://help.example:8443/a", "https://Help.Example:8443"),
              "https://help.example:8443");
    EXPECT_FALSE(TrustedOrigin("https://help.example/a", "https://help.example:8443"));
    EXPECT_FALSE(TrustedOrigin("https://support.veskora.example/", "https://help.example"));
    // A support address the rule cannot read trusts no web page at all, only local files.
    for (const char* base : {"http://support.veskora.example", "", "support.veskora.example"}) {
        EXPECT_FALSE(TrustedOrigin("https://support.veskora.example/", base)) << base;
        EXPECT_FALSE(TrustedOrigin("http://support.veskora.example/", base)) << base;
        EXPECT_EQ(TrustedOrigin("file:///x.html", base), "file://") << base;
    }
    // The build's own support address is trusted by default.
    EXPECT_TRUE(IsTrustedDocument(std::string(build::SupportBaseUrl) + "/support/hits.html"));
}

TEST(MayOpenInDesktopBrowser, LetsOnlyWebAddressesLeave) {
    const struct {
        const char* address;
        bool leaves;
    } cases[] = {
        {"https://www.veskora.example/handbuch.pdf", true},
        {"http://www.veskora.example/", true},
        {"HTTPS://example.org/a?b=c#d", true},
        {"https://example.org/a%20b", true},
        {"file:///etc/passwd", false},
        {"data:text/html,<script>x</script>", false},
        {"javascript:alert(1)", false},
        {"res:\\\\IESETUP", false},
        {"blob:https://support.veskora.example/1", false},
        {"about:blank", false},
        {"mailto:support@veskora.example", false},
        {"ftp://example.org/", false},
        {"https:example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"-https://example.org/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayOpenInDesktopBrowser(c.address), c.leaves) << c.address;
}

} // namespace
} // namespace hovlo
