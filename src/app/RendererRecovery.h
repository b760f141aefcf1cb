// What the main window does when the engine process that renders its visible page has died (out
// of memory, killed): load the page of the current mode again once, show the local error page
// when it dies again soon after, and after that give up until the user chooses a page, so that a
// page that kills its renderer cannot keep the program in a crash loop. Pure logic over times;
// the main window measures them on a steady clock.
#pragma once

#include <cstdint>
#include <optional>

namespace hovlo {

enum TRendererRecovery : std::uint8_t { rrReload, rrErrorPage, rrNothing };

// A death within this time of the previous one counts as the same trouble.
inline constexpr std::int64_t kRendererRetryWindowMs = 30000;

// The visible browser's renderer deaths so far: when the last one was and what was done then.
struct TRendererDeaths {
    std::optional<std::int64_t> LastMs;
    TRendererRecovery LastAction = rrNothing;
};

// The reaction to a death at nowMs; records it in deaths.
TRendererRecovery DecideRendererRecovery(TRendererDeaths& deaths, std::int64_t nowMs);

} // namespace hovlo
