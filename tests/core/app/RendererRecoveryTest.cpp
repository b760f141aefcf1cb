// The reaction to dead renderers over time: one reload, then the error page, then nothing.
#include "app/RendererRecovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hovlo {
namespace {

TEST(RendererRecovery, ReloadsOnceThenShowsTheErrorPageThenGivesUp) {
    constexpr std::int64_t W = kRendererRetryWindowMs;
    struct Case {
        const char* what;
        std::vector<std::int64_t> deaths; // times of the deaths, in order
        std::vector<TRendererRecovery> actions;
    };
    const Case cases[] = {
        {"first death", {1000}, {rrReload}},
        {"again soon", {1000, 2000}, {rrReload, rrErrorPage}},
        {"again at the window's last moment", {0, W - 1}, {rrReload, rrErrorPage}},
        {"again after the window", {0, W}, {rrReload, rrReload}},
        {"the error page dies soon", {0, 10, 20}, {rrReload, rrErrorPage, rrNothing}},
        {"and keeps dying",
         {0, 10, 20, 30, W},
         {rrReload, rrErrorPage, rrNothing, rrNothing, rrNothing}},
        {"calm again after giving up",
         {0, 10, 20, 20 + W},
         {rrReload, rrErrorPage, rrNothing, rrReload}},
        {"the error page dies late", {0, 10, 10 + W}, {rrReload, rrErrorPage, rrReload}},
        {"a clock that went back", {5000, 4000}, {rrReload, rrErrorPage}},
        {"deaths spaced just over the window",
         {0, W, 2 * W, 3 * W},
         {rrReload, rrReload, rrReload, rrReload}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRendererDeaths deaths;
        std::vector<TRendererRecovery> actions;
        for (const std::int64_t t : c.deaths)
            actions.push_back(DecideRendererRecovery(deaths, t));
        EXPECT_EQ(actions, c.actions);
    }
}

} // namespace
} // namespace hovlo
