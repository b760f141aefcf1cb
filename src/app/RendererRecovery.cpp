#include "app/RendererRecovery.h"

namespace hovlo {

TRendererRecovery DecideRendererRecovery(TRendererDeaths& deaths, std::int64_t nowMs) {
    // A clock that went back counts as soon: never a reason to try again.
    const bool soon = deaths.LastMs && nowMs - *deaths.LastMs < kRendererRetryWindowMs;
    TRendererRecovery action = rrReload;
    if (soon)
        action = deaths.LastAction == rrReload ? rrErrorPage : rrNothing;
    deaths.LastMs = nowMs;
    deaths.LastAction = action;
    return action;
}

} // namespace hovlo
