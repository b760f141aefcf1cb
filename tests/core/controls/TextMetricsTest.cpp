#include "controls/TextMetrics.h"

#include <gtest/gtest.h>

namespace hovlo {
namespace {

TEST(WindowsLineHeight, RoundsAscentAndDescentEachToWholePixels) {
    const struct {
        int ascent, descent, unitsPerEm;
        double pixels;
        int expected;
    } cases[] = {
        {2049, 423, 2048, 11, 13}, // Tahoma, 8 points at 96 dpi
        {2049, 423, 2048, 13, 16}, // 10 points: 13.0 + 2.7
        {2049, 423, 2048, 22, 27}, // twice the size: 22.0 + 4.54
        {1854, 434, 2048, 11, 12}, // another face: 9.96 + 2.33
        {1000, 0, 1000, 12.5, 13}, // a fractional size: halves round up
        {2049, 423, 0, 11, 0},     // no units per em
        {-1, 423, 2048, 11, 0},    // a negative ascent
        {2049, 423, 2048, 0, 0},   // no size
        {60000, 60000, 16, 11, 0}, // absurd metrics
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsLineHeight(c.ascent, c.descent, c.unitsPerEm, c.pixels), c.expected)
            << c.ascent << "/" << c.descent << "/" << c.unitsPerEm << " at " << c.pixels;
}

} // namespace
} // namespace hovlo
