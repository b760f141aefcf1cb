#include "controls/TextMetrics.h"

#include <cmath>

namespace hovlo {

int WindowsLineHeight(int winAscent, int winDescent, int unitsPerEm, double pixelSize) {
    if (unitsPerEm <= 0 || winAscent < 0 || winDescent < 0 || !(pixelSize > 0) ||
        !std::isfinite(pixelSize))
        return 0;
    const double scale = pixelSize / unitsPerEm;
    const double height = std::round(winAscent * scale) + std::round(winDescent * scale);
    // A broken table could ask for any height; no text line needs more than a few ems.
    if (height > 10 * pixelSize + 10)
        return 0;
    return static_cast<int>(height);
}

} // namespace hovlo
